#pragma once

#include <functional>

#include <wx/docview.h>

// The toolkit's document manager, set up for one document at a time:
// commands go to the active view first, then to its document, then to the
// manager's own handlers (New, print, print setup), the frame and the
// application; File > New reuses the one document; the recent-file list holds
// four entries and is kept in the configuration after every change.
class CTorneskDocManager : public wxDocManager {
  public:
    CTorneskDocManager();

    wxString MakeNewDocumentName() override { return "Untitled"; }
    wxFileHistory* OnCreateFileHistory() override;
    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;

    // Called after every change of the recent-file list.
    void SetHistoryChanged(std::function<void()> onChange) { m_onHistoryChange = onChange; }

    // Reads and writes the list under the configuration's "RecentFiles".
    void LoadHistory();
    void SaveHistory();

  protected:
    bool TryBefore(wxEvent& event) override;

  private:
    void OnFileNew(wxCommandEvent& event);
    void HistoryChanged();

    std::function<void()> m_onHistoryChange;

    wxDECLARE_EVENT_TABLE();
};
