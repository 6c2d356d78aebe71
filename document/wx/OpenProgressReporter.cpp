/*
 * Turns the fractions a load reports into a modal dialog, made only at the first report after
 * kDelayMilliseconds have passed, and hands the user's Cancel back to the loader as false.
 */
#include "document/wx/OpenProgressReporter.h"

#include <algorithm>

#include <wx/filename.h>

#include "document/MessageTexts.h"

OpenProgressReporter::OpenProgressReporter(const wxString& path) : m_path(path) {}

OpenProgressReporter::~OpenProgressReporter() = default;

OpenProgress OpenProgressReporter::Callback() {
    return [this](double fraction) { return Report(fraction); };
}

bool OpenProgressReporter::Report(double fraction) {
    if (!m_pDialog) {
        if (m_clock.Time() < kDelayMilliseconds) {
            return true;
        }
        const wxString message =
            wxString::Format(kOpeningFileProgress, wxFileName(m_path).GetFullName());
        m_pDialog = std::make_unique<wxProgressDialog>(
            "Tornesk", message, kSteps, nullptr,
            wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME);
    }
    // Tops out at 999, because the dialog takes its maximum of 1000 as finished; a fraction of 0.5
    // gives 499.5, cut to 499.
    const int step = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * (kSteps - 1));
    return m_pDialog->Update(step);
}
