#pragma once

#include <wx/image.h>
#include <wx/prntbase.h>

// One page with the picture the view showed when printing was asked for,
// scaled to fit the page and centred on it. A picture that could not be read
// back from GL refuses to print: a blank page would look like success.
class CViewPrintout : public wxPrintout {
  public:
    explicit CViewPrintout(const wxImage& picture);

    bool OnBeginDocument(int startPage, int endPage) override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

  private:
    wxImage m_picture;
};
