#pragma once

#include <wx/dialog.h>

// "About Tornesk": the icon, the version and one line about the program, and
// OK. OK, Escape and the close box all just close it.
class CAboutDlg : public wxDialog {
  public:
    explicit CAboutDlg(wxWindow* parent = nullptr);
};
