// Enabled states and check marks as the menus and the toolbar show them, and
// the display toggles that change them.

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "app/MainFrame.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/wx/TorneskView.h"
#include "res/CommandIds.h"
#include "tests/gui/GuiEnvironment.h"
#include "tests/gui/ModalExpectations.h"

namespace {

class CommandStateTest : public ::testing::Test {
  protected:
    // Each test starts from an empty document with no recent files, so a state it finds does not
    // come from a file opened by an earlier test.
    void SetUp() override { Gui::Reset(); }

    // The update handlers run first: IsEnabled() reads the state stored in the menu item, which
    // would otherwise still be that of the last refresh.
    static bool MenuEnabled(int id) {
        Gui::UpdateUi();
        return Gui::Frame().GetMenuBar()->IsEnabled(id);
    }
    // The toolbar stores its own enabled state beside the menu's, so a command shown in both
    // places needs both queries.
    static bool ToolEnabled(int id) {
        Gui::UpdateUi();
        return Gui::Frame().m_wndToolBar->GetToolEnabled(id);
    }
};

TEST_F(CommandStateTest, EnabledStatesOfAnEmptyDocument) {
    struct Case {
        int id;
        bool enabled;
    };
    // ID_EXPORT_VRML is enabled although there is nothing to export: the command itself answers
    // with a message. wxID_FILE1 is disabled because Gui::Reset() has emptied the recent-file
    // list.
    const Case cases[] = {
        {wxID_NEW, true},       {wxID_OPEN, true},           {ID_FILE_OPEN_SECOND, false},
        {wxID_SAVE, false},     {wxID_SAVEAS, false},        {ID_EXPORT_VRML, true},
        {wxID_PRINT, true},     {wxID_PREVIEW, true},        {wxID_PRINT_SETUP, true},
        {wxID_UNDO, false},     {wxID_CUT, false},           {wxID_COPY, false},
        {wxID_PASTE, false},    {ID_EDIT_PREFERENCES, true}, {ID_VIEW_POINTS, true},
        {ID_VIEW_LIGHT0, true}, {wxID_FILE1, false},         {wxID_ABOUT, true},
    };
    for (const Case& c : cases) {
        // The trace adds the command id to a failure, which would otherwise report just true
        // against false.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MenuEnabled(c.id), c.enabled);
    }
    EXPECT_TRUE(ToolEnabled(wxID_NEW));
    EXPECT_FALSE(ToolEnabled(wxID_SAVE));
    EXPECT_FALSE(ToolEnabled(ID_FILE_OPEN_SECOND));
    EXPECT_FALSE(ToolEnabled(ID_VIEW_TRANSFORMATION));
}

TEST_F(CommandStateTest, OpenSecondFollowsTheFirstCloudAndTransformationTheSecond) {
    // An Open whose file is missing loads nothing: still no first cloud.
    const wxString missing = Gui::Fixture("no-such-scan.pts");
    const wxString missingMessage =
        "Could not open file " + missing + ": No such file or directory";
    // The message box opens while the command is still running, so the expectation has to wrap the
    // whole Open.
    wxTEST_DIALOG(Gui::Open(missing), ExpectMessage(missingMessage));
    EXPECT_FALSE(MenuEnabled(ID_FILE_OPEN_SECOND));
    EXPECT_FALSE(ToolEnabled(ID_FILE_OPEN_SECOND));
    EXPECT_FALSE(ToolEnabled(ID_VIEW_TRANSFORMATION));

    Gui::Open(Gui::Fixture("gui-square.pts"));
    // The path is queued before the command, which asks the prompter while it runs; with an empty
    // queue the choice would count as cancelled.
    Gui::Prompter().openPaths.push_back(Gui::Fixture("gui-square.pts"));
    Gui::Command(ID_FILE_OPEN_SECOND);
    EXPECT_TRUE(Gui::Doc().m_bSecondCloud);
    EXPECT_TRUE(ToolEnabled(ID_VIEW_TRANSFORMATION));

    // A failed second load keeps the second cloud shown, now empty.
    Gui::Prompter().openPaths.push_back(missing);
    wxTEST_DIALOG(Gui::Command(ID_FILE_OPEN_SECOND), ExpectMessage(missingMessage));
    EXPECT_TRUE(ToolEnabled(ID_VIEW_TRANSFORMATION));

    // A new first cloud drops the second one.
    Gui::Open(Gui::Fixture("gui-square.pts"));
    EXPECT_FALSE(Gui::Doc().m_bSecondCloud);
    EXPECT_FALSE(ToolEnabled(ID_VIEW_TRANSFORMATION));
    EXPECT_TRUE(ToolEnabled(ID_FILE_OPEN_SECOND));

    Gui::Command(wxID_NEW);
    EXPECT_FALSE(ToolEnabled(ID_FILE_OPEN_SECOND));
}

TEST_F(CommandStateTest, ViewTicksFollowTheFlagsNotTheStartingPicture) {
    struct Case {
        int id;
        bool ticked;
    };
    const Case cases[] = {
        {ID_VIEW_POINTS, true},       {ID_VIEW_EDGES, false},  {ID_VIEW_TRIANGLES, false},
        {ID_VIEW_TEXTURE_MAP, false}, {ID_VIEW_COLOR, false},  {ID_VIEW_VERTEX_NORMALS, false},
        {ID_VIEW_AMBIENT, true},      {ID_VIEW_LIGHT0, false}, {ID_VIEW_LIGHT3, false},
    };
    // One refresh serves the whole table, since the loop reads ticks and sends no command.
    Gui::UpdateUi();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Gui::Frame().GetMenuBar()->IsChecked(c.id), c.ticked);
    }
}

