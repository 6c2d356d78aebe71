#pragma once

#include <wx/docview.h>
#include <wx/image.h>

#include "render/ViewState.h"

class CTorneskCanvas;
class CTorneskDoc;
class wxGLContext;
class wxKeyEvent;
class wxMouseEvent;
class wxUpdateUIEvent;

// The one view of the document: a GL canvas in the main frame that shows the
// document's data through the scene code. The view record (ViewState) is the
// view's own: its transforms, display flags and colours.
//
// GL work needs the context current, which the toolkit allows only once the
// window is on screen. The toolkit creates the view, and with it asks for the
// first rebuild, before the frame is shown, so a rebuild or resize that cannot
// run yet is remembered and done at the first paint.
//
// The mouse, key and dialog handlers are defined in interaction/wx.
class CTorneskView : public wxView, public ViewState {
  public:
    CTorneskView() = default;
    ~CTorneskView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override;
    void OnChangeFilename() override;
    // The document changed as a whole (File > New): rebuild.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    wxPrintout* OnCreatePrintout() override;

    CTorneskDoc* GetTorneskDoc() const;
    CTorneskCanvas* GetCanvas() const { return m_pCanvas; }

    // Rebuilds the scene from the document now (or at the first paint when
    // the window is not on screen yet) and repaints.
    void RebuildScene();

    // Draws a frame and reads it back: the picture the window shows, top row
    // first, in the display's own pixels. Not ok when the context cannot be
    // made current.
    wxImage ReadBackPicture();
    // The canvas's size in the pixels GL draws: its client size times the
    // display's content scale.
    wxSize GetDrawingSize() const;

    // Command and window handlers, public so that the event tables of both
    // source files of the view can name them.
    void OnRebuildScene(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

    void OnViewPoints(wxCommandEvent& event);
    void OnUpdateViewPoints(wxUpdateUIEvent& event);
    void OnViewTriangles(wxCommandEvent& event);
    void OnUpdateViewTriangles(wxUpdateUIEvent& event);
    void OnViewEdges(wxCommandEvent& event);
    void OnUpdateViewEdges(wxUpdateUIEvent& event);
    void OnViewLight0(wxCommandEvent& event);
    void OnUpdateViewLight0(wxUpdateUIEvent& event);
    void OnViewLight1(wxCommandEvent& event);
    void OnUpdateViewLight1(wxUpdateUIEvent& event);
    void OnViewLight2(wxCommandEvent& event);
    void OnUpdateViewLight2(wxUpdateUIEvent& event);
    void OnViewLight3(wxCommandEvent& event);
    void OnUpdateViewLight3(wxUpdateUIEvent& event);
    void OnViewAmbient(wxCommandEvent& event);
    void OnUpdateViewAmbient(wxUpdateUIEvent& event);
    void OnViewColor(wxCommandEvent& event);
    void OnUpdateViewColor(wxUpdateUIEvent& event);
    void OnViewVertexNormals(wxCommandEvent& event);
    void OnUpdateViewVertexNormals(wxUpdateUIEvent& event);
    void OnViewTextureMap(wxCommandEvent& event);
    void OnUpdateViewTextureMap(wxUpdateUIEvent& event);
    void OnUpdateViewTransformation(wxUpdateUIEvent& event);

    // In interaction/wx.
    void OnMouseMove(wxMouseEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnButtonDown(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnViewTransformation(wxCommandEvent& event);
    void OnEditPreferences(wxCommandEvent& event);
    void OnViewSaveAlignment(wxCommandEvent& event);
    void OnUpdateViewSaveAlignment(wxUpdateUIEvent& event);

  protected:
    // The toolkit offers a command to the document before the view; commands
    // go to the view first, and the document manager offers them to the
    // document next.
    bool TryBefore(wxEvent& event) override;

  private:
    // False while the window is not on screen: the context cannot be current.
    bool MakeCurrent();
    // The pending resize and rebuild, when the context can be made current.
    void CatchUp();
    void Toggle(bool& flag);
    void DestroyCanvas();

    CTorneskCanvas* m_pCanvas = nullptr;
    wxGLContext* m_pContext = nullptr;
    bool m_bRebuildDue = false;
    bool m_bResizeDue = false;

    wxDECLARE_DYNAMIC_CLASS(CTorneskView);
    wxDECLARE_EVENT_TABLE();
};
