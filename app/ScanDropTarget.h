#pragma once

#include <functional>

#include <wx/dnd.h>

// Takes files dropped on the window and hands on the first point file among
// them (a name ending in .pts, in any case); other files are ignored.
class ScanDropTarget : public wxFileDropTarget {
  public:
    explicit ScanDropTarget(std::function<void(const wxString&)> openScan);

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

    // The first name among files that ends in .pts; empty when there is none.
    static wxString FindPointFile(const wxArrayString& files);

  private:
    std::function<void(const wxString&)> m_openScan;
};
