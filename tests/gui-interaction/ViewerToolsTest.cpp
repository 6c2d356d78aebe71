// Framing, wheel zoom, point size, Undo and Redo, picking, the camera picture
// and Save Picture, driven through the X server as a user would.

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>

#include "app/MainFrame.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/PickedPointText.h"
#include "interaction/PointPicking.h"
#include "interaction/ViewFraming.h"
#include "interaction/wx/CameraPictureFrame.h"
#include "interaction/wx/PreferencesDlg.h"
#include "interaction/wx/TorneskView.h"
#include "render/wx/TorneskCanvas.h"
#include "res/CommandIds.h"
#include "tests/gui-interaction/InteractionGui.h"
#include "tests/gui/GuiEnvironment.h"
#include "tests/gui/ModalExpectations.h"

using InteractionGui::OnScreen;
using InteractionGui::OpenScan;
using InteractionGui::Settle;

namespace {

// Works the viewer's tools with simulated mouse, wheel and keys or with menu commands, then checks
// the view's fields, the status bar and pixels read back from the drawing. Input sent through X
// arrives later, so the helpers and tests call Settle before they look at the result. Frame, view
// and document are shared by all tests through Gui; each test begins with a reset, and state that
// outlives it has to be put back. WherePointIs links the two sides by turning a point's index into
// the place where the mouse must go.
class ViewerToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Gui::Reset();
        Settle();
    }
    // The point size outlives File > New; the other tests draw at 1.
    void TearDown() override { Gui::View().SetPointSize(1); }

    void Type(int key, int modifiers = 0) { InteractionGui::TypeOnView(sim, key, modifiers); }

    // The wheel's notches are X buttons 4 (away from the user) and 5.
    static void Wheel(int button, int notches) {
        // wxUIActionSimulator has no call for the wheel, so xdotool clicks the wheel's buttons.
        // The clicks go to whatever lies under the pointer, so the caller must first move it over
        // the canvas.
        const std::string command =
            "xdotool click --repeat " + std::to_string(notches) + " " + std::to_string(button);
        // Also fails when xdotool cannot be run. The assertion only leaves this helper; the
        // calling test carries on.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        Settle();
    }

    // Where point index of the first cloud is drawn, in canvas coordinates.
    static wxPoint WherePointIs(int index) {
        // The projection uses the view's present pose and size, so a position has to be asked for
        // again after either changes.
        const wxSize size = Gui::View().GetCanvas()->GetClientSize();
        const ScreenPoint at = ProjectFirstCloudPoint(
            Gui::View(), *Gui::Doc().m_pCloud->GetPoint(index), size.x, size.y);
        EXPECT_TRUE(at.visible);
        return wxPoint(int(at.x), int(at.y));
    }

    // What the toolbar's button for id sends when clicked (the GTK toolbar
    // cannot tell where its buttons are), from the toolbar.
    static void ClickTool(int id) {
        wxToolBar* bar = Gui::Frame().m_wndToolBar;
        // An assertion in this helper ends the helper and not the test; it keeps a missing button
        // from passing as a click.
        ASSERT_NE(bar->FindById(id), nullptr);
        wxCommandEvent click(wxEVT_TOOL, id);
        click.SetEventObject(bar);
        // A command event travels up from the toolbar to its parents, so the frame handles it as
        // it would a real click.
        bar->ProcessWindowEvent(click);
        Settle();
    }

    static bool Enabled(int id) {
        Gui::UpdateUi();
        return Gui::Frame().GetMenuBar()->IsEnabled(id);
    }

    wxUIActionSimulator sim;
};

}  // namespace

