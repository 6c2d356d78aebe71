#pragma once

#include <wx/dialog.h>

#include "document/ExportMaterial.h"

// The material of a VRML export: six numbers, each from 0 to 1. OK refuses an
// entry that is not such a number with the toolkit's message and keeps the
// dialog open at that box; Cancel keeps the members as they were.
class CMaterialDlg : public wxDialog {
  public:
    enum : int {
        IDC_TRANSPARENCY = 1000,
        IDC_AMBIENT = 1001,
        IDC_DIFFUSE_RED = 1002,
        IDC_DIFFUSE_GREEN = 1003,
        IDC_DIFFUSE_BLUE = 1004,
        IDC_SHININESS = 1005,
    };

    // Null parent: the toolkit centres the dialog on the main window.
    explicit CMaterialDlg(wxWindow* parent = nullptr);

    // Sets the members from material, or gives them as one.
    void SetMaterial(const Material& material);
    Material GetMaterial() const;

    float m_fAmbient = 0.0f;
    float m_fBlue = 0.0f;
    float m_fGreen = 0.0f;
    float m_fRed = 0.0f;
    float m_fShininess = 0.0f;
    float m_fTransparency = 0.0f;

  private:
    wxWindow* AddNumberBox(int id, float* member);
};
