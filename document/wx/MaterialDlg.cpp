/*
 * A dialog that edits the six numbers of a Material in text boxes. The caller puts values in with
 * SetMaterial, shows the dialog and reads them back with GetMaterial. In between, each box is tied
 * by its validator to one float member, so the members are the state that all parts share.
 */
#include "document/wx/MaterialDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "document/wx/UnitIntervalValidator.h"
#include "wxbase/DialogButtonColumn.h"

CMaterialDlg::CMaterialDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Material Dialog") {
    auto* rows = new wxFlexGridSizer(2, wxSize(8, 6));
    const auto addRow = [&](const char* label, std::initializer_list<wxWindow*> boxes) {
        rows->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow* box : boxes) {
            line->Add(box, 0, wxRIGHT, 4);
        }
        rows->Add(line);
    };
    addRow("Transparency", {AddNumberBox(IDC_TRANSPARENCY, &m_fTransparency)});
    addRow("Ambient Intensity", {AddNumberBox(IDC_AMBIENT, &m_fAmbient)});
    // A braced list is evaluated left to right, so the boxes are created in the order red, green,
    // blue, which is also their tab order.
    addRow("Diffuse Color",
           {AddNumberBox(IDC_DIFFUSE_RED, &m_fRed), AddNumberBox(IDC_DIFFUSE_GREEN, &m_fGreen),
            AddNumberBox(IDC_DIFFUSE_BLUE, &m_fBlue)});
    addRow("Shininess", {AddNumberBox(IDC_SHININESS, &m_fShininess)});

    wxSizer* buttons = MakeDialogButtonColumn(this);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(rows, 1, wxALL, 10);
    top->Add(buttons, 0, wxALL, 10);
    SetSizerAndFit(top);
}

// The member pointer is kept for later transfers, so it must point at a field of this dialog, not
// at a local.
wxWindow* CMaterialDlg::AddNumberBox(int id, float* member) {
    // The validator fills the box from the member on opening and, on OK,
    // refuses text that is not a number in 0..1 before anything is taken over.
    const UnitIntervalValidator validator(member);
    // Dialog units follow the font, so the box widens with larger text; -1 leaves the height to
    // the control.
    const wxSize size = ConvertDialogToPixels(wxSize(30, -1));
    return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, size, 0, validator);
}

// Call this before the dialog opens, since the boxes are filled from the members at that moment.
void CMaterialDlg::SetMaterial(const Material& material) {
    m_fTransparency = material.transparency;
    m_fAmbient = material.ambientIntensity;
    m_fRed = material.diffuseRed;
    m_fGreen = material.diffuseGreen;
    m_fBlue = material.diffuseBlue;
    m_fShininess = material.shininess;
}

// Until OK takes the boxes over, this gives back what SetMaterial stored. A field added to
// Material must be copied in both methods.
Material CMaterialDlg::GetMaterial() const {
    Material material;
    material.transparency = m_fTransparency;
    material.ambientIntensity = m_fAmbient;
    material.diffuseRed = m_fRed;
    material.diffuseGreen = m_fGreen;
    material.diffuseBlue = m_fBlue;
    material.shininess = m_fShininess;
    return material;
}
