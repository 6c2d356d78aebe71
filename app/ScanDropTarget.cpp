/*
 * Turns a drop into at most one call of the given function, with the first name ending in .pts or
 * .ply in any case; without one the drop is refused.
 */
#include "app/ScanDropTarget.h"

ScanDropTarget::ScanDropTarget(std::function<void(const wxString&)> openScan)
    : m_openScan(std::move(openScan)) {}

bool ScanDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    const wxString path = FindPointFile(files);
    if (path.empty()) {
        return false;
    }
    m_openScan(path);
    return true;
}

wxString ScanDropTarget::FindPointFile(const wxArrayString& files) {
    for (const wxString& file : files) {
        if (file.Lower().EndsWith(".pts") || file.Lower().EndsWith(".ply")) {
            return file;
        }
    }
    return wxString();
}
