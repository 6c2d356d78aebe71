#pragma once

class wxFileHistory;
class wxMenu;

// Shows the recent files in the File menu where its "Recent File" item stands,
// between Print Setup and Exit, numbered from 1. With no recent file the
// greyed "Recent File" item stands there instead. (The toolkit's own history
// menu would add the entries at the end of the menu, after Exit.)
class RecentFileMenu {
  public:
    RecentFileMenu(wxMenu* fileMenu, const wxFileHistory* history);

    // Puts the menu in step with the history.
    void Refresh();

  private:
    void RemoveEntries();

    wxMenu* m_pFileMenu;
    const wxFileHistory* m_pHistory;
};
