// CTorneskView (interaction/wx/TorneskView.h): View > Refine Alignment, which
// fits the first cloud onto the second from where the user left it and makes
// the fit the relative transform, as one Undo step.

#include <memory>

#include <wx/progdlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "alignment/RefineAlignment.h"
#include "document/MessageTexts.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/RefinedAlignmentText.h"
#include "interaction/RigidMatrix.h"
#include "interaction/ViewMatrices.h"
#include "interaction/wx/TorneskView.h"
#include "wxbase/TorneskMessage.h"

namespace {

// A progress dialog with Cancel that appears only when the fit takes long
// enough to be noticed, so that small scans align without a flicker. How many
// iterations a fit takes is known only at its end, so the bar just shows that
// work goes on.
class RefineProgress {
  public:
    AlignmentProgress Callback() {
        return [this](double fraction) { return Report(fraction); };
    }

  private:
    bool Report(double) {
        if (!m_pDialog) {
            if (m_clock.Time() < kDelayMilliseconds) {
                return true;
            }
            m_pDialog = std::make_unique<wxProgressDialog>(
                "Tornesk", kRefiningAlignmentProgress, kSteps, nullptr,
                wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
        }
        return m_pDialog->Pulse();
    }

    static constexpr long kDelayMilliseconds = 300;
    static constexpr int kSteps = 100;

    wxStopWatch m_clock;
    std::unique_ptr<wxProgressDialog> m_pDialog;
};

}  // namespace

void CTorneskView::OnViewRefineAlignment(wxCommandEvent&) {
    const CTorneskDoc* doc = GetTorneskDoc();
    if (!doc || !doc->m_bSecondCloud || !doc->m_pCloud || !doc->m_pSecondCloud) {
        return;
    }
    // The first cloud is drawn centred under the relative transform, the
    // second as read: the fit starts from the picture the user sees.
    AlignmentReport report;
    {
        wxBusyCursor busy;
        RefineProgress progress;
        report = RefineAlignment(AlignmentScan(doc->m_pCloud), AlignmentScan(doc->m_pSecondCloud),
                                 RigidTransformOf(RelativeTransformMatrix(*this)), {},
                                 progress.Callback());
    }
    if (report.status == AlignmentStatus::Cancelled) {
        return;
    }
    const std::string failure = DescribeAlignmentFailure(report);
    if (!failure.empty()) {
        TorneskMessageBox(wxString::FromUTF8(failure));
        return;
    }
    const ViewState before = *this;
    SetRelativeTransform(*this, MatrixOf(report.transform));
    RecordViewStep(before);
    Repaint();
    TorneskMessageBox(wxString::FromUTF8(DescribeRefinedAlignment(report)), wxICON_INFORMATION);
}

void CTorneskView::OnUpdateViewRefineAlignment(wxUpdateUIEvent& event) {
    OnUpdateViewTransformation(event);
}