TEST_F(CommandStateTest, EachToggleFlipsItsFlagTickAndResetsThePose) {
    // The table below keeps pointers into this view, so the view must outlive the loop. The
    // toggles are sent to the view in place; no New or Open comes between them.
    CTorneskView& view = Gui::View();
    struct Case {
        int id;
        bool* flag;
    };
    const Case cases[] = {
        {ID_VIEW_POINTS, &view.m_bPoints},       {ID_VIEW_EDGES, &view.m_bEdges},
        {ID_VIEW_TRIANGLES, &view.m_bTriangles}, {ID_VIEW_TEXTURE_MAP, &view.m_bTexture},
        {ID_VIEW_COLOR, &view.m_bColor},         {ID_VIEW_VERTEX_NORMALS, &view.m_bVertexNormals},
        {ID_VIEW_AMBIENT, &view.m_bAmbient},     {ID_VIEW_LIGHT0, &view.m_bLight0},
        {ID_VIEW_LIGHT1, &view.m_bLight1},       {ID_VIEW_LIGHT2, &view.m_bLight2},
        {ID_VIEW_LIGHT3, &view.m_bLight3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The starting value is read, not assumed, because the flags do not start alike: points
        // goes true, false, true, while edges goes false, true, false.
        const bool before = *c.flag;
        // The pose is moved away from rest before each command; otherwise the checks below could
        // pass on values that no reset had touched.
        view.m_relRotation = Vector3(0.0, 30.0, 0.0);
        view.m_globalTranslation = Vector3(1.0, 0.0, 0.0);
        Gui::Command(c.id);
        EXPECT_EQ(*c.flag, !before);
        Gui::UpdateUi();
        EXPECT_EQ(Gui::Frame().GetMenuBar()->IsChecked(c.id), !before);
        EXPECT_EQ(view.m_relRotation.y, 0.0);
        EXPECT_EQ(view.m_globalTranslation.x, 0.0);
        // The resting pose is not the origin: z goes from the 0.0 set above to -2.0.
        EXPECT_EQ(view.m_globalTranslation.z, -2.0);
        // A second press must undo the first, which also hands the next case its flags as they
        // were.
        Gui::Command(c.id);
        EXPECT_EQ(*c.flag, before);
    }
}

}  // namespace
