/*
 * Lays out one slider a row for the colour components and the point size, and ties each slider to
 * an int member through a validator. The members carry the values both ways: the caller fills them
 * before ShowModal, and after OK they hold the chosen positions. SetColor and GetColor convert
 * between those positions and colour components; the point size is set and read directly.
 */
#include "interaction/wx/PreferencesDlg.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include "interaction/BackgroundSliders.h"
#include "wxbase/DialogButtonColumn.h"

CPreferencesDlg::CPreferencesDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Preferences...") {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Background Color");
    auto* rows = new wxFlexGridSizer(2, wxSize(6, 0));
    rows->AddGrowableCol(1);
    // Top to bottom: red, green, blue, alpha, each label left of its slider.
    AddSliderRow(group->GetStaticBox(), rows, "R", IDC_SLIDER_RED, &m_nRed, kSliderMin, kSliderMax);
    AddSliderRow(group->GetStaticBox(), rows, "G", IDC_SLIDER_GREEN, &m_nGreen, kSliderMin,
                 kSliderMax);
    AddSliderRow(group->GetStaticBox(), rows, "B", IDC_SLIDER_BLUE, &m_nBlue, kSliderMin,
                 kSliderMax);
    AddSliderRow(group->GetStaticBox(), rows, "A", IDC_SLIDER_ALPHA, &m_nAlpha, kSliderMin,
                 kSliderMax);
    group->Add(rows, 1, wxALL | wxEXPAND, 4);

    auto* points = new wxStaticBoxSizer(wxVERTICAL, this, "Points");
    auto* pointRows = new wxFlexGridSizer(2, wxSize(6, 0));
    pointRows->AddGrowableCol(1);
    AddSliderRow(points->GetStaticBox(), pointRows, "Size", IDC_SLIDER_POINT_SIZE, &m_nPointSize,
                 kSmallestPointSize, kLargestPointSize);
    points->Add(pointRows, 1, wxALL | wxEXPAND, 4);

    auto* groups = new wxBoxSizer(wxVERTICAL);
    groups->Add(group, 0, wxEXPAND);
    groups->Add(points, 0, wxEXPAND | wxTOP, 6);

    wxSizer* buttons = MakeDialogButtonColumn(this);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // Only the groups have a proportion, so widening the dialog stretches the sliders, not the
    // button column.
    top->Add(groups, 1, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

// box must be the group's static box, the parent of its controls, and rows a two-column grid,
// since each call adds a label and then a slider. The validator writes through member on OK, so
// member must live as long as the dialog.
void CPreferencesDlg::AddSliderRow(wxWindow* box, wxSizer* rows, const char* label, int id,
                                   int* member, int low, int high) {
    rows->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    // The validator sets the slider from the member when the dialog opens and
    // reads it back only on OK. The number beside the knob says where it is.
    const wxSize size = ConvertDialogToPixels(wxSize(100, -1));
    auto* slider = new wxSlider(box, id, low, low, high, wxDefaultPosition, size,
                                wxSL_HORIZONTAL | wxSL_VALUE_LABEL, wxGenericValidator(member));
    rows->Add(slider, 1, wxEXPAND);
}

// Call before the dialog opens: a slider already on screen does not follow the members.
void CPreferencesDlg::SetColor(const double color[4]) {
    m_nRed = SliderPositionFromComponent(color[0]);
    m_nGreen = SliderPositionFromComponent(color[1]);
    m_nBlue = SliderPositionFromComponent(color[2]);
    m_nAlpha = SliderPositionFromComponent(color[3]);
}

// After Cancel this still gives the colour last set, as the members were not written.
void CPreferencesDlg::GetColor(double color[4]) const {
    color[0] = ComponentFromSliderPosition(m_nRed);
    color[1] = ComponentFromSliderPosition(m_nGreen);
    color[2] = ComponentFromSliderPosition(m_nBlue);
    color[3] = ComponentFromSliderPosition(m_nAlpha);
}
