// The main window as it starts: title, menus, toolbar, status bar, About box,
// and the View commands that show and hide the bars.

#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <iterator>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/ScanDropTarget.h"
#include "app/StringTable.h"
#include "document/wx/TorneskDoc.h"
#include "res/CommandIds.h"
#include "tests/gui/GuiEnvironment.h"
#include "tests/gui/ModalExpectations.h"

namespace {

// The tests share one running main window, so each starts from a reset; a test that changes a
// setting the reset might not cover has to put it back itself.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override { Gui::Reset(); }
};

TEST_F(ShellTest, StartsUntitledWithIdleTextAndFourPanes) {
    EXPECT_EQ(Gui::Frame().GetTitle(), "Untitled - Tornesk");
    wxStatusBar* status = Gui::Frame().GetStatusBar();
    ASSERT_NE(status, nullptr);
    // Four is the count without a second cloud; the alignment pane comes on top of these.
    EXPECT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(status->GetStatusText(0), "Ready");
}

// The message pane has room for the long prompts, also beside the alignment
// pane of a second cloud, which gets room for its whole text. Without a
// second cloud there is no alignment pane at all: one of no width makes GTK's
// drawing fail.
TEST_F(ShellTest, PanesMakeRoomForWhatTheyShow) {
    wxStatusBar* status = Gui::Frame().GetStatusBar();
    // Idle processing runs before the measurement so that layout work still waiting is done;
    // otherwise the width could be that of the previous state.
    const auto paneWidth = [status](int pane) {
        wxTheApp->ProcessIdle();
        wxRect rect;
        status->GetFieldRect(pane, rect);
        return rect.width;
    };
    // Text is measured with the status bar's own font and the pane must be strictly wider. The
    // check is a lambda because it runs twice, before and after the alignment pane takes its share
    // of the bar.
    const auto expectRoomForPrompts = [&] {
        for (const int id : {ID_EXPORT_RHINO_TRIANGLES, ID_APP_EXIT, ID_VIEW_TRANSFORMATION}) {
            SCOPED_TRACE(id);
            EXPECT_GT(paneWidth(CMainFrame::kMessagePane),
                      status->GetTextExtent(StringTable::Prompt(id)).x);
        }
    };
    expectRoomForPrompts();
    EXPECT_EQ(status->GetFieldsCount(), 4);

    Gui::Open(Gui::Fixture("gui-square.pts"));
    // The same file serves as both scans; what matters here is that a second cloud is present, not
    // how it differs.
    Gui::Prompter().openPaths.push_back(Gui::Fixture("gui-square.pts"));
    Gui::Command(ID_FILE_OPEN_SECOND);
    // The width is taken before the text is read, since paneWidth also runs the idle work.
    const int alignmentWidth = paneWidth(CMainFrame::kAlignmentPane);
    const wxString alignment = status->GetStatusText(CMainFrame::kAlignmentPane);
    // An empty text has no width, so the comparison below would pass without showing anything.
    ASSERT_FALSE(alignment.empty());
    EXPECT_GT(alignmentWidth, status->GetTextExtent(alignment).x);
    expectRoomForPrompts();

    Gui::Reset();
    wxTheApp->ProcessIdle();
    // status was fetched at the start and is still used here, so the bar must be changed in place:
    // the pane goes away, the window stays.
    EXPECT_EQ(status->GetFieldsCount(), 4);
}

