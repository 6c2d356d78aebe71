// Printing: the page carries the picture the view shows, scaled to the page;
// a picture that could not be read back is refused, not printed blank.

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "interaction/wx/TorneskView.h"
#include "render/wx/ViewPrintout.h"
#include "res/CommandIds.h"
#include "tests/gui/GuiEnvironment.h"
#include "tests/gui/ModalExpectations.h"

namespace {

// Prints page 1 of printout onto a white bitmap of the given page size.
wxImage PrintPage(wxPrintout& printout, const wxSize& page) {
    wxBitmap bitmap(page);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    printout.SetPageSizePixels(page.x, page.y);
    printout.SetPaperRectPixels(wxRect(page));
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    EXPECT_TRUE(printout.OnBeginDocument(1, 1));
    EXPECT_TRUE(printout.OnPrintPage(1));
    printout.OnEndDocument();
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

TEST(PrintoutTest, PageShowsTheViewsPictureScaledToFit) {
    Gui::Reset();
    Gui::Open(Gui::Fixture("gui-square.pts"));
    Gui::Command(ID_VIEW_TRIANGLES);
    std::unique_ptr<wxPrintout> printout(Gui::View().OnCreatePrintout());
    ASSERT_NE(printout, nullptr);
    EXPECT_TRUE(printout->HasPage(1));
    EXPECT_FALSE(printout->HasPage(2));

    // A page narrower than the window: the picture shrinks to its width.
    const wxImage page = PrintPage(*printout, wxSize(300, 600));
    int dark = 0;
    for (int y = 0; y < page.GetHeight(); ++y) {
        for (int x = 0; x < page.GetWidth(); ++x) {
            dark += page.GetRed(x, y) < 40;
        }
    }
    EXPECT_GT(dark, 300 * 100);  // the black background of the picture
    EXPECT_LT(dark, 300 * 600 / 2);
    EXPECT_EQ(page.GetRed(150, 3), 255);  // white paper above the centred picture
    EXPECT_LT(page.GetRed(1, 300), 40);   // the picture spans the page's width
    Gui::Command(ID_VIEW_TRIANGLES);
}

TEST(PrintoutTest, PictureThatCouldNotBeReadIsRefused) {
    CViewPrintout printout{wxImage()};
    wxTEST_DIALOG(EXPECT_FALSE(printout.OnBeginDocument(1, 1)),
                  ExpectMessage("Could not read the picture to print"));
}

}  // namespace
