/*
 * Shows an image copied out of the document's texture buffer in a scrolled pane, with a ring at
 * the marked pixel. SetPicture converts the buffer into a bitmap of the window's own, so painting
 * and clicks no longer need the document. The paint and click handlers both allow for the
 * scrolling, so marks and reported clicks are in picture pixels.
 */
#include "interaction/wx/CameraPictureFrame.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/image.h>

#include "document/DocumentData.h"

namespace {

// The picture's pixels out of the texture buffer: row j of the buffer is row
// j of the picture, four bytes a pixel in the order blue, green, red.
wxImage PictureOf(const DocumentData& data) {
    // A picture larger than the texture is cut to its first TEXTURE_SIZE columns and rows.
    const int cols = std::min<int>(data.m_nImageCols, TEXTURE_SIZE);
    const int rows = std::min<int>(data.m_nImageRows, TEXTURE_SIZE);
    if (data.m_pTextureBits == nullptr || cols <= 0 || rows <= 0) {
        return wxImage();
    }
    wxImage image(cols, rows, false);
    unsigned char* rgb = image.GetData();
    for (int row = 0; row < rows; ++row) {
        // Buffer rows lie TEXTURE_SIZE texels apart however narrow the picture is, so each row's
        // start is computed afresh, while rgb runs on without gaps.
        const unsigned char* texel = data.m_pTextureBits + std::size_t(row) * TEXTURE_SIZE * 4;
        for (int col = 0; col < cols; ++col, texel += 4, rgb += 3) {
            rgb[0] = texel[2];
            rgb[1] = texel[1];
            rgb[2] = texel[0];
        }
    }
    return image;
}

}  // namespace

CCameraPictureFrame::CCameraPictureFrame(wxWindow* parent, PixelClicked onClick)
    : wxFrame(parent, wxID_ANY, "Camera Picture", wxDefaultPosition, wxSize(660, 520),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      m_pPane(new wxScrolledWindow(this)),
      m_onClick(std::move(onClick)) {
    m_pPane->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pPane->SetScrollRate(10, 10);
    m_pPane->Bind(wxEVT_PAINT, &CCameraPictureFrame::OnPaint, this);
    m_pPane->Bind(wxEVT_LEFT_DOWN, &CCameraPictureFrame::OnLeftDown, this);
    Bind(wxEVT_CLOSE_WINDOW, &CCameraPictureFrame::OnClose, this);
}

void CCameraPictureFrame::SetPicture(const DocumentData& data) {
    const wxImage image = PictureOf(data);
    m_picture = image.IsOk() ? wxBitmap(image) : wxBitmap();
    m_pPane->SetVirtualSize(image.IsOk() ? image.GetSize() : wxSize(0, 0));
    // A new picture drops the old mark, so SetMark has to come after SetPicture.
    m_bMarked = false;
    m_pPane->Refresh();
}

void CCameraPictureFrame::SetMark(bool marked, double row, double column) {
    m_bMarked = marked;
    m_markRow = row;
    m_markColumn = column;
    m_pPane->Refresh();
}

void CCameraPictureFrame::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(m_pPane);
    // Moves the origin by the scroll position, so the drawing below uses picture coordinates.
    m_pPane->DoPrepareDC(dc);
    dc.SetBackground(*wxLIGHT_GREY_BRUSH);
    dc.Clear();
    if (m_picture.IsOk()) {
        dc.DrawBitmap(m_picture, 0, 0);
    }
    if (m_bMarked) {
        // A ring in black and yellow, so that it shows on any picture.
        const wxPoint at{int(m_markColumn), int(m_markRow)};
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // The wide black ring goes first, or it would cover the thin yellow one.
        dc.SetPen(wxPen(*wxBLACK, 3));
        dc.DrawCircle(at, 6);
        dc.SetPen(wxPen(*wxYELLOW, 1));
        dc.DrawCircle(at, 6);
    }
}

void CCameraPictureFrame::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    if (!m_picture.IsOk()) {
        return;
    }
    // With the pane scrolled 100 pixels to the right, a click at x = 30 is picture column 130.
    const wxPoint at = m_pPane->CalcUnscrolledPosition(event.GetPosition());
    if (at.x < 0 || at.y < 0 || at.x >= m_picture.GetWidth() || at.y >= m_picture.GetHeight()) {
        return;
    }
    if (m_onClick) {
        m_onClick(at.y, at.x);
    }
}

void CCameraPictureFrame::OnClose(wxCloseEvent& event) {
    // Kept for the next time it is asked for; the main frame destroys it.
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    // A close that cannot be vetoed goes on to the default handler, which destroys the window.
    event.Skip();
}
