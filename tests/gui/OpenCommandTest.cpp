// File > Open, the recent-file list and what each leaves in the document, the
// title and the status bar.

#include <gtest/gtest.h>
#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "app/MainFrame.h"
#include "app/TorneskApp.h"
#include "app/TorneskDocManager.h"
#include "document/Export.h"
#include "document/wx/TorneskDoc.h"
#include "res/CommandIds.h"
#include "tests/gui/GuiEnvironment.h"
#include "tests/gui/ModalExpectations.h"

namespace {

// The frame, document and prompter are reached through Gui and shared by the tests here, so SetUp
// resets them first; checks such as one open request or an empty recent list count from that
// reset.
class OpenCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { Gui::Reset(); }

    // Field 0 is the pane that shows both the scan summary and the idle text "Ready".
    static wxString StatusText() { return Gui::Frame().GetStatusBar()->GetStatusText(0); }
};

TEST_F(OpenCommandTest, OpenLoadsTheScanAndShowsItsPathAndSummary) {
    const wxString path = Gui::Fixture("gui-square.pts");
    Gui::Open(path);
    EXPECT_EQ(Gui::Prompter().openRequests, 1);
    // The filter is a run of description and pattern pairs divided by bars, here three pairs, and
    // the order decides which one the dialog offers first.
    EXPECT_EQ(Gui::Prompter().lastChoice.filter,
              "Point Files (*.pts)|*.pts|PLY Files (*.ply)|*.ply|All Files (*.*)|*.*");

    const CTorneskDoc& doc = Gui::Doc();
    ASSERT_NE(doc.m_pCloud, nullptr);
    EXPECT_EQ(doc.m_pCloud->GetCount(), 4);
    ASSERT_NE(doc.m_pMesh, nullptr);
    EXPECT_EQ(Gui::Frame().GetTitle(), path + " - Tornesk");
    EXPECT_EQ(StatusText(), "4 points, 4 edges, 2 triangles, no image, 0 lines skipped");
    // The summary no longer applies once the document is emptied.
    Gui::Command(wxID_NEW);
    EXPECT_EQ(StatusText(), "Ready");
}

TEST_F(OpenCommandTest, CancelledDialogKeepsEverything) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    // The address is compared afterwards, not the content: loading the same file again would give
    // equal counts and slip past a check of the numbers.
    const PointCloud* cloud = Gui::Doc().m_pCloud;
    Gui::Command(wxID_OPEN);  // the script is empty: the user cancels
    EXPECT_EQ(Gui::Doc().m_pCloud, cloud);
    EXPECT_NE(Gui::Doc().m_pMesh, nullptr);
}

TEST_F(OpenCommandTest, MissingFileKeepsTheLoadedScanAndSaysWhy) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    // The path has to be queued before the command runs, since the command takes it from the
    // prompter's script in place of a dialog.
    Gui::Prompter().openPaths.push_back(Gui::Fixture("gui-square.pts"));
    Gui::Command(ID_FILE_OPEN_SECOND);
    const CTorneskDoc& doc = Gui::Doc();
    const PointCloud* cloud = doc.m_pCloud;
    const TriangleMesh* mesh = doc.m_pMesh;
    // These values are copied after both scans are loaded and before the failing open. doc is a
    // live reference, so reading it later on both sides of a comparison would hide a change.
    const int points = cloud->GetCount();
    const wxString title = Gui::Frame().GetTitle();
    const wxString status = StatusText();
    const wxString missing = Gui::Fixture("no-such-scan.pts");
    // The macro runs the open and expects this message box while it does; the test fails if no
    // dialog comes up.
    wxTEST_DIALOG(Gui::Open(missing),
                  ExpectMessage("Could not open file " + missing + ": No such file or directory"));
    // A mistyped name must not cost the user the scan on screen.
    EXPECT_EQ(doc.m_pCloud, cloud);
    EXPECT_EQ(doc.m_pCloud->GetCount(), points);
    EXPECT_EQ(doc.m_pMesh, mesh);
    // The second scan must survive as well, not just the first one and its mesh.
    EXPECT_TRUE(doc.m_bSecondCloud);
    EXPECT_EQ(Gui::Frame().GetTitle(), title);
    EXPECT_EQ(StatusText(), status);
    EXPECT_TRUE(HasDataToExport(ExportFormat::RawTriangles, doc));
}

TEST_F(OpenCommandTest, NewEmptiesTheDocumentAndRetitlesIt) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    CTorneskDoc* before = &Gui::Doc();
    Gui::Command(wxID_NEW);
    // New empties the document in place. Anything that holds a reference to the document across
    // the command depends on the object staying the same.
    EXPECT_EQ(&Gui::Doc(), before);
    EXPECT_EQ(Gui::Doc().m_pCloud, nullptr);
    EXPECT_EQ(Gui::Frame().GetTitle(), "Untitled - Tornesk");
}

TEST_F(OpenCommandTest, EveryOpenEntersTheRecentListWhichIsKeptInTheConfiguration) {
    const wxString path = Gui::Fixture("gui-square.pts");
    Gui::Open(path);
    wxMenuItem* entry = Gui::Frame().GetMenuBar()->FindItem(wxID_FILE1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetItemLabel(), "&1 " + path);
    // The enabled state is brought up to date by the update handlers, so they are run before it is
    // read.
    Gui::UpdateUi();
    EXPECT_TRUE(entry->IsEnabled());

    // The file is read from disk while the application is still running, so the list has to be
    // written out by the open itself and not just at exit.
    const std::string config = ReadText(Gui::ScratchDir() + "/config/Tornesk.conf");
    EXPECT_NE(config.find("[RecentFiles]"), std::string::npos) << config;
    EXPECT_NE(config.find(path.utf8_string()), std::string::npos) << config;
}

