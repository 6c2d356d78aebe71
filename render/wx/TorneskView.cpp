/*
 * Shows one document in a GL canvas inside the main frame and keeps the scene, viewport and menu
 * check marks in step with the view's flags. The canvas offers its window events to this view
 * first, which is why the event table holds paint, size and mouse entries beside the menu
 * commands. Changes set the due flags for rebuild and resize, and CatchUp settles these once
 * MakeCurrent has succeeded, at once or at a later paint. Drawing and reading back both go through
 * MakeCurrent, CatchUp and DrawScene, in that order.
 */
#include "render/wx/TorneskView.h"

#include <GL/gl.h>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include "document/wx/RebuildSceneEvent.h"
#include "document/wx/TorneskDoc.h"
#include "render/Scene.h"
#include "render/wx/TorneskCanvas.h"
#include "render/wx/ViewPrintout.h"
#include "res/CommandIds.h"

// The run-time class information lets the document template create the view by class, which needs
// the default constructor. In the table below a double click shares the handler of a plain press,
// because the toolkit reports the second press of a quick pair as a double click.
wxIMPLEMENT_DYNAMIC_CLASS(CTorneskView, wxView);

// clang-format off
wxBEGIN_EVENT_TABLE(CTorneskView, wxView)
    EVT_SIZE(CTorneskView::OnSize)
    EVT_ERASE_BACKGROUND(CTorneskView::OnEraseBkgnd)
    EVT_PAINT(CTorneskView::OnPaint)
    EVT_MOTION(CTorneskView::OnMouseMove)
    EVT_MENU(ID_VIEW_POINTS, CTorneskView::OnViewPoints)
    EVT_UPDATE_UI(ID_VIEW_POINTS, CTorneskView::OnUpdateViewPoints)
    EVT_MENU(ID_VIEW_TRIANGLES, CTorneskView::OnViewTriangles)
    EVT_UPDATE_UI(ID_VIEW_TRIANGLES, CTorneskView::OnUpdateViewTriangles)
    EVT_MENU(ID_VIEW_EDGES, CTorneskView::OnViewEdges)
    EVT_UPDATE_UI(ID_VIEW_EDGES, CTorneskView::OnUpdateViewEdges)
    EVT_MENU(ID_VIEW_LIGHT0, CTorneskView::OnViewLight0)
    EVT_UPDATE_UI(ID_VIEW_LIGHT0, CTorneskView::OnUpdateViewLight0)
    EVT_MENU(ID_VIEW_LIGHT1, CTorneskView::OnViewLight1)
    EVT_UPDATE_UI(ID_VIEW_LIGHT1, CTorneskView::OnUpdateViewLight1)
    EVT_MENU(ID_VIEW_LIGHT2, CTorneskView::OnViewLight2)
    EVT_UPDATE_UI(ID_VIEW_LIGHT2, CTorneskView::OnUpdateViewLight2)
    EVT_MENU(ID_VIEW_LIGHT3, CTorneskView::OnViewLight3)
    EVT_UPDATE_UI(ID_VIEW_LIGHT3, CTorneskView::OnUpdateViewLight3)
    EVT_MENU(ID_VIEW_AMBIENT, CTorneskView::OnViewAmbient)
    EVT_UPDATE_UI(ID_VIEW_AMBIENT, CTorneskView::OnUpdateViewAmbient)
    EVT_MENU(ID_VIEW_COLOR, CTorneskView::OnViewColor)
    EVT_UPDATE_UI(ID_VIEW_COLOR, CTorneskView::OnUpdateViewColor)
    EVT_MENU(ID_VIEW_VERTEX_NORMALS, CTorneskView::OnViewVertexNormals)
    EVT_UPDATE_UI(ID_VIEW_VERTEX_NORMALS, CTorneskView::OnUpdateViewVertexNormals)
    EVT_MENU(ID_VIEW_TRANSFORMATION, CTorneskView::OnViewTransformation)
    EVT_UPDATE_UI(ID_VIEW_TRANSFORMATION, CTorneskView::OnUpdateViewTransformation)
    EVT_MENU(ID_VIEW_TEXTURE_MAP, CTorneskView::OnViewTextureMap)
    EVT_UPDATE_UI(ID_VIEW_TEXTURE_MAP, CTorneskView::OnUpdateViewTextureMap)
    EVT_MENU(ID_EDIT_PREFERENCES, CTorneskView::OnEditPreferences)
    EVT_LEFT_DOWN(CTorneskView::OnLButtonDown)
    EVT_LEFT_UP(CTorneskView::OnLButtonUp)
    EVT_RIGHT_DOWN(CTorneskView::OnButtonDown)
    EVT_MIDDLE_DOWN(CTorneskView::OnButtonDown)
    EVT_LEFT_DCLICK(CTorneskView::OnLButtonDown)
    EVT_RIGHT_DCLICK(CTorneskView::OnButtonDown)
    EVT_MIDDLE_DCLICK(CTorneskView::OnButtonDown)
    EVT_ENTER_WINDOW(CTorneskView::OnEnterWindow)
    EVT_MENU(ID_VIEW_SAVE_ALIGNMENT, CTorneskView::OnViewSaveAlignment)
    EVT_UPDATE_UI(ID_VIEW_SAVE_ALIGNMENT, CTorneskView::OnUpdateViewSaveAlignment)
    EVT_KEY_DOWN(CTorneskView::OnKeyDown)
    EVT_COMMAND(wxID_ANY, WM_REBUILD_SCENE, CTorneskView::OnRebuildScene)
