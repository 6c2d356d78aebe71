/*
 * Formats the alignment text from the view itself once its document is known to hold a second
 * cloud.
 */
#include "interaction/wx/AlignmentStatus.h"

#include "document/wx/TorneskDoc.h"
#include "interaction/TransformationReport.h"
#include "interaction/wx/TorneskView.h"

wxString DescribeAlignmentStatus(const wxView* view) {
    // A null view and another kind of view both come out of the cast as null.
    const auto* torneskView = dynamic_cast<const CTorneskView*>(view);
    if (!torneskView) {
        return wxString();
    }
    const CTorneskDoc* doc = torneskView->GetTorneskDoc();
    if (!doc || !doc->m_bSecondCloud) {
        return wxString();
    }
    return wxString::FromUTF8(FormatTransformationStatus(*torneskView));
}

wxString WidestAlignmentStatus() {
    return "T -0.000 -0.000 -0.000  R -000.0 -000.0 -000.0";
}