TEST_F(ViewerToolsTest, AScanTheStartingPoseShowsOpensAsAlwaysAnyOtherOpensFitted) {
    OpenScan("gui-square.pts");
    CTorneskView& view = Gui::View();
    // Exactly 1: a scan that the starting pose shows whole must not be rescaled at all, not even
    // slightly.
    EXPECT_EQ(view.m_frameScale, 1.0);
    EXPECT_VECTOR_EQ(view.m_globalTranslation, 0.0, 0.0, -2.0);
    EXPECT_VECTOR_EQ(view.m_globalRotation, 0.0, 180.0, 180.0);

    // The same square in millimetres: the eye would sit far inside it.
    OpenScan("gui-square-mm.pts");
    EXPECT_GT(view.m_frameScale, 100.0);
    const wxSize size = view.GetDrawingSize();
    // One side is made a double before dividing, since an integer division would cut the aspect
    // ratio to a whole number.
    EXPECT_TRUE(ViewShowsSceneWhole(view, Gui::Doc(), double(size.x) / size.y));
    EXPECT_GT(CountLitPixels(view.ReadBackPicture()), 0);
    const ViewState fitted = view;

    // A drag moves it by as many screen pixels as it would the square in
    // metres: the step is 0.002 times the frame scale.
    InteractionGui::Drag(sim, wxMOUSE_BTN_RIGHT, 0, wxPoint(100, 100), wxPoint(130, 100));
    // Moving 30 pixels to the right gives -30 * 0.002 = -0.06 at scale 1, multiplied here by the
    // frame scale. The tolerance is multiplied too, because the coordinates themselves are that
    // much larger.
    EXPECT_NEAR(view.m_globalTranslation.x - fitted.m_globalTranslation.x,
                -30 * 0.002 * fitted.m_frameScale, 1e-9 * fitted.m_frameScale);
    // F frames it again; so do View > Fit and the toolbar button.
    Type('F');
    EXPECT_VECTOR_EQ(view.m_globalTranslation, fitted.m_globalTranslation.x,
                     fitted.m_globalTranslation.y, fitted.m_globalTranslation.z);
    // The view is pushed away again before each way of fitting; otherwise the later checks would
    // pass even if the command did nothing.
    view.m_globalTranslation.x += 500.0;
    Gui::Command(ID_VIEW_FIT);
    EXPECT_DOUBLE_EQ(view.m_globalTranslation.x, fitted.m_globalTranslation.x);
    view.m_globalTranslation.x += 500.0;
    ClickTool(ID_VIEW_FIT);
    EXPECT_DOUBLE_EQ(view.m_globalTranslation.x, fitted.m_globalTranslation.x);
}

TEST_F(ViewerToolsTest, TheWheelZoomsTowardsTheMiddleInStepsOfTheDistance) {
    OpenScan("gui-square.pts");
    CTorneskView& view = Gui::View();
    const wxSize size = view.GetCanvas()->GetClientSize();
    // The pointer is put over the canvas because the wheel acts on the window beneath it.
    sim.MouseMove(OnScreen(size.x / 3, size.y / 3));
    Settle();
    Wheel(4, 2);
    // Each notch away from the user multiplies by 0.9: two give 0.9 * 0.9 = 0.81, and the distance
    // follows as 2 * 0.81 = 1.62.
    EXPECT_NEAR(view.m_frameScale, 0.81, 1e-12);
    EXPECT_NEAR(view.m_globalTranslation.z, -1.62, 1e-12);
    EXPECT_VECTOR_EQ(view.m_globalRotation, 0.0, 180.0, 180.0);
    Wheel(5, 2);
    // Two notches back undo the two factors, but only to within rounding, hence the tolerance.
    EXPECT_NEAR(view.m_frameScale, 1.0, 1e-12);
    EXPECT_NEAR(view.m_globalTranslation.z, -2.0, 1e-12);
}

