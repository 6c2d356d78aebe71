#include "document/wx/TorneskMessage.h"

#include <wx/msgdlg.h>

int TorneskMessageBox(const wxString& text, long icon) {
    return wxMessageBox(text, "Tornesk", wxOK | icon);
}
