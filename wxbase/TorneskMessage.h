#pragma once

#include <wx/string.h>

// Shows a modal message box with an OK button, captioned "Tornesk" like every
// message the program shows. icon is wxICON_EXCLAMATION for failures the user
// must know of, wxICON_INFORMATION for reports.
int TorneskMessageBox(const wxString& text, long icon = wxICON_EXCLAMATION);

// Asks a yes-or-no question in the same kind of box; true for Yes.
bool TorneskAskYesNo(const wxString& question);
