// What the real window shows, read back from its GL back buffer.

#include <gtest/gtest.h>

#include "interaction/wx/TorneskView.h"
#include "render/wx/TorneskCanvas.h"
#include "res/CommandIds.h"
#include "tests/gui/GuiEnvironment.h"
#include "tests/gui/ModalExpectations.h"

namespace {

class ViewPictureTest : public ::testing::Test {
  protected:
    void SetUp() override { Gui::Reset(); }

    // Pending events are pumped first so that a repaint already asked for reaches the buffer. The
    // size check ties pixel positions to the client area of the canvas.
    static wxImage Picture() {
        Gui::Pump();
        wxImage picture = Gui::View().ReadBackPicture();
        EXPECT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), Gui::View().GetCanvas()->GetClientSize());
        return picture;
    }
};

TEST_F(ViewPictureTest, EmptyDocumentShowsOnlyTheBackground) {
    EXPECT_EQ(CountLitPixels(Picture()), 0);
}

TEST_F(ViewPictureTest, OpenShowsThePointsAndTrianglesFillTheSquare) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    const int points = CountLitPixels(Picture());
    EXPECT_GE(points, 4);
    // The upper bound keeps bare points clearly apart from a filled area: with 40 lit pixels here,
    // the triangles below would have to light more than 2000.
    EXPECT_LT(points, 100);

    Gui::Command(ID_VIEW_TRIANGLES);
    const wxImage filled = Picture();
    const int area = CountLitPixels(filled);
    EXPECT_GT(area, 50 * points);
    // The square stands in the middle of the window.
    const wxSize size = filled.GetSize();
    EXPECT_GT(filled.GetRed(size.x / 2, size.y / 2), 40);
    EXPECT_EQ(filled.GetRed(2, 2), 0);

    Gui::Command(ID_VIEW_TRIANGLES);
    // An exact match with the first count shows that the toggle leaves no trace of the triangles.
    EXPECT_EQ(CountLitPixels(Picture()), points);
}

TEST_F(ViewPictureTest, FailedOpenKeepsThePictureAcrossRebuilds) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    Gui::Command(ID_VIEW_TRIANGLES);
    const int area = CountLitPixels(Picture());
    // With an area of 0, the comparisons below would also hold for an empty window.
    ASSERT_GT(area, 0);
    const wxString missing = Gui::Fixture("no-such-scan.pts");
    wxTEST_DIALOG(Gui::Open(missing),
                  ExpectMessage("Could not open file " + missing + ": No such file or directory"));
    EXPECT_EQ(CountLitPixels(Picture()), area);
    // The scan is still there to be drawn again, not just a stale picture.
    Gui::Command(ID_VIEW_TRIANGLES);
    // This second toggle brings the triangles back, so the picture compared next was drawn after
    // the failed open.
    Gui::Command(ID_VIEW_TRIANGLES);
    EXPECT_EQ(CountLitPixels(Picture()), area);
    // The triangles are switched off again so that the setting does not carry over into later
    // tests.
    Gui::Command(ID_VIEW_TRIANGLES);
}

}  // namespace