wxEND_EVENT_TABLE()
    // clang-format on

    CTorneskView::~CTorneskView() {
    // After OnClose this finds no canvas and does nothing; it matters for a view deleted without a
    // completed close.
    DestroyCanvas();
}

bool CTorneskView::OnCreate(wxDocument* doc, long flags) {
    if (!wxView::OnCreate(doc, flags)) {
        return false;
    }
    // One document at a time: the view lives in the main frame.
    auto* frame = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
    // Nothing has been allocated yet, so a top window that is missing or no wxFrame needs no
    // clean-up.
    if (!frame) {
        return false;
    }
    m_pCanvas = new CTorneskCanvas(frame, CTorneskCanvas::ChooseAttributes(), this);
    m_pContext = new wxGLContext(m_pCanvas);
    // DestroyCanvas also copes with this half-built state and leaves both pointers null.
    if (!m_pContext->IsOK()) {
        DestroyCanvas();
        return false;
    }
    SetFrame(frame);
    // Makes the frame lay out again now that it has the canvas as a child; otherwise the canvas
    // could keep its initial size until the user resized the frame.
    frame->SendSizeEvent();
    // The first rebuild, done at the first paint.
    m_bRebuildDue = true;
    m_bResizeDue = true;
    return true;
}

bool CTorneskView::OnClose(bool deleteWindow) {
    // The base class asks the document to close, which the user can refuse. The canvas must
    // survive a refusal, so it is destroyed only afterwards.
    if (!wxView::OnClose(deleteWindow)) {
        return false;
    }
    DestroyCanvas();
    return true;
}

// The order matters: scene objects are released while their context still exists, the context goes
// before its canvas, and the canvas stops forwarding before it is destroyed, so that its last
// events do not reach a view being torn down. The null pointer at the end makes a second call
// harmless.
void CTorneskView::DestroyCanvas() {
    if (!m_pCanvas) {
        return;
    }
    if (m_pContext && MakeCurrent()) {
        ReleaseSceneObjects(*this);
    }
    delete m_pContext;
    m_pContext = nullptr;
    m_pCanvas->DetachView();
    m_pCanvas->Destroy();
    m_pCanvas = nullptr;
}

CTorneskDoc* CTorneskView::GetTorneskDoc() const {
    return wxStaticCast(GetDocument(), CTorneskDoc);
}

bool CTorneskView::TryBefore(wxEvent& event) {
    return wxEvtHandler::TryBefore(event);
}

void CTorneskView::OnChangeFilename() {
    // Before SetFrame there is no frame and the cast gives null, so no title is set.
    if (auto* frame = wxDynamicCast(GetFrame(), wxTopLevelWindow)) {
        frame->SetTitle(GetDocumentManager()->MakeFrameTitle(GetDocument()));
    }
}

// Sender and hint are ignored: each update costs a full rebuild and resets the pose.
void CTorneskView::OnUpdate(wxView*, wxObject*) {
    RebuildScene();
}

