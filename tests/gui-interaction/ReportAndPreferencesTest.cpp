// The transformation report, the Preferences dialog and what resets the
// transforms, through the real frame and view.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "interaction/wx/PreferencesDlg.h"
#include "interaction/wx/TorneskView.h"
#include "res/CommandIds.h"
#include "tests/gui-interaction/InteractionGui.h"
#include "tests/gui/GuiEnvironment.h"
#include "tests/gui/ModalExpectations.h"

using InteractionGui::OpenScan;
using InteractionGui::Settle;

namespace {

// The report box: its exact text, the caption, the information icon.
class ExpectReport : public wxExpectModalBase<wxMessageDialog, ExpectReport> {
  public:
    explicit ExpectReport(std::string text) : m_text(std::move(text)) {}

  protected:
    // The checks are EXPECTs and the answer is OK whatever they find, so a wrong text fails the
    // test but still lets the command run to its end.
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetMessage().utf8_string(), m_text);
        EXPECT_EQ(dialog->GetTitle().utf8_string(), "Tornesk");
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxICON_INFORMATION);
        return wxID_OK;
    }

  private:
    std::string m_text;
};

// Null both when no window has the id and when that window is not a slider, so callers check
// before use.
wxSlider* Slider(CPreferencesDlg* dialog, int id) {
    return dynamic_cast<wxSlider*>(dialog->FindWindow(id));
}

// The order matters: entry i belongs to shown[i] and set[i] in RunPreferences and to component i
// of the background, and the layout test expects the rows from top to bottom in this order.
constexpr int kSliderIds[] = {CPreferencesDlg::IDC_SLIDER_RED, CPreferencesDlg::IDC_SLIDER_GREEN,
                              CPreferencesDlg::IDC_SLIDER_BLUE, CPreferencesDlg::IDC_SLIDER_ALPHA};

// Opens the Preferences dialog as a user would: it shows the sliders where
// the background puts them (checked against shown), the user moves them to
// set (negative: leave alone) and presses OK, or Cancel when set is empty.
void RunPreferences(std::vector<int> shown, std::vector<int> set, bool confirm) {
    const auto user = [&](CPreferencesDlg* dialog) {
        dialog->TransferDataToWindow();  // as opening the dialog does
        for (int i = 0; i < 4; ++i) {
            wxSlider* slider = Slider(dialog, kSliderIds[i]);
            EXPECT_NE(slider, nullptr);
            // ASSERT_NE cannot be used in a function that returns a value, so the null case is
            // caught by hand and the dialog cancelled.
            if (!slider) {
                return wxID_CANCEL;
            }
            EXPECT_EQ(slider->GetValue(), shown[i]) << "slider " << i;
            if (set[i] >= 0) {
                slider->SetValue(set[i]);
            }
        }
        // Cancel leaves before TransferDataFromWindow, so the moved sliders are never read back.
        if (!confirm) {
            return wxID_CANCEL;
        }
        return dialog->TransferDataFromWindow() ? wxID_OK : wxID_NONE;  // as OK does
    };
    wxTEST_DIALOG(Gui::Command(ID_EDIT_PREFERENCES), ExpectDialog<CPreferencesDlg>(user));
}

// Writes the view's array directly, without the dialog and without a rebuild. Components run from
// 0 to 1 while the sliders run from 0 to 100, so 0.5 shows as position 50.
void SetBackground(double r, double g, double b, double a) {
    double* color = Gui::View().m_backgroundColor;
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

// The view is shared by all tests, so the background is set to zero both before and after each
// one; the first RunPreferences of a test counts on finding all four sliders at 0.
class ReportAndPreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Gui::Reset();
        SetBackground(0, 0, 0, 0);
        Settle();
    }
    void TearDown() override { SetBackground(0, 0, 0, 0); }

    // Sets the fields directly, so no Undo step or drag is involved. The same numbers reappear in
    // the expected report and pane texts; the -3 shows that the sign is printed too.
    static void MoveFirstCloud() {
        CTorneskView& view = Gui::View();
        view.m_relTranslation = Vector3(0.002, 0, 0);
        view.m_relRotation = Vector3(1, -3, 0);
    }
};

}  // namespace

