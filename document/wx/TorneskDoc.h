#pragma once

#include <wx/docview.h>

#include "document/DocumentData.h"
#include "document/Export.h"

class wxUpdateUIEvent;
struct FileChoice;

// The one document: the loaded data (DocumentData) under the toolkit's
// document, with the commands that load and export it. The views read the
// data's fields directly; only the commands here change them.
//
// The document never counts as modified and has nothing to save: the toolkit
// never asks to save it, and Save and Save As stay disabled.
class CTorneskDoc : public wxDocument, public DocumentData {
  public:
    CTorneskDoc() = default;

    bool OnNewDocument() override;
    bool IsModified() const override { return false; }
    void Modify(bool) override {}

    // The Open sequence once a path is known: File > Open, the recent-file
    // list, the command line and a dropped file all come here. A file that
    // could not be opened has been reported to the user; a cancelled Open
    // needs no word.
    OpenResult OpenScan(const wxString& path);
    // Loads a second cloud beside the first, as File > Open Second Point
    // Cloud does once its file is chosen; false (and said to the user) when
    // it could not be read. Needs a first cloud.
    bool OpenSecondScan(const wxString& path);

    // Queues WM_REBUILD_SCENE to every view.
    void NotifyViews();

    // True while an Open reads its files: the data is then half built, and
    // views must not compile it.
    bool IsLoading() const { return m_bLoading; }

    // What the status bar shows after an Open.
    static wxString DescribeOpen(const OpenSummary& summary);

  private:
    void OnFileOpen(wxCommandEvent& event);
    void OnFileOpenSecond(wxCommandEvent& event);
    void OnUpdateFileOpenSecond(wxUpdateUIEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnUpdateRecentFile(wxUpdateUIEvent& event);
    void OnFileSave(wxCommandEvent& event);
    void OnUpdateFileSave(wxUpdateUIEvent& event);
    void OnExportVrml(wxCommandEvent& event);
    void OnExportRhinoPoints(wxCommandEvent& event);
    void OnExportRhinoTriangles(wxCommandEvent& event);
    void OnExportRawTriangles(wxCommandEvent& event);
    void OnExportScan(wxCommandEvent& event);

    // The export sequence with the save dialog and, for the formats that carry
    // a material, the Material dialog; every failure shown with its message.
    void RunExport(ExportFormat format, const FileChoice& choice);
    void UpdateFrameTitle();

    bool m_bLoading = false;

    wxDECLARE_DYNAMIC_CLASS(CTorneskDoc);
    wxDECLARE_EVENT_TABLE();
};