bool CTorneskView::MakeCurrent() {
    // The X window behind the canvas exists only once it is on screen; before
    // that, making the context current fails (and the toolkit asserts).
    return m_pCanvas && m_pContext && m_pCanvas->IsShownOnScreen() &&
           m_pCanvas->SetCurrent(*m_pContext);
}

wxSize CTorneskView::GetDrawingSize() const {
    if (!m_pCanvas) {
        return wxSize();
    }
    // Window sizes are logical pixels; GL draws physical ones, twice as many
    // each way at GDK_SCALE=2.
    const double scale = m_pCanvas->GetContentScaleFactor();
    const wxSize size = m_pCanvas->GetClientSize();
    // Adding 0.5 rounds to the nearest pixel instead of cutting off: a width of 333 at scale 1.5
    // is 499.5 and gives 500, not 499.
    return wxSize(int(size.x * scale + 0.5), int(size.y * scale + 0.5));
}

// The caller must have made the context current. Each flag is cleared only after its work is done,
// so whatever cannot be done yet stays due for the next call.
void CTorneskView::CatchUp() {
    if (m_bResizeDue) {
        const wxSize size = GetDrawingSize();
        if (size.x > 0 && size.y > 0) {
            ResizeViewport(size.x, size.y);
            m_bResizeDue = false;
        }
    }
    // A half-loaded document must not be compiled; the Open queues a rebuild
    // when it has finished.
    const CTorneskDoc* doc = GetTorneskDoc();
    if (m_bRebuildDue && doc && !doc->IsLoading()) {
        // The leading :: selects the scene code's free function; inside the class the plain name
        // would find the member, which takes no arguments.
        const wxSize size = GetDrawingSize();
        ::RebuildScene(*this, *doc, size.x, size.y);
        m_bRebuildDue = false;
    }
}

void CTorneskView::RebuildScene() {
    // Every rebuild starts from the same pose, also one that has to wait.
    ResetTransforms();
    // Set before trying the context, so that a rebuild refused here is picked up by the next
    // OnDraw that gets one.
    m_bRebuildDue = true;
    if (MakeCurrent()) {
        CatchUp();
    }
    // Only queues a paint, without erasing the background; the frame itself is drawn in OnPaint.
    if (m_pCanvas) {
        m_pCanvas->Refresh(false);
    }
}

void CTorneskView::OnRebuildScene(wxCommandEvent&) {
    RebuildScene();
}

void CTorneskView::OnSize(wxSizeEvent& event) {
    // Skipping lets the canvas run its own size handling after the view's.
    event.Skip();
    const wxSize size = m_pCanvas->GetClientSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    m_bResizeDue = true;
    if (MakeCurrent()) {
        CatchUp();
    }
}

// Handling the event without skipping it is the point: the canvas then does not clear its
// background, which would flicker before the GL frame.
void CTorneskView::OnEraseBkgnd(wxEraseEvent&) {}

void CTorneskView::OnPaint(wxPaintEvent&) {
    // The toolkit wants a wxPaintDC made in each paint handler, even though GL does the drawing;
    // without it the window can stay marked as needing paint.
    wxPaintDC dc(m_pCanvas);
    OnDraw(&dc);
}

void CTorneskView::OnDraw(wxDC*) {
    if (!MakeCurrent()) {
        return;
    }
    CatchUp();
    DrawScene(*this, *GetTorneskDoc());
    m_pCanvas->SwapBuffers();
}

