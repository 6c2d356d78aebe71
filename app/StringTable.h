#pragma once

#include <wx/string.h>

// The prompts and tooltips of the menus and the toolbar, keyed by command
// number. An entry's text before "\n" is the status-bar prompt, the text after
// it the tooltip.
class StringTable {
  public:
    // The whole entry; empty for a command without one.
    static wxString Get(int id);
    // The status-bar prompt; empty when there is none.
    static wxString Prompt(int id);
    // The tooltip; empty when there is none.
    static wxString Tooltip(int id);

    // The status bar's idle text, shown whenever no prompt is.
    static wxString IdleMessage();
};
