#pragma once

#include <functional>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>

class DocumentData;

// View > Camera Picture: the scan's camera picture in a window of its own
// beside the main frame, at one picture pixel per screen pixel, with the
// picked point's camera pixel marked. A click on the picture asks for the
// point whose camera pixel is nearest; closing the window only hides it.
class CCameraPictureFrame : public wxFrame {
  public:
    // Told the picture's row and column under a click.
    using PixelClicked = std::function<void(double row, double column)>;

    CCameraPictureFrame(wxWindow* parent, PixelClicked onClick);

    // Takes the picture of the document's texture buffer; none when it has
    // no picture.
    void SetPicture(const DocumentData& data);
    // Marks (row, column), or nothing when marked is false.
    void SetMark(bool marked, double row = 0.0, double column = 0.0);

    bool HasPicture() const { return m_picture.IsOk(); }
    bool IsMarked() const { return m_bMarked; }
    // The picture's pane, whose client coordinates are the picture's pixels
    // (before scrolling).
    wxWindow* GetPicturePane() const { return m_pPane; }

  private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);

    wxScrolledWindow* m_pPane;
    wxBitmap m_picture;
    bool m_bMarked = false;
    double m_markRow = 0.0;
    double m_markColumn = 0.0;
    PixelClicked m_onClick;
};
