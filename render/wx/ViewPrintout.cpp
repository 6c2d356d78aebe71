/*
 * Prints the view's picture as a single page, or stops with a message before the first page if
 * there is no picture.
 */
#include "render/wx/ViewPrintout.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

#include "document/MessageTexts.h"
#include "wxbase/TorneskMessage.h"

CViewPrintout::CViewPrintout(const wxImage& picture) : wxPrintout("Tornesk"), m_picture(picture) {}

bool CViewPrintout::OnBeginDocument(int startPage, int endPage) {
    if (!m_picture.IsOk()) {
        TorneskMessageBox(kCouldNotReadPictureToPrintMessage);
        return false;
    }
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool CViewPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (page != 1 || !dc || !m_picture.IsOk()) {
        return false;
    }
    const wxSize size(m_picture.GetWidth(), m_picture.GetHeight());
    // Scales the DC so that one picture pixel is one logical unit. The page rectangle must be read
    // after this, in the new units: a page 1000 wide and a picture 800 wide leave 100 on each
    // side.
    FitThisSizeToPage(size);
    const wxRect pageArea = GetLogicalPageRect();
    const wxCoord x = pageArea.x + (pageArea.width - size.x) / 2;
    const wxCoord y = pageArea.y + (pageArea.height - size.y) / 2;
    dc->DrawBitmap(wxBitmap(m_picture), x, y);
    return true;
}

void CViewPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}