TEST_F(ShellTest, MenuItemsCarryTheirTextsAndPrompts) {
    // label is the raw text of the item: "&" marks the mnemonic letter and whatever follows the
    // tab is the shortcut key. A change to either one fails the comparison.
    struct Case {
        int id;
        const char* label;
        const char* help;
    };
    const Case cases[] = {
        {wxID_NEW, "&New\tCtrl+N", "Create a new document"},
        {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing document"},
        {ID_FILE_OPEN_SECOND, "Open &2nd Pointcloud\tCtrl-2",
         "Open Second Point Cloud for comparison with this one"},
        {wxID_SAVEAS, "Save &As...", "Save the active document with a new name"},
        {ID_EXPORT_RAW_TRIANGLES, "Raw Triangles", "Export all triangles in RAW format"},
        {ID_EXPORT_RHINO_POINTS, "Points",
         "Export data to points that can be loaded into Rhinoceros software"},
        {ID_EXPORT_VRML, "VRML 2.0", "Export all data to VRML 2.0"},
        {ID_EXPORT_OBJ, "Wavefront OBJ", "Export the scan as Wavefront OBJ with its texture"},
        {wxID_PREVIEW, "Print Pre&view", "Display full pages"},
        {wxID_FILE1, "Recent File", "Open this document"},
        {ID_APP_EXIT, "E&xit", "Quit the application; prompts to save documents"},
        {wxID_UNDO, "&Undo\tCtrl+Z", "Undo the last action"},
        {ID_EDIT_PREFERENCES, "Preferences...", "Edit Preferences"},
        {ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar"},
        {ID_VIEW_LIGHT2, "Light 2", ""},
        {ID_VIEW_VERTEX_NORMALS, "Vertex Normals", "Toggles vertex and surface normals"},
        {ID_VIEW_TEXTURE_MAP, "Texture Map", "View Texture Map associated with model"},
        {wxID_ABOUT, "&About Tornesk...",
         "Display program information, version number and copyright"},
        // The viewer's own additions.
        {ID_FILE_SAVE_PICTURE, "Save P&icture...", "Save the view as a PNG picture"},
        {ID_EDIT_REDO, "&Redo\tCtrl+Y", "Redo the previously undone action"},
        {ID_VIEW_FIT, "&Fit", "Frame the whole scan, whatever its size (key F)"},
        {ID_VIEW_CAMERA_PICTURE, "Camera &Picture",
         "Show the camera picture; a click on it picks the point seen there"},
    };
    wxMenuBar* bar = Gui::Frame().GetMenuBar();
    // This stops the test on a wrong count, so that the lookup of menu 3 below stays in range.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(3), "&Help");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The search by id also goes into submenus, so a case need not say where its item stands.
        wxMenuItem* item = bar->FindItem(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabel(), c.label);
        EXPECT_EQ(item->GetHelp(), c.help);
    }
}

TEST_F(ShellTest, RecentFilesStandBetweenPrintSetupAndExit) {
    wxMenu* file = Gui::Frame().GetMenuBar()->GetMenu(0);
    size_t setup = 0;
    size_t recent = 0;
    size_t exit = 0;
    // FindChildItem looks at the direct items of the File menu, not into submenus, and writes the
    // position it found into its second argument.
    ASSERT_NE(file->FindChildItem(wxID_PRINT_SETUP, &setup), nullptr);
    ASSERT_NE(file->FindChildItem(wxID_FILE1, &recent), nullptr);
    ASSERT_NE(file->FindChildItem(ID_APP_EXIT, &exit), nullptr);
    // A step of 2 leaves room for exactly one item in between. With the setup item at position 9,
    // the recent entry would be at 11 and Exit at 13; this counts on an empty list, where the
    // placeholder is the one item shown.
    EXPECT_EQ(recent, setup + 2);
    EXPECT_EQ(exit, recent + 2);
}

// The seven items of old, then Fit after a separator of its own.
TEST_F(ShellTest, ToolbarHasSevenItemsAndFitWithTooltipsAndPrompts) {
    wxToolBar* bar = Gui::Frame().m_wndToolBar;
    // Separators count as tools in the bar, so they are listed too: six buttons and three
    // separators make nine positions.
    const int order[] = {wxID_NEW,
                         wxID_SAVE,
                         wxID_SEPARATOR,
                         wxID_OPEN,
                         ID_FILE_OPEN_SECOND,
                         wxID_SEPARATOR,
                         ID_VIEW_TRANSFORMATION,
                         wxID_SEPARATOR,
                         ID_VIEW_FIT};
    // The count is asserted first so that each GetToolByPos call in the loop is given a position
    // that exists.
    ASSERT_EQ(bar->GetToolsCount(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        // Separators are compared by kind alone; the id is checked for buttons.
        EXPECT_EQ(tool->IsSeparator(), order[i] == wxID_SEPARATOR) << i;
        if (!tool->IsSeparator()) {
            EXPECT_EQ(tool->GetId(), order[i]) << i;
        }
    }
    EXPECT_EQ(bar->GetToolShortHelp(ID_FILE_OPEN_SECOND), "Open Second Pointcloud");
    EXPECT_EQ(bar->GetToolShortHelp(wxID_SAVE), "Save");
    EXPECT_EQ(bar->GetToolLongHelp(ID_VIEW_TRANSFORMATION),
              "View the transformation between the first and second pointclouds");
    // This button shows the same sentence as tooltip and as status prompt, unlike Open Second,
    // whose tooltip is a short name.
    EXPECT_EQ(bar->GetToolShortHelp(ID_VIEW_TRANSFORMATION),
              "View the transformation between the first and second pointclouds");
    EXPECT_EQ(bar->GetToolShortHelp(ID_VIEW_FIT), "Fit");
}

TEST_F(ShellTest, ViewCommandsHideAndShowTheBarsWithTheirTicks) {
    struct Case {
        int id;
        // The window itself is checked along with the menu tick, because the two could drift
        // apart.
        wxWindow* bar;
    };
    const Case cases[] = {{ID_VIEW_TOOLBAR, Gui::Frame().m_wndToolBar},
                          {ID_VIEW_STATUS_BAR, Gui::Frame().m_wndStatusBar}};
    wxMenuBar* menu = Gui::Frame().GetMenuBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Ticks are set by the update handlers, so these run before each look at the menu.
        Gui::UpdateUi();
        EXPECT_TRUE(menu->IsChecked(c.id));
        Gui::Command(c.id);
        Gui::UpdateUi();
        EXPECT_FALSE(c.bar->IsShown());
        EXPECT_FALSE(menu->IsChecked(c.id));
        // The second toggle is part of the check and also leaves the bar visible for the tests
        // that follow.
        Gui::Command(c.id);
        Gui::UpdateUi();
        EXPECT_TRUE(c.bar->IsShown());
        EXPECT_TRUE(menu->IsChecked(c.id));
    }
}

TEST_F(ShellTest, AboutShowsTheAboutBox) {
    // The lambda inspects the dialog while it is up, and the id it returns stands for the button
    // that closes it.
    wxTEST_DIALOG(Gui::Command(wxID_ABOUT), ExpectDialog<CAboutDlg>([](CAboutDlg* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), "About Tornesk");
                      EXPECT_NE(dialog->FindWindowByLabel("Tornesk Version 1.0"), nullptr);
                      return wxID_OK;
                  }));
}

