// View > Refine Alignment: the fit of the first cloud onto the second becomes
// the view's relative transform, one Undo step, with a report.

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/RigidMatrix.h"
#include "interaction/ViewMatrices.h"
#include "interaction/ViewSnapshot.h"
#include "interaction/wx/TorneskView.h"
#include "res/CommandIds.h"
#include "tests/gui-interaction/InteractionGui.h"
#include "tests/gui/GuiEnvironment.h"
#include "tests/gui/ModalExpectations.h"
#include "tests/support/SyntheticScan.h"

namespace {

// A bumpy scan about the origin, and the same scan moved by truth as the
// second cloud.
const RigidTransform kTruth = TurnAndShift(3.0, -2.0, 4.0, Vector3(0.02, 0.01, -0.015));

// Each test starts from a reset frame. OpenPair writes two scratch files that differ by kTruth and
// opens them as first and second cloud; ExpectAlignedToTruth then reads the alignment back from
// the view and compares it with kTruth.
class RefineAlignmentTest : public ::testing::Test {
  protected:
    void SetUp() override { Gui::Reset(); }

    static bool MenuEnabled() {
        // The item's state is brought up to date first, as IsEnabled only reports what the last
        // update left.
        Gui::UpdateUi();
        return Gui::Frame().GetMenuBar()->IsEnabled(ID_VIEW_REFINE_ALIGNMENT);
    }

    static wxString WritePoints(const char* name, const std::vector<Vector3>& points) {
        const wxString path = Gui::ScratchDir() + "/" + name;
        FILE* file = std::fopen(path.utf8_str(), "w");
        for (const Vector3& p : points) {
            // 17 significant digits carry a double through text and back unchanged, so the files
            // add no rounding that could eat into the 1e-6 tolerance of the fit.
            std::fprintf(file, "%.17g %.17g %.17g\n", p.x, p.y, p.z);
        }
        std::fclose(file);
        return path;
    }

    // Opens the pair; far gives the second cloud a shift too large to fit.
    static void OpenPair(const Vector3& far = Vector3()) {
        SurfaceSampling sampling;
        sampling.columns = sampling.rows = 40;
        sampling.xFrom = sampling.yFrom = -0.5;
        sampling.xTo = sampling.yTo = 0.5;
        const std::vector<Vector3> points = SampleSurface(sampling);
        RigidTransform moved = kTruth;
        // far is added to the shift only and the turn stays that of kTruth. With (5, 0, 0) the x
        // shift becomes 5.02, about five times the width of the sampled square, so the clouds lie
        // apart.
        moved.translation = Vector3(moved.translation.x + far.x, moved.translation.y + far.y,
                                    moved.translation.z + far.z);
        Gui::Open(WritePoints("first.pts", points));
        // The path has to be queued before the command runs, because the command asks the prompter
        // for it.
        Gui::Prompter().openPaths.push_back(WritePoints("second.pts", Moved(points, moved)));
        Gui::Command(ID_FILE_OPEN_SECOND);
        InteractionGui::Settle();
    }

    // How far the view's alignment is from truth, in degrees and units.
    static void ExpectAlignedToTruth(double tolerance) {
        CTorneskView& view = Gui::View();
        // The first cloud is centred on opening, so its centroid goes into the matrix: only then
        // does it map file coordinates, in which kTruth is given.
        const RigidTransform found = RigidTransformOf(
            AlignmentMatrix(view, Gui::View().GetTorneskDoc()->m_firstCloudCentroid));
        EXPECT_LT(AngleBetweenDegrees(found, kTruth), tolerance);
        // A turn about the origin leaves the origin in place, so here only the shifts are
        // compared; the turns were compared above.
        EXPECT_LT(DistanceAt(found, kTruth, Vector3()), tolerance);
    }
};

}  // namespace

TEST_F(RefineAlignmentTest, EnabledOnlyWhileASecondCloudIsLoaded) {
    EXPECT_FALSE(MenuEnabled());
    OpenPair();
    EXPECT_TRUE(MenuEnabled());
    EXPECT_EQ(Gui::Frame().GetMenuBar()->FindItem(ID_VIEW_REFINE_ALIGNMENT)->GetItemLabelText(),
              "Refine Alignment");
}

TEST_F(RefineAlignmentTest, FitBecomesTheRelativeTransformAndOneUndoStep) {
    OpenPair();
    CTorneskView& view = Gui::View();
    // A copy, because view refers to the live object that the command changes.
    const ViewState before = view;
    wxString report;
    wxTEST_DIALOG(Gui::Command(ID_VIEW_REFINE_ALIGNMENT),
                  ExpectDialog<wxMessageDialog>([&report](wxMessageDialog* dialog) {
                      // The text is copied out while the dialog exists and checked after the
                      // command has returned.
                      report = dialog->GetMessage();
                      return wxID_OK;
                  }));
    EXPECT_TRUE(report.StartsWith("Alignment refined in ")) << report;
    EXPECT_NE(report.Find("\nOverlap: 100.0%"), wxNOT_FOUND) << report;
    ExpectAlignedToTruth(1e-6);
    // The turn's angles are those of truth, whatever the rotation centre.
    EXPECT_NEAR(view.m_relRotation.x, 3.0, 1e-6);
    EXPECT_NEAR(view.m_relRotation.y, -2.0, 1e-6);
    EXPECT_NEAR(view.m_relRotation.z, 4.0, 1e-6);

    // A single Undo has to restore the whole earlier state; a fit recorded as several steps would
    // stop halfway.
    Gui::Command(wxID_UNDO);
    EXPECT_TRUE(SameView(view, before));
    Gui::Command(ID_EDIT_REDO);
    ExpectAlignedToTruth(1e-6);
}

TEST_F(RefineAlignmentTest, ScansThatDoNotOverlapLeaveTheTransform) {
    OpenPair(Vector3(5.0, 0.0, 0.0));
    CTorneskView& view = Gui::View();
    const ViewState before = view;
    wxTEST_DIALOG(Gui::Command(ID_VIEW_REFINE_ALIGNMENT),
                  ExpectMessage("The scans do not overlap enough to refine their alignment"));
    EXPECT_TRUE(SameView(view, before));
    // A refused fit must not leave an Undo step that would change nothing.
    EXPECT_FALSE(view.GetHistory().CanUndo());
}
