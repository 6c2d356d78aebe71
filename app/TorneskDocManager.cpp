#include "app/TorneskDocManager.h"

#include <wx/config.h>
#include <wx/filehistory.h>

#include "app/StringTable.h"
#include "wxbase/StatusSink.h"

wxBEGIN_EVENT_TABLE(CTorneskDocManager, wxDocManager)
    EVT_MENU(wxID_NEW, CTorneskDocManager::OnFileNew)
wxEND_EVENT_TABLE()

namespace {
constexpr size_t kRecentFiles = 4;
const char* const kHistoryGroup = "/RecentFiles";

}  // namespace

// Not initialised by the base constructor: its history would be made before
// our OnCreateFileHistory could be called, with the default nine entries.
CTorneskDocManager::CTorneskDocManager() : wxDocManager(0, false) {
    Initialize();
    SetMaxDocsOpen(1);
}

wxFileHistory* CTorneskDocManager::OnCreateFileHistory() {
    return new wxFileHistory(kRecentFiles);
}

void CTorneskDocManager::AddFileToHistory(const wxString& file) {
    wxDocManager::AddFileToHistory(file);
    HistoryChanged();
}

void CTorneskDocManager::RemoveFileFromHistory(size_t i) {
    wxDocManager::RemoveFileFromHistory(i);
    HistoryChanged();
}

void CTorneskDocManager::HistoryChanged() {
    SaveHistory();
    if (m_onHistoryChange) {
        m_onHistoryChange();
    }
}

void CTorneskDocManager::LoadHistory() {
    wxConfigBase* config = wxConfigBase::Get();
    if (!config || !GetFileHistory()) {
        return;
    }
    config->SetPath(kHistoryGroup);
    GetFileHistory()->Load(*config);
    config->SetPath("/");
    if (m_onHistoryChange) {
        m_onHistoryChange();
    }
}

void CTorneskDocManager::SaveHistory() {
    wxConfigBase* config = wxConfigBase::Get();
    if (!config || !GetFileHistory()) {
        return;
    }
    config->DeleteGroup(kHistoryGroup);
    config->SetPath(kHistoryGroup);
    GetFileHistory()->Save(*config);
    config->SetPath("/");
    config->Flush();
}

bool CTorneskDocManager::TryBefore(wxEvent& event) {
    // The frame hands every event it sees to the manager, its own paint and
    // size events too; only commands are meant for the view and document,
    // whose window events come from the view's own canvas.
    wxView* view = GetAnyUsableView();
    if (!view || !event.IsCommandEvent()) {
        return false;
    }
    if (view->ProcessEventLocally(event)) {
        return true;
    }
    wxDocument* doc = view->GetDocument();
    return doc && doc->ProcessEventLocally(event);
}

void CTorneskDocManager::OnFileNew(wxCommandEvent&) {
    // The one document is reused: emptied, renamed and redrawn, while its view
    // and GL context stay.
    wxDocument* doc = GetCurrentDocument();
    if (!doc) {
        CreateNewDocument();
        return;
    }
    if (doc->OnNewDocument()) {
        doc->UpdateAllViews();
        // The summary of the last Open no longer applies.
        ShowStatus(doc->GetDocumentWindow(), StringTable::IdleMessage());
    }
}
