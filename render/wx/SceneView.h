#pragma once

#include <wx/docview.h>
#include <wx/image.h>
#include <wx/timer.h>

#include "render/ViewState.h"

class CTorneskCanvas;
class CTorneskDoc;
class wxGLContext;

// What the one view of the document shows and how: a GL canvas in the main
// frame that draws the document's data through the scene code. The view
// record (ViewState) is the view's own: its transforms, display flags and
// colours. The mouse, keys and commands that change it are CTorneskView's
// (interaction/wx), which derives from this.
//
// GL work needs the context current, which the toolkit allows only once the
// window is on screen. The toolkit creates the view, and with it asks for the
// first rebuild, before the frame is shown, so a rebuild or resize that cannot
// run yet is remembered and done at the first paint.
class CSceneView : public wxView, public ViewState {
  public:
    CSceneView();
    ~CSceneView() override;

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
    // Repaints with the current transforms, without a rebuild.
    void Repaint();

    // Draws a frame and reads it back: the picture the window shows, top row
    // first, in the display's own pixels. Not ok when the context cannot be
    // made current.
    wxImage ReadBackPicture();
    // The canvas's size in the pixels GL draws: its client size times the
    // display's content scale.
    wxSize GetDrawingSize() const;

  protected:
    // Called when the document has loaded or dropped data (an Open, a second
    // cloud, File > New), before the rebuild that follows.
    virtual void OnDocumentChanged() {}
    // Called right after each rebuild has compiled the scene and reset the
    // pose, with the context current, so that the pose can be chosen for it.
    virtual void OnSceneRebuilt() {}

    // The toolkit offers a command to the document before the view; commands
    // go to the view first, and the document manager offers them to the
    // document next.
    bool TryBefore(wxEvent& event) override;

  private:
    void OnRebuildScene(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);
    void OnHeapTrimTimer(wxTimerEvent& event);

    // False while the window is not on screen: the context cannot be current.
    bool MakeCurrent();
    // The pending resize and rebuild, when the context can be made current.
    void CatchUp();
    void DestroyCanvas();

    CTorneskCanvas* m_pCanvas = nullptr;
    wxGLContext* m_pContext = nullptr;
    bool m_bRebuildDue = false;
    bool m_bResizeDue = false;
    // Restarted by every frame; once the frames have paused, gives the
    // memory the last one took back to the system.
    wxTimer m_heapTrimTimer;

    wxDECLARE_ABSTRACT_CLASS(CSceneView);
};