TEST_F(ReportAndPreferencesTest, ReportShowsTheRelativeTransformAndChangesNothing) {
    OpenScan("gui-square.pts", "gui-square.pts");
    MoveFirstCloud();
    // A global rotation unlike the relative one: a report that took its angles from the wrong
    // transform would show 5, 6 and 7.
    Gui::View().m_globalRotation = Vector3(5, 6, 7);
    wxTEST_DIALOG(Gui::Command(ID_VIEW_TRANSFORMATION),
                  ExpectReport("Tx =\t0.002000 \nTy =\t0.000000\nTz =\t0.000000\n\n"
                               "      Rx =\t1.000000 \nRy =\t-3.000000\nRz =\t0.000000"));
    EXPECT_VECTOR_EQ(Gui::View().m_relRotation, 1.0, -3.0, 0.0);
    EXPECT_VECTOR_EQ(Gui::View().m_globalRotation, 5.0, 6.0, 7.0);
}

TEST_F(ReportAndPreferencesTest, AlignmentPaneFollowsTheRelativeTransformWithASecondCloud) {
    // No pane at all without a second cloud.
    const auto pane = [] {
        // MoveFirstCloud writes fields without notifying anyone, so an idle pass is needed before
        // the pane shows the new values.
        wxTheApp->ProcessIdle();
        wxStatusBar* status = Gui::Frame().GetStatusBar();
        // kAlignmentPane is an index counted from 0, so the pane exists only when the field count
        // is greater than it. A missing pane reads as an empty string.
        return status->GetFieldsCount() > CMainFrame::kAlignmentPane
                   ? status->GetStatusText(CMainFrame::kAlignmentPane)
                   : wxString();
    };
    OpenScan("gui-square.pts");
    MoveFirstCloud();
    // The first cloud has been moved, yet nothing may show, since the alignment has no second
    // cloud to relate to.
    EXPECT_EQ(pane(), "");

    Gui::Prompter().openPaths.push_back(Gui::Fixture("gui-square.pts"));
    Gui::Command(ID_FILE_OPEN_SECOND);
    Settle();
    EXPECT_EQ(pane(), "T 0.000 0.000 0.000  R 0.0 0.0 0.0");  // the load reset the pose
    MoveFirstCloud();
    // Shifts are written with three decimals and angles with one, so 0.002 is the smallest key
    // step that still shows.
    EXPECT_EQ(pane(), "T 0.002 0.000 0.000  R 1.0 -3.0 0.0");

    Gui::Reset();
    EXPECT_EQ(pane(), "");
}

TEST_F(ReportAndPreferencesTest, DialogShowsTheBackgroundColorGroup) {
    const auto look = [](CPreferencesDlg* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Preferences...");
        wxStaticBox* group = nullptr;
        std::vector<wxString> labels;
        // The group is looked up among the dialog's direct children, and its labels below among
        // the children of the group itself.
        for (wxWindow* child : dialog->GetChildren()) {
            auto* box = dynamic_cast<wxStaticBox*>(child);
            if (box && box->GetLabel() == "Background Color") {
                group = box;
            }
        }
        EXPECT_NE(group, nullptr);
        if (!group) {
            return wxID_CANCEL;
        }
        EXPECT_EQ(group->GetLabel(), "Background Color");
        for (wxWindow* child : group->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child)) {
                labels.push_back(text->GetLabel());
            }
        }
        // Children are listed in the order they were created, so this comparison checks the order
        // of the letters as well as their presence.
        EXPECT_EQ(labels, (std::vector<wxString>{"R", "G", "B", "A"}));
        // Starts below any valid top, so that a first slider at 0 would pass too.
        int previousTop = -1;
        for (const int id : kSliderIds) {
            wxSlider* slider = Slider(dialog, id);
            EXPECT_NE(slider, nullptr);
            if (!slider) {
                continue;
            }
            EXPECT_EQ(slider->GetMin(), 0);
            EXPECT_EQ(slider->GetMax(), 100);
            EXPECT_GT(slider->GetPosition().y, previousTop);  // rows top to bottom: R G B A
            previousTop = slider->GetPosition().y;
            // The number beside the knob.
            EXPECT_TRUE(slider->HasFlag(wxSL_VALUE_LABEL));
        }
        wxSlider* pointSize = Slider(dialog, CPreferencesDlg::IDC_SLIDER_POINT_SIZE);
        EXPECT_NE(pointSize, nullptr);
        if (pointSize) {
            EXPECT_EQ(pointSize->GetMin(), 1);
            EXPECT_EQ(pointSize->GetMax(), 10);
            EXPECT_TRUE(pointSize->HasFlag(wxSL_VALUE_LABEL));
            // The slider's parent is its own box, apart from the colour group.
            EXPECT_EQ(pointSize->GetParent()->GetLabel(), "Points");
        }
        EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "OK");
        EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "Cancel");
        // Cancelled, so looking at the dialog neither changes a preference nor rebuilds the scene.
        return wxID_CANCEL;
    };
    wxTEST_DIALOG(Gui::Command(ID_EDIT_PREFERENCES), ExpectDialog<CPreferencesDlg>(look));
}

