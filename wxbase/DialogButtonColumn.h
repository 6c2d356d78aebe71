#pragma once

class wxSizer;
class wxWindow;

// The OK and Cancel buttons stacked at the right of the program's dialogs, OK
// the default, so that Enter confirms and Escape cancels.
wxSizer* MakeDialogButtonColumn(wxWindow* dialog);