TEST_F(ViewerToolsTest, PointSizeStepsWithPlusAndMinusAndIsKept) {
    OpenScan("gui-square.pts");
    CTorneskView& view = Gui::View();
    // Counted at size 1, as the measure for the enlarged points below.
    const int smallest = CountLitPixels(view.ReadBackPicture());
    Type('+');
    Type(WXK_NUMPAD_ADD);
    // From 1, the main key and the keypad key each add one.
    EXPECT_EQ(view.m_pointSize, 3);
    Type(WXK_NUMPAD_SUBTRACT);
    EXPECT_EQ(view.m_pointSize, 2);
    // Twelve steps from 2 would lead to 14; the size has to stop at 10.
    for (int i = 0; i < 12; ++i) {
        Type('+');
    }
    EXPECT_EQ(view.m_pointSize, 10);
    // The default of 0 is below the smallest size, so a setting that was never written cannot pass
    // for a stored one.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("View/PointSize", 0), 10);
    // A point of 10 by 10 pixels covers about 100 times the area of a single one; asking for half
    // of that leaves room for points that overlap.
    EXPECT_GT(CountLitPixels(view.ReadBackPicture()), 50 * smallest);
    Type('-');
    EXPECT_EQ(view.m_pointSize, 9);

    const auto user = [](CPreferencesDlg* dialog) {
        dialog->TransferDataToWindow();
        auto* slider =
            dynamic_cast<wxSlider*>(dialog->FindWindow(CPreferencesDlg::IDC_SLIDER_POINT_SIZE));
        EXPECT_NE(slider, nullptr);
        if (!slider) {
            return wxID_CANCEL;
        }
        // The dialog starts from the size the keys left, and the 4 set here goes to the same field
        // and the same stored setting.
        EXPECT_EQ(slider->GetValue(), 9);
        slider->SetValue(4);
        return dialog->TransferDataFromWindow() ? wxID_OK : wxID_NONE;
    };
    wxTEST_DIALOG(Gui::Command(ID_EDIT_PREFERENCES), ExpectDialog<CPreferencesDlg>(user));
    EXPECT_EQ(view.m_pointSize, 4);
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("View/PointSize", 0), 4);
}

