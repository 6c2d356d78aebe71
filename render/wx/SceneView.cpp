#include "render/wx/SceneView.h"

#include <GL/gl.h>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include "document/wx/RebuildSceneEvent.h"
#include "document/wx/TorneskDoc.h"
#include "geometry/Arena.h"
#include "render/Scene.h"
#include "render/wx/TorneskCanvas.h"
#include "render/wx/ViewPrintout.h"

wxIMPLEMENT_ABSTRACT_CLASS(CSceneView, wxView);

namespace {

// How long the frames must pause before the heap is trimmed: longer than the
// gap between frames while the user drags or holds a key, so that a frame in
// a run of them never has to fault its driver memory in afresh.
constexpr int kHeapTrimDelayMilliseconds = 400;

}  // namespace

CSceneView::CSceneView() : m_heapTrimTimer(this) {
    // The canvas hands its events to the view (CTorneskCanvas); these are the
    // window's own, and WM_REBUILD_SCENE comes queued from the document.
    Bind(wxEVT_SIZE, &CSceneView::OnSize, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CSceneView::OnEraseBkgnd, this);
    Bind(wxEVT_PAINT, &CSceneView::OnPaint, this);
    Bind(WM_REBUILD_SCENE, &CSceneView::OnRebuildScene, this);
    Bind(wxEVT_TIMER, &CSceneView::OnHeapTrimTimer, this, m_heapTrimTimer.GetId());
}

CSceneView::~CSceneView() {
    m_heapTrimTimer.Stop();
    DestroyCanvas();
}

bool CSceneView::OnCreate(wxDocument* doc, long flags) {
    if (!wxView::OnCreate(doc, flags)) {
        return false;
    }
    // One document at a time: the view lives in the main frame.
    auto* frame = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
    if (!frame) {
        return false;
    }
    m_pCanvas = new CTorneskCanvas(frame, CTorneskCanvas::ChooseAttributes(), this);
    m_pContext = new wxGLContext(m_pCanvas);
    if (!m_pContext->IsOK()) {
        DestroyCanvas();
        return false;
    }
    SetFrame(frame);
    frame->SendSizeEvent();
    // The first rebuild, done at the first paint.
    m_bRebuildDue = true;
    m_bResizeDue = true;
    return true;
}

bool CSceneView::OnClose(bool deleteWindow) {
    if (!wxView::OnClose(deleteWindow)) {
        return false;
    }
    DestroyCanvas();
    return true;
}

void CSceneView::DestroyCanvas() {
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

CTorneskDoc* CSceneView::GetTorneskDoc() const {
    return wxStaticCast(GetDocument(), CTorneskDoc);
}

bool CSceneView::TryBefore(wxEvent& event) {
    // Not wxView::TryBefore, which hands every event to the document before
    // the view's own handlers would see it.
    return wxEvtHandler::TryBefore(event);
}

void CSceneView::OnChangeFilename() {
    if (auto* frame = wxDynamicCast(GetFrame(), wxTopLevelWindow)) {
        frame->SetTitle(GetDocumentManager()->MakeFrameTitle(GetDocument()));
    }
}

void CSceneView::OnUpdate(wxView*, wxObject*) {
    OnDocumentChanged();
    RebuildScene();
}

bool CSceneView::MakeCurrent() {
    // The X window behind the canvas exists only once it is on screen; before
    // that, making the context current fails (and the toolkit asserts).
    return m_pCanvas && m_pContext && m_pCanvas->IsShownOnScreen() &&
           m_pCanvas->SetCurrent(*m_pContext);
}

wxSize CSceneView::GetDrawingSize() const {
    if (!m_pCanvas) {
        return wxSize();
    }
    // Window sizes are logical pixels; GL draws physical ones, twice as many
    // each way at GDK_SCALE=2.
    const double scale = m_pCanvas->GetContentScaleFactor();
    const wxSize size = m_pCanvas->GetClientSize();
    return wxSize(int(size.x * scale + 0.5), int(size.y * scale + 0.5));
}

void CSceneView::CatchUp() {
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
        const wxSize size = GetDrawingSize();
        ::RebuildScene(*this, *doc, size.x, size.y);
        m_bRebuildDue = false;
        OnSceneRebuilt();
    }
}

void CSceneView::RebuildScene() {
    // Every rebuild starts from the same pose, also one that has to wait.
    ResetTransforms();
    m_bRebuildDue = true;
    if (MakeCurrent()) {
        CatchUp();
    }
    Repaint();
}

void CSceneView::Repaint() {
    if (m_pCanvas) {
        m_pCanvas->Refresh(false);
    }
}

void CSceneView::OnRebuildScene(wxCommandEvent&) {
    OnDocumentChanged();
    RebuildScene();
}

void CSceneView::OnSize(wxSizeEvent& event) {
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

void CSceneView::OnEraseBkgnd(wxEraseEvent&) {}

void CSceneView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(m_pCanvas);
    OnDraw(&dc);
}

void CSceneView::OnDraw(wxDC*) {
    if (!MakeCurrent()) {
        return;
    }
    CatchUp();
    DrawScene(*this, *GetTorneskDoc());
    m_pCanvas->SwapBuffers();
    m_heapTrimTimer.StartOnce(kHeapTrimDelayMilliseconds);
}

// The memory a frame of a large scan takes, in the rasteriser and the heap,
// would otherwise stay with the viewer until the next frame needs it again.
// Given back only once the frames pause: the next frame must fault it in
// afresh.
void CSceneView::OnHeapTrimTimer(wxTimerEvent&) {
    if (MakeCurrent()) {
        ReleaseFrameMemory();
    } else {
        ReleaseFreedMemory();
    }
}

wxImage CSceneView::ReadBackPicture() {
    if (!MakeCurrent()) {
        return wxImage();
    }
    CatchUp();
    const wxSize size = GetDrawingSize();
    if (size.x <= 0 || size.y <= 0) {
        return wxImage();
    }
    DrawScene(*this, *GetTorneskDoc());
    glFinish();
    wxImage image(size.x, size.y, false);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL's rows run bottom up; the image's top down.
    for (int row = 0; row < size.y; ++row) {
        unsigned char* line = image.GetData() + static_cast<size_t>(row) * size.x * 3;
        glReadPixels(0, size.y - 1 - row, size.x, 1, GL_RGB, GL_UNSIGNED_BYTE, line);
    }
    m_pCanvas->SwapBuffers();
    m_heapTrimTimer.StartOnce(kHeapTrimDelayMilliseconds);
    return image;
}

wxPrintout* CSceneView::OnCreatePrintout() {
    return new CViewPrintout(ReadBackPicture());
}