wxImage CTorneskView::ReadBackPicture() {
    if (!MakeCurrent()) {
        return wxImage();
    }
    CatchUp();
    const wxSize size = GetDrawingSize();
    // A picture without pixels is returned as a not-ok image, like a missing context.
    if (size.x <= 0 || size.y <= 0) {
        return wxImage();
    }
    DrawScene(*this, *GetTorneskDoc());
    glFinish();
    // The memory is left uncleared because the loop overwrites every row.
    wxImage image(size.x, size.y, false);
    // Matches wxImage's rows, which have no padding: at GL's default alignment of 4, a row of 5
    // pixels would count as 16 bytes instead of 15.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read before SwapBuffers, since the back buffer's content is undefined after the swap.
    glReadBuffer(GL_BACK);
    // GL's rows run bottom up; the image's top down.
    for (int row = 0; row < size.y; ++row) {
        // The cast comes first so that the product is not computed in int: 30000 by 30000 pixels
        // need 2.7 billion bytes, beyond its range.
        unsigned char* line = image.GetData() + static_cast<size_t>(row) * size.x * 3;
        // With a height of 600, image row 0 takes GL row 599 and image row 599 takes GL row 0.
        glReadPixels(0, size.y - 1 - row, size.x, 1, GL_RGB, GL_UNSIGNED_BYTE, line);
    }
    m_pCanvas->SwapBuffers();
    return image;
}

wxPrintout* CTorneskView::OnCreatePrintout() {
    return new CViewPrintout(ReadBackPicture());
}

// Takes the flag by reference, so one function serves each display switch. RebuildScene also
// resets the transforms, so switching anything returns the scene to its starting pose.
void CTorneskView::Toggle(bool& flag) {
    flag = !flag;
    RebuildScene();
}

void CTorneskView::OnViewPoints(wxCommandEvent&) {
    Toggle(m_bPoints);
}

// The toolkit polls this handler, so the check mark follows the flag without Toggle having to
// touch the menu. The other update handlers that call Check work alike.
void CTorneskView::OnUpdateViewPoints(wxUpdateUIEvent& event) {
    event.Check(m_bPoints);
}

void CTorneskView::OnViewTriangles(wxCommandEvent&) {
    Toggle(m_bTriangles);
}

void CTorneskView::OnUpdateViewTriangles(wxUpdateUIEvent& event) {
    event.Check(m_bTriangles);
}

void CTorneskView::OnViewEdges(wxCommandEvent&) {
    Toggle(m_bEdges);
}

void CTorneskView::OnUpdateViewEdges(wxUpdateUIEvent& event) {
    event.Check(m_bEdges);
}

void CTorneskView::OnViewLight0(wxCommandEvent&) {
    Toggle(m_bLight0);
}

void CTorneskView::OnUpdateViewLight0(wxUpdateUIEvent& event) {
    event.Check(m_bLight0);
}

void CTorneskView::OnViewLight1(wxCommandEvent&) {
    Toggle(m_bLight1);
}

void CTorneskView::OnUpdateViewLight1(wxUpdateUIEvent& event) {
    event.Check(m_bLight1);
}

void CTorneskView::OnViewLight2(wxCommandEvent&) {
    Toggle(m_bLight2);
}

void CTorneskView::OnUpdateViewLight2(wxUpdateUIEvent& event) {
    event.Check(m_bLight2);
}

void CTorneskView::OnViewLight3(wxCommandEvent&) {
    Toggle(m_bLight3);
}

void CTorneskView::OnUpdateViewLight3(wxUpdateUIEvent& event) {
    event.Check(m_bLight3);
}

void CTorneskView::OnViewAmbient(wxCommandEvent&) {
    Toggle(m_bAmbient);
}

void CTorneskView::OnUpdateViewAmbient(wxUpdateUIEvent& event) {
    event.Check(m_bAmbient);
}

void CTorneskView::OnViewColor(wxCommandEvent&) {
    Toggle(m_bColor);
}

void CTorneskView::OnUpdateViewColor(wxUpdateUIEvent& event) {
    event.Check(m_bColor);
}

void CTorneskView::OnViewVertexNormals(wxCommandEvent&) {
    Toggle(m_bVertexNormals);
}

void CTorneskView::OnUpdateViewVertexNormals(wxUpdateUIEvent& event) {
    event.Check(m_bVertexNormals);
}

void CTorneskView::OnViewTextureMap(wxCommandEvent&) {
    Toggle(m_bTexture);
}

void CTorneskView::OnUpdateViewTextureMap(wxUpdateUIEvent& event) {
    event.Check(m_bTexture);
}

void CTorneskView::OnUpdateViewTransformation(wxUpdateUIEvent& event) {
    const CTorneskDoc* doc = GetTorneskDoc();
    // Available only while the document holds a second cloud; without a document it is greyed out
    // too.
    event.Enable(doc && doc->m_bSecondCloud);
}
