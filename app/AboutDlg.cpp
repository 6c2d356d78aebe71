/*
 * Lays out the dialog in a single row: the icon, the two text lines stacked in a column that takes
 * any spare width, and the OK button.
 */
#include "app/AboutDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "res/tornesk_32.xpm"

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Tornesk") {
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, wxID_ANY, "Tornesk Version 1.0", wxDefaultPosition,
                                wxDefaultSize, wxST_NO_AUTORESIZE));
    texts->AddSpacer(8);
    texts->Add(new wxStaticText(this, wxID_ANY, "A viewer of stereo-camera scans"));

    // The stock id wxID_OK makes wxDialog end the dialog by itself, so the class needs no handler.
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(tornesk_32_xpm)), 0, wxALL, 12);
    top->Add(texts, 1, wxTOP | wxBOTTOM | wxRIGHT, 12);
    top->Add(ok, 0, wxALL, 12);
    SetSizerAndFit(top);
}
