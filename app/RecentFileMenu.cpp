/*
 * Replaces the File menu's recent-file entries on each refresh: the old ones are destroyed and new
 * ones inserted by the position of Exit. Menu and history are borrowed and must outlive the
 * object.
 */
#include "app/RecentFileMenu.h"

#include <wx/filehistory.h>
#include <wx/menu.h>

#include "app/StringTable.h"
#include "res/CommandIds.h"

RecentFileMenu::RecentFileMenu(wxMenu* fileMenu, const wxFileHistory* history)
    : m_pFileMenu(fileMenu), m_pHistory(history) {}

void RecentFileMenu::RemoveEntries() {
    for (int id = wxID_FILE1; id <= wxID_FILE9; ++id) {
        if (m_pFileMenu->FindItem(id)) {
            m_pFileMenu->Destroy(id);
        }
    }
}

void RecentFileMenu::Refresh() {
    RemoveEntries();
    // The entries stand just above the separator before Exit.
    size_t position = 0;
    m_pFileMenu->FindChildItem(ID_APP_EXIT, &position);
    // In the menu as first built, Exit is at 14 once the old entry is gone; inserting at 13 pushes
    // the separator down.
    position = position > 0 ? position - 1 : 0;

    const size_t count = m_pHistory ? m_pHistory->GetCount() : 0;
    if (count == 0) {
        m_pFileMenu->Insert(position, wxID_FILE1, "Recent File", StringTable::Prompt(wxID_FILE1))
            ->Enable(false);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        wxString path = m_pHistory->GetHistoryFile(i);
        // A doubled "&" is shown as one, where a single one would mark a mnemonic.
        path.Replace("&", "&&");
        const int id = wxID_FILE1 + static_cast<int>(i);
        const wxString label = wxString::Format("&%zu %s", i + 1, path);
        m_pFileMenu->Insert(position + i, id, label, StringTable::Prompt(id));
    }
}
