#pragma once

#include <memory>

#include <wx/progdlg.h>
#include <wx/stopwatch.h>
#include <wx/string.h>

#include "document/DocumentData.h"

// Shows the progress of a long Open and lets the user cancel it. Nothing is
// shown for a load that ends within half a second, so ordinary scans open
// without a flicker of a dialog.
class OpenProgressReporter {
  public:
    explicit OpenProgressReporter(const wxString& path);
    ~OpenProgressReporter();

    OpenProgressReporter(const OpenProgressReporter&) = delete;
    OpenProgressReporter& operator=(const OpenProgressReporter&) = delete;

    // The callback for DocumentData::OpenPointFile; valid while this lives.
    OpenProgress Callback();

  private:
    bool Report(double fraction);

    static constexpr long kDelayMilliseconds = 500;
    static constexpr int kSteps = 1000;

    wxString m_path;
    wxStopWatch m_clock;
    std::unique_ptr<wxProgressDialog> m_pDialog;
};