TEST_F(OpenCommandTest, RecentEntryRunsTheOpenSequence) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    Gui::Command(wxID_NEW);
    // Without this check, a cloud left over from the first open could pass for the one the recent
    // entry should load.
    ASSERT_EQ(Gui::Doc().m_pCloud, nullptr);
    Gui::Command(wxID_FILE1);
    ASSERT_NE(Gui::Doc().m_pCloud, nullptr);
    EXPECT_EQ(Gui::Doc().m_pCloud->GetCount(), 4);
    EXPECT_EQ(Gui::Prompter().openRequests, 1);  // no dialog for the recent entry
}

TEST_F(OpenCommandTest, RecentEntryOfAVanishedFileIsReportedAndDropped) {
    // The test deletes the file, so it works on a scratch copy and leaves the shared fixture
    // alone.
    const wxString path = Gui::ScratchDir() + "/vanishing.pts";
    ASSERT_TRUE(wxCopyFile(Gui::Fixture("gui-square.pts"), path));
    Gui::Open(path);
    ASSERT_TRUE(wxRemoveFile(path));
    wxTEST_DIALOG(Gui::Command(wxID_FILE1),
                  ExpectMessage("Could not open file " + path + ": No such file or directory"));
    // The opened copy was the single entry, so dropping it leaves the list empty.
    EXPECT_EQ(Gui::App().GetDocManager()->GetFileHistory()->GetCount(), 0u);
    wxMenuItem* placeholder = Gui::Frame().GetMenuBar()->FindItem(wxID_FILE1);
    ASSERT_NE(placeholder, nullptr);
    // With an empty list, an item with the same id still stands in the menu, so finding it proves
    // nothing; its label tells the placeholder from a real entry.
    EXPECT_EQ(placeholder->GetItemLabel(), "Recent File");
}

// A scan named relative to the folder the viewer started in is listed by its
// whole path, which a later run started elsewhere can still open.
TEST_F(OpenCommandTest, CommandLineScanIsTitledAndListedByItsWholePath) {
    // The working directory belongs to the whole process, so it is noted here and put back once
    // the scan has been opened.
    const wxString started = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(TORNESK_FIXTURE_DIR));
    wxCmdLineParser parser;
    Gui::App().OnInitCmdLine(parser);
    parser.SetCmdLine("./gui-square.pts");
    // Parse returns 0 on success, -1 when help was asked for and a positive number on a syntax
    // error; false keeps it from showing the usage text.
    ASSERT_EQ(parser.Parse(false), 0);
    Gui::App().OnCmdLineParsed(parser);
    // Parsing and opening are separate steps: the file name is handed over first, and the load
    // follows while the fixture folder is still current.
    Gui::App().OpenCommandLineScan();
    ASSERT_TRUE(wxSetWorkingDirectory(started));

    // The expected path has no "./" in it: the relative name must come out as the fixture folder
    // plus gui-square.pts.
    const wxString whole = wxFileName(Gui::Fixture("gui-square.pts")).GetFullPath();
    EXPECT_EQ(Gui::App().GetCommandLineScan(), whole);
    EXPECT_EQ(Gui::Frame().GetTitle(), whole + " - Tornesk");
    wxFileHistory* history = Gui::App().GetDocManager()->GetFileHistory();
    ASSERT_EQ(history->GetCount(), 1u);
    EXPECT_EQ(history->GetHistoryFile(0), whole);
}

// Two files, as a desktop passes them (%F): the second is loaded beside the
// first, as Open Second Point Cloud would.
TEST_F(OpenCommandTest, SecondCommandLineFileIsLoadedBesideTheFirst) {
    wxCmdLineParser parser;
    Gui::App().OnInitCmdLine(parser);
    // The string is split into arguments at blanks, so this works as long as the fixture paths
    // contain none.
    parser.SetCmdLine(Gui::Fixture("gui-square.pts") + " " +
                      Gui::Fixture("alignment-scan-off-origin.pts"));
    ASSERT_EQ(parser.Parse(false), 0);
    Gui::App().OnCmdLineParsed(parser);
    Gui::App().OpenCommandLineScan();

    const CTorneskDoc& doc = Gui::Doc();
    ASSERT_NE(doc.m_pCloud, nullptr);
    // The count stays that of the first scan; the second is not merged into this cloud.
    EXPECT_EQ(doc.m_pCloud->GetCount(), 4);
    EXPECT_TRUE(doc.m_bSecondCloud);
    EXPECT_EQ(Gui::Frame().GetTitle(), Gui::Fixture("gui-square.pts") + " - Tornesk");
}

TEST_F(OpenCommandTest, RecentListHoldsFourEntriesNewestFirst) {
    wxString paths[5];
    for (int i = 0; i < 5; ++i) {
        // Each round needs a file name of its own, because opening a listed file again moves its
        // entry to the top and adds none.
        paths[i] = Gui::ScratchDir() + wxString::Format("/recent%d.pts", i);
        ASSERT_TRUE(wxCopyFile(Gui::Fixture("gui-square.pts"), paths[i]));
        Gui::Open(paths[i]);
    }
    wxFileHistory* history = Gui::App().GetDocManager()->GetFileHistory();
    ASSERT_EQ(history->GetCount(), 4u);
    // Index 0 is the newest. After opening recent0 to recent4, the four places hold 4, 3, 2 and 1,
    // and recent0 has dropped off.
    EXPECT_EQ(history->GetHistoryFile(0), paths[4]);
    EXPECT_EQ(history->GetHistoryFile(3), paths[1]);
    // The menu must keep to the same limit, with no item under the fifth id.
    EXPECT_EQ(Gui::Frame().GetMenuBar()->FindItem(wxID_FILE5), nullptr);
}

}  // namespace