// One stray click on a light threw away the alignment; now Ctrl+Z brings
// both back, and Ctrl+Y makes the click again.
TEST_F(ViewerToolsTest, UndoTakesBackAStrayToggleWithTheAlignmentItReset) {
    OpenScan("gui-square.pts", "gui-square.pts");
    CTorneskView& view = Gui::View();
    // Opening the two scans has not itself left anything to undo.
    EXPECT_FALSE(Enabled(wxID_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    InteractionGui::Drag(sim, wxMOUSE_BTN_LEFT, wxMOD_CONTROL, wxPoint(100, 100), wxPoint(130, 80));
    // The drag gives dx = -30 and dy = 20; with Ctrl they turn the first cloud, dy about x and dx
    // about y.
    EXPECT_VECTOR_EQ(view.m_relRotation, 20.0, -30.0, 0.0);
    Gui::Command(ID_VIEW_AMBIENT);
    EXPECT_FALSE(view.m_bAmbient);
    // The toggle rebuilds the scene and so resets the alignment. Light and alignment change in one
    // step, which is why one Undo below must return both.
    EXPECT_VECTOR_EQ(view.m_relRotation, 0.0, 0.0, 0.0);
    EXPECT_TRUE(Enabled(wxID_UNDO));

    Type('Z', wxMOD_CONTROL);
    EXPECT_TRUE(view.m_bAmbient);
    EXPECT_VECTOR_EQ(view.m_relRotation, 20.0, -30.0, 0.0);
    // The scene the Undo's rebuild made is drawn.
    EXPECT_GT(CountLitPixels(view.ReadBackPicture()), 0);
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    Type('Y', wxMOD_CONTROL);
    EXPECT_FALSE(view.m_bAmbient);
    EXPECT_VECTOR_EQ(view.m_relRotation, 0.0, 0.0, 0.0);
    // The drag was one step of its own.
    Type('Z', wxMOD_CONTROL);
    // The first Undo takes back the redone toggle and this one the drag, after which nothing is
    // left.
    Type('Z', wxMOD_CONTROL);
    EXPECT_TRUE(view.m_bAmbient);
    EXPECT_VECTOR_EQ(view.m_relRotation, 0.0, 0.0, 0.0);
    EXPECT_FALSE(Enabled(wxID_UNDO));
}

TEST_F(ViewerToolsTest, KeysInARowAreOneStepAndSoIsEachDragAndFit) {
    OpenScan("gui-square.pts");
    CTorneskView& view = Gui::View();
    // Three steps of 0.002 add up to 0.006, yet they must be undone together.
    for (int i = 0; i < 3; ++i) {
        Type(WXK_PAGEUP);
    }
    InteractionGui::Drag(sim, wxMOUSE_BTN_LEFT, 0, wxPoint(100, 100), wxPoint(110, 100));
    Type(WXK_LEFT);
    // The keypad's Left counts as the same key, so it joins the step begun by the plain Left and
    // the turn reaches -2.
    Type(WXK_NUMPAD_LEFT);
    Gui::Command(ID_VIEW_FIT);
    EXPECT_VECTOR_EQ(view.m_relRotation, -2.0, 0.0, 0.0);

    Gui::Command(wxID_UNDO);  // the Fit
    Gui::Command(wxID_UNDO);  // both Lefts
    EXPECT_VECTOR_EQ(view.m_relRotation, 0.0, 0.0, 0.0);
    // Still 170: the drag's 10 pixels took 180 down by 10, and undoing the keys after it must not
    // touch that.
    EXPECT_DOUBLE_EQ(view.m_globalRotation.y, 170.0);
    Gui::Command(wxID_UNDO);  // the drag
    EXPECT_DOUBLE_EQ(view.m_globalRotation.y, 180.0);
    EXPECT_DOUBLE_EQ(view.m_relTranslation.x, 0.006);
    Gui::Command(wxID_UNDO);  // the three Page Ups
    EXPECT_DOUBLE_EQ(view.m_relTranslation.x, 0.0);
    EXPECT_FALSE(Enabled(wxID_UNDO));
    // A new scan starts without history.
    Gui::Command(ID_EDIT_REDO);
    EXPECT_TRUE(Enabled(wxID_UNDO));
    // One of the four steps has been redone and three have not, so both Undo and Redo hold
    // something for this Open to clear.
    OpenScan("gui-square.pts");
    EXPECT_FALSE(Enabled(wxID_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
}

TEST_F(ViewerToolsTest, ADoubleClickPicksTheNearestPointAndMovesNothing) {
    OpenScan("gui-picture.pts");
    CTorneskView& view = Gui::View();
    const ViewState before = view;
    const wxPoint at = WherePointIs(2);
    // Two pixels right and one up of the point: close enough to pick it, but not on it, so the
    // nearest point really has to be searched for.
    sim.MouseMove(OnScreen(at.x + 2, at.y - 1));
    Settle();
    sim.MouseDblClick();
    Settle();
    // Points are counted from 0, so this is the third one.
    EXPECT_EQ(view.GetPickedPoint(), 2);
    EXPECT_TRUE(view.m_bPickMarked);
    EXPECT_EQ(Gui::Frame().GetStatusBar()->GetStatusText(0),
              "Point 2: x 0.4 y 0.4 z 0  colour 0 0 255  camera row 4 column 6");
    // A double click also presses the left button, which otherwise starts a turn; the pose must
    // come through unchanged.
    EXPECT_VECTOR_EQ(view.m_globalRotation, before.m_globalRotation.x, before.m_globalRotation.y,
                     before.m_globalRotation.z);
    EXPECT_VECTOR_EQ(view.m_globalTranslation, before.m_globalTranslation.x,
                     before.m_globalTranslation.y, before.m_globalTranslation.z);
    // The mark: yellow where the point is.
    const wxImage picture = view.ReadBackPicture();
    // Mouse positions are in logical units and the picture in drawing pixels. At a scale factor of
    // 2, position (100, 50) is pixel (200, 100).
    const double scale = view.GetCanvas()->GetContentScaleFactor();
    const wxPoint pixel(int(at.x * scale), int(at.y * scale));
    // The point's own colour is blue (0, 0, 255), so yellow here can only come from the mark.
    EXPECT_EQ(picture.GetRed(pixel.x, pixel.y), 255);
    EXPECT_EQ(picture.GetGreen(pixel.x, pixel.y), 255);
    EXPECT_EQ(picture.GetBlue(pixel.x, pixel.y), 0);

    // Far from every point: the pick stays.
    sim.MouseMove(OnScreen(5, 5));
    Settle();
    sim.MouseDblClick();
    Settle();
    EXPECT_EQ(view.GetPickedPoint(), 2);
    // Nothing of the first cloud drawn, nothing to pick.
    Gui::Command(ID_VIEW_POINTS);
    // The pick is cleared first, so that a 2 found afterwards could only have come from the double
    // click.
    view.PickPoint(-1);
    sim.MouseMove(OnScreen(at.x, at.y));
    Settle();
    sim.MouseDblClick();
    Settle();
    EXPECT_EQ(view.GetPickedPoint(), -1);
    Gui::Command(ID_VIEW_POINTS);
    // Picked again so that the next Open has something to drop.
    view.PickPoint(2);
    // The next Open drops it.
    OpenScan("gui-picture.pts");
    EXPECT_EQ(view.GetPickedPoint(), -1);
    EXPECT_FALSE(view.m_bPickMarked);
}

TEST_F(ViewerToolsTest, TheCameraPictureMarksThePickAndAClickOnItPicks) {
    EXPECT_FALSE(Enabled(ID_VIEW_CAMERA_PICTURE));
    OpenScan("gui-picture.pts");
    CTorneskView& view = Gui::View();
    // Picked before the window exists, so the mark has to be set when the window opens and not
    // just when a pick changes.
    view.PickPoint(2);
    ASSERT_TRUE(Enabled(ID_VIEW_CAMERA_PICTURE));
    Gui::Command(ID_VIEW_CAMERA_PICTURE);
    CCameraPictureFrame* picture = view.GetCameraPicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->HasPicture());
    EXPECT_TRUE(picture->IsMarked());
    wxStopWatch clock;
    // The window manager maps the window in its own time, and a click before that would land on
    // whatever is there. The loop gives up after 10 seconds, and the assertion after it reports
    // which way it ended.
    while (!picture->GetPicturePane()->IsShownOnScreen() && clock.Time() < 10000) {
        Settle();
    }
    ASSERT_TRUE(picture->GetPicturePane()->IsShownOnScreen());
    Settle();
    // Next to the camera pixel (1, 1) of point 0.
    sim.MouseMove(picture->GetPicturePane()->ClientToScreen(wxPoint(2, 1)));
    Settle();
    sim.MouseClick();
    Settle();
    // Point 2 was picked before, so the change to 0 shows that the click was taken.
    EXPECT_EQ(view.GetPickedPoint(), 0);
    EXPECT_TRUE(view.m_bPickMarked);
    EXPECT_TRUE(Gui::Frame().GetStatusBar()->GetStatusText(0).EndsWith("camera row 1 column 1"));

    picture->Close();
    Settle();
    // The frame is still used after Close, so closing must hide it and not destroy it.
    EXPECT_FALSE(picture->IsShown());
    Gui::UpdateUi();
    // The menu's check mark has to follow the window even when it was closed from the window
    // itself.
    EXPECT_FALSE(Gui::Frame().GetMenuBar()->IsChecked(ID_VIEW_CAMERA_PICTURE));
}

TEST_F(ViewerToolsTest, SavePictureWritesTheViewAsPng) {
    OpenScan("gui-square.pts");
    const wxString path = Gui::ScratchDir() + "/view.png";
    Gui::Prompter().savePaths.push_back(path);
    Gui::Command(ID_FILE_SAVE_PICTURE);
    EXPECT_EQ(Gui::Prompter().lastChoice.defaultExtension, "png");
    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(path, wxBITMAP_TYPE_PNG));
    const wxImage shown = Gui::View().ReadBackPicture();
    // Fatal if unequal, because the comparison below reads as many bytes from the saved picture as
    // the shown one has.
    ASSERT_EQ(saved.GetSize(), shown.GetSize());
    EXPECT_EQ(saved.GetSize(), Gui::View().GetDrawingSize());
    // wxImage holds three bytes per pixel, and PNG loses nothing, so the two buffers must match
    // byte for byte.
    EXPECT_TRUE(std::equal(shown.GetData(),
                           shown.GetData() + shown.GetWidth() * shown.GetHeight() * 3,
                           saved.GetData()));

    // The folder is missing, so the file cannot be opened and the command has to say so.
    const wxString unwritable = Gui::ScratchDir() + "/no-such-folder/view.png";
    Gui::Prompter().savePaths.push_back(unwritable);
    wxTEST_DIALOG(
        Gui::Command(ID_FILE_SAVE_PICTURE),
        ExpectMessage("Could not open file " + unwritable + ": No such file or directory"));
}
