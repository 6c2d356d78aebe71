/*
 * Stacks OK above Cancel in a sizer that the caller must place in the dialog; the buttons are the
 * dialog's children.
 */
#include "wxbase/DialogButtonColumn.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxSizer* MakeDialogButtonColumn(wxWindow* dialog) {
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* ok = new wxButton(dialog, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxBOTTOM | wxEXPAND, 4);
    buttons->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"), 0, wxEXPAND);
    return buttons;
}
