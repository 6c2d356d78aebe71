/*
 * Wraps wxMessageBox with a fixed caption; in the question form, any answer but wxYES counts as
 * no.
 */
#include "wxbase/TorneskMessage.h"

#include <wx/msgdlg.h>

int TorneskMessageBox(const wxString& text, long icon) {
    return wxMessageBox(text, "Tornesk", wxOK | icon);
}

bool TorneskAskYesNo(const wxString& question) {
    return wxMessageBox(question, "Tornesk", wxYES_NO | wxICON_EXCLAMATION) == wxYES;
}