// Every menu key is the one its label shows; the toolkit adds no stock key of
// its own (as GTK would give Exit Ctrl+Q).
void ExpectOnlyShownKeys(wxMenu* menu) {
    // Submenus are followed by recursion, so nested entries such as the export formats are covered
    // too. A label with a tab shows its key and is passed over; separators have no key.
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->GetSubMenu()) {
            ExpectOnlyShownKeys(item->GetSubMenu());
        } else if (!item->IsSeparator() && !item->GetItemLabel().Contains("\t")) {
            // GetAccel hands over a new object that the caller must delete, or null when the item
            // has no key.
            wxAcceleratorEntry* key = item->GetAccel();
            // The streamed message is evaluated just when the check fails, which means key is not
            // null, so calling ToString on it there is sound.
            EXPECT_EQ(key, nullptr) << item->GetItemLabel() << " has " << key->ToString();
            delete key;
        }
    }
}

TEST_F(ShellTest, MenusHaveNoKeysBeyondTheShownOnes) {
    wxMenuBar* bar = Gui::Frame().GetMenuBar();
    // The walk starts once per top menu, because the menu bar is not itself a wxMenu.
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        ExpectOnlyShownKeys(bar->GetMenu(i));
    }
}

TEST_F(ShellTest, CtrlTwoIsTheKeyOfOpenSecond) {
    wxMenuItem* item = Gui::Frame().GetMenuBar()->FindItem(ID_FILE_OPEN_SECOND);
    ASSERT_NE(item, nullptr);
    wxAcceleratorEntry* key = item->GetAccel();
    ASSERT_NE(key, nullptr);
    // "Ctrl-2" in the label must be read as the Ctrl flag plus the character 2; a dash works like
    // a plus sign there.
    EXPECT_EQ(key->GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(key->GetKeyCode(), '2');
    delete key;
}

TEST_F(ShellTest, DroppedPointFileOpens) {
    wxArrayString dropped;
    // The text file comes first so that taking simply the first dropped name would fail.
    dropped.Add("/tmp/notes.txt");
    dropped.Add(Gui::Fixture("gui-square.pts"));
    ASSERT_NE(Gui::Frame().GetDropTarget(), nullptr);
    // GetDropTarget returns the general base type, and the cast is unchecked: it relies on the
    // frame's target being one for files.
    auto* target = static_cast<wxFileDropTarget*>(Gui::Frame().GetDropTarget());
    EXPECT_TRUE(target->OnDropFiles(10, 10, dropped));
    // The document is looked at after the event queue has been pumped, which gives an open that
    // was put off during the drop time to run.
    Gui::Pump();
    ASSERT_NE(Gui::Doc().m_pCloud, nullptr);
    EXPECT_EQ(Gui::Doc().m_pCloud->GetCount(), 4);

    wxArrayString others;
    others.Add("/tmp/notes.txt");
    // False tells the drag source that nothing was taken, as no name in the list is a point file.
    EXPECT_FALSE(target->OnDropFiles(10, 10, others));
}

TEST(ScanDropTargetTest, FirstPointFileInAnyCaseIsChosen) {
    struct Case {
        std::vector<const char*> files;
        const char* chosen;
    };
    // These are bare names with no files behind them, so the choice rests on the name alone.
    // Position beats type: mesh.PLY wins over the later b.pts. The last extension counts, so
    // scan.pts.bak is no point file, and an empty list gives an empty string.
    const Case cases[] = {
        {{"a.txt", "b.pts", "c.pts"}, "b.pts"},
        {{"SCAN.PTS"}, "SCAN.PTS"},
        {{"scan.pts.bak", "image.ppm"}, ""},
        {{"image.png", "mesh.PLY", "b.pts"}, "mesh.PLY"},
        {{"scan.ply.bak"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        wxArrayString files;
        for (const char* file : c.files) {
            files.Add(file);
        }
        EXPECT_EQ(ScanDropTarget::FindPointFile(files), c.chosen);
    }
}

}  // namespace
