#pragma once

#include <wx/dialog.h>

#include "interaction/PointSize.h"

// The background colour as four slider positions from 0 to 100 (red, green,
// blue, alpha), and the size of a drawn point in pixels (1 to 10). OK takes the sliders' positions
// into the members; Cancel, the Escape key and the close box leave the members as they were.
class CPreferencesDlg : public wxDialog {
  public:
    enum : int {
        IDC_SLIDER_RED = 1001,
        IDC_SLIDER_GREEN = 1002,
        IDC_SLIDER_BLUE = 1003,
        IDC_SLIDER_ALPHA = 1004,
        IDC_SLIDER_POINT_SIZE = 1005,
    };

    // Null parent: the toolkit centres the dialog on the main window.
    explicit CPreferencesDlg(wxWindow* parent = nullptr);

    // Sets the members from a colour of four components in 0..1, or gives
    // them as one; the conversion reopens every position unchanged.
    void SetColor(const double color[4]);
    void GetColor(double color[4]) const;

    int m_nRed = 0;
    int m_nGreen = 0;
    int m_nBlue = 0;
    int m_nAlpha = 0;
    int m_nPointSize = kSmallestPointSize;

  private:
    void AddSliderRow(wxWindow* box, wxSizer* rows, const char* label, int id, int* member, int low,
                      int high);
};
