// A new user's first run, on a HiDPI screen (GDK_SCALE=2, set by CTest): no
// settings folder yet, and GL drawing two physical pixels for each logical
// one of the window.

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "app/MainFrame.h"
#include "interaction/wx/TorneskView.h"
#include "render/wx/TorneskCanvas.h"
#include "tests/gui/GuiEnvironment.h"

namespace {

class FreshAccountTest : public ::testing::Test {
  protected:
    void SetUp() override { Gui::Reset(); }
};

// The bounding box of the lit pixels.
wxRect LitBox(const wxImage& picture) {
    wxRect box;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            if (picture.GetRed(x, y) > 40 || picture.GetGreen(x, y) > 40 ||
                picture.GetBlue(x, y) > 40) {
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

}  // namespace

// The toolkit writes its settings file without making the folder; the
// recent-file list of the first Open must be written without a word.
TEST_F(FreshAccountTest, TheFirstOpenWritesTheSettingsIntoAPrivateFolder) {
    const char* folder = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(folder, nullptr);
    Gui::Open(Gui::Fixture("gui-square.pts"));
    // Any complaint of the toolkit is logged, which fails the test.
    EXPECT_TRUE(wxConfigBase::Get()->Flush());
    struct stat status {};
    ASSERT_EQ(stat(folder, &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(wxFileName::FileExists(wxString(folder) + "/Tornesk.conf"));
}

// The scene fills the whole canvas, not its lower left quarter: viewport,
// aspect and read-back are in physical pixels.
TEST_F(FreshAccountTest, HiDpiDrawsOverTheWholeCanvas) {
    CTorneskCanvas* canvas = Gui::View().GetCanvas();
    ASSERT_EQ(canvas->GetContentScaleFactor(), 2.0) << "GDK_SCALE=2 not in effect";
    // Small enough for the doubled window to fit the test's screen.
    Gui::Frame().SetClientSize(420, 360);
    Gui::Pump();
    Gui::Open(Gui::Fixture("gui-square.pts"));
    const wxSize logical = canvas->GetClientSize();
    // The toolkit tells the canvas of its new size a little later.
    GLint viewport[4] = {};
    wxImage picture;
    wxStopWatch clock;
    do {
        Gui::Pump();
        wxMilliSleep(10);
        picture = Gui::View().ReadBackPicture();
        glGetIntegerv(GL_VIEWPORT, viewport);
    } while (viewport[2] != logical.x * 2 && clock.Time() < 3000);
    EXPECT_EQ(viewport[2], logical.x * 2);
    EXPECT_EQ(viewport[3], logical.y * 2);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), logical * 2);

    // The square in the middle, and square: the aspect is the canvas's.
    const wxRect lit = LitBox(picture);
    ASSERT_FALSE(lit.IsEmpty());
    const wxPoint middle(picture.GetWidth() / 2, picture.GetHeight() / 2);
    EXPECT_NEAR(lit.x + lit.width / 2, middle.x, 3);
    EXPECT_NEAR(lit.y + lit.height / 2, middle.y, 3);
    EXPECT_NEAR(lit.width, lit.height, 3);
}