// Positions that truncation would turn down a step (29, 58) reopen where
// they were set, and so does every other.
TEST_F(ReportAndPreferencesTest, PreferencesRoundTripKeepsEveryPosition) {
    // Position 29 is held as 0.29, and 0.29 * 100 comes out as 28.999999999999996 in doubles,
    // which truncation would turn into 28. The same happens to 58.
    RunPreferences({0, 0, 0, 0}, {50, 29, 58, 1}, true);
    EXPECT_DOUBLE_EQ(Gui::View().m_backgroundColor[0], 0.5);
    // Two confirmations with untouched sliders: each stores again what was shown, so an error of
    // one step per round would be seen at the next opening.
    RunPreferences({50, 29, 58, 1}, {-1, -1, -1, -1}, true);
    RunPreferences({50, 29, 58, 1}, {-1, -1, -1, -1}, true);
    EXPECT_DOUBLE_EQ(Gui::View().m_backgroundColor[0], 0.5);

    RunPreferences({50, 29, 58, 1}, {100, 100, 100, 100}, true);
    // Compared exactly: the end of the slider has to give full intensity and not a value just
    // below it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Gui::View().m_backgroundColor[i], 1.0) << "component " << i;
    }
    // No scan was opened in this test, so a pixel near the corner shows the background. This
    // proves that the colour reaches the drawing and not just the field.
    const wxImage picture = Gui::View().ReadBackPicture();
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetRed(1, 1), 255);
    EXPECT_EQ(picture.GetGreen(1, 1), 255);
    EXPECT_EQ(picture.GetBlue(1, 1), 255);
}

TEST_F(ReportAndPreferencesTest, OkRebuildsAndResetsThePoseCancelKeepsBoth) {
    OpenScan("gui-square.pts", "gui-square.pts");
    MoveFirstCloud();
    // Red is moved to 10 but not confirmed, so both the colour and the pose set above must
    // survive.
    RunPreferences({0, 0, 0, 0}, {10, -1, -1, -1}, false);
    EXPECT_EQ(Gui::View().m_backgroundColor[0], 0.0);
    EXPECT_VECTOR_EQ(Gui::View().m_relRotation, 1.0, -3.0, 0.0);

    // Confirming without a change still rebuilds, which starts from the
    // start pose.
    RunPreferences({0, 0, 0, 0}, {-1, -1, -1, -1}, true);
    EXPECT_VECTOR_EQ(Gui::View().m_relRotation, 0.0, 0.0, 0.0);
    EXPECT_VECTOR_EQ(Gui::View().m_relTranslation, 0.0, 0.0, 0.0);
    // The text is compared exactly, so a reset that left a negative zero would show up as
    // -0.000000.
    wxTEST_DIALOG(Gui::Command(ID_VIEW_TRANSFORMATION),
                  ExpectReport("Tx =\t0.000000 \nTy =\t0.000000\nTz =\t0.000000\n\n"
                               "      Rx =\t0.000000 \nRy =\t0.000000\nRz =\t0.000000"));
}

TEST_F(ReportAndPreferencesTest, DisplayToggleResetsTheAlignment) {
    OpenScan("gui-square.pts", "gui-square.pts");
    MoveFirstCloud();
    // The global transform is moved as well, because the toggle returns both transforms to the
    // start pose, whose global rotation is (0, 180, 180).
    Gui::View().m_globalRotation = Vector3(30, 0, 0);
    Gui::Command(ID_VIEW_AMBIENT);
    EXPECT_VECTOR_EQ(Gui::View().m_relRotation, 0.0, 0.0, 0.0);
    EXPECT_VECTOR_EQ(Gui::View().m_relTranslation, 0.0, 0.0, 0.0);
    EXPECT_VECTOR_EQ(Gui::View().m_globalRotation, 0.0, 180.0, 180.0);
    // Toggled a second time so that the light is left as this test found it.
    Gui::Command(ID_VIEW_AMBIENT);
}
