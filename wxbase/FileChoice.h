#pragma once

#include <wx/string.h>

// What a file dialog offers: the extension added to a name typed without one,
// and the filter in wx's "Name (*.ext)|*.ext|..." form.
struct FileChoice {
    wxString defaultExtension;
    wxString filter;
};
