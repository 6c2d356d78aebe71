// View > Save Alignment: the matrix file written through the file prompter.

#include <gtest/gtest.h>
#include <wx/menu.h>

#include "app/MainFrame.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/AlignmentText.h"
#include "interaction/ViewMatrices.h"
#include "interaction/wx/TorneskView.h"
#include "res/CommandIds.h"
#include "tests/gui-interaction/InteractionGui.h"
#include "tests/gui/GuiEnvironment.h"
#include "tests/gui/ModalExpectations.h"

using InteractionGui::OpenScan;

namespace {

// Runs the Save Alignment command through the frame and compares the text file it writes with the
// expected matrix. Each test opens its scans, queues a target path with the prompter that answers
// in place of the file dialog, and then gives the command. The path has to be queued first,
// because the command asks for it while running; with nothing queued the prompter acts as a user
// who cancels. The matrix depends on the view's relative transform and on the first scan's
// centroid.
class SaveAlignmentTest : public ::testing::Test {
  protected:
    void SetUp() override { Gui::Reset(); }

    static bool MenuEnabled() {
        Gui::UpdateUi();
        return Gui::Frame().GetMenuBar()->IsEnabled(ID_VIEW_SAVE_ALIGNMENT);
    }
    static wxString Target(const char* name) { return Gui::ScratchDir() + "/" + name; }
};

}  // namespace

TEST_F(SaveAlignmentTest, EnabledOnlyWhileASecondCloudIsLoaded) {
    EXPECT_FALSE(MenuEnabled());
    OpenScan("alignment-scan-off-origin.pts");
    // One cloud alone has nothing to be aligned with, so the item stays disabled until a second is
    // loaded.
    EXPECT_FALSE(MenuEnabled());
    OpenScan("alignment-scan-off-origin.pts", "gui-square.pts");
    EXPECT_TRUE(MenuEnabled());
    EXPECT_EQ(Gui::Frame().GetMenuBar()->FindItem(ID_VIEW_SAVE_ALIGNMENT)->GetItemLabelText(),
              "Save Alignment...");
    Gui::Reset();
    EXPECT_FALSE(MenuEnabled());
}

// The scan is centred on opening; with no alignment the file maps its points
// back by the centroid (10, -5, 3) onto where the second cloud is drawn.
TEST_F(SaveAlignmentTest, WritesTheMatrixFromTheFirstScansFileCoordinates) {
    OpenScan("alignment-scan-off-origin.pts", "gui-square.pts");
    const wxString unaligned = Target("unaligned.txt");
    Gui::Prompter().savePaths.push_back(unaligned);
    Gui::Command(ID_VIEW_SAVE_ALIGNMENT);
    // The last column is the centroid negated, so the file's point (10, -5, 3) is mapped to the
    // origin: 10 - 10, -5 + 5, 3 - 3.
    EXPECT_EQ(ReadText(unaligned),
              "1 0 0 -10\n"
              "0 1 0 5\n"
              "0 0 1 -3\n"
              "0 0 0 1\n");
    EXPECT_EQ(Gui::Prompter().lastChoice.defaultExtension, "txt");

    CTorneskView& view = Gui::View();
    view.m_relTranslation = Vector3(0.004, 0, -0.002);
    // With a turn the centroid no longer passes straight into the last column, so this case would
    // reveal a shift and turn combined in the wrong order.
    view.m_relRotation = Vector3(0, 0, 90);
    const wxString aligned = Target("aligned.txt");
    Gui::Prompter().savePaths.push_back(aligned);
    Gui::Command(ID_VIEW_SAVE_ALIGNMENT);
    // The centroid is written out here, so the check covers which centroid the command uses and
    // what it writes, while the matrix itself comes from the same function.
    EXPECT_EQ(ReadText(aligned), FormatAlignmentMatrix(AlignmentMatrix(view, Vector3(10, -5, 3))));
}

TEST_F(SaveAlignmentTest, CancelWritesNothingAndAnUnwritablePlaceIsReported) {
    OpenScan("alignment-scan-off-origin.pts", "gui-square.pts");
    Gui::Command(ID_VIEW_SAVE_ALIGNMENT);  // the prompter answers as a user who cancels
    // One request shows that the command did get as far as asking.
    EXPECT_EQ(Gui::Prompter().saveRequests, 1);

    // The folder does not exist, so opening the file for writing fails and the system's reason
    // ends up in the message.
    const wxString path = Target("no-such-folder/alignment.txt");
    Gui::Prompter().savePaths.push_back(path);
    wxTEST_DIALOG(Gui::Command(ID_VIEW_SAVE_ALIGNMENT),
                  ExpectMessage("Could not open file " + path + ": No such file or directory"));
}
