#include "document/wx/TorneskDoc.h"

#include <string>

#include <wx/filehistory.h>
#include <wx/frame.h>

#include "document/ExportFile.h"
#include "document/formats/ExportedScan.h"
#include "document/wx/FilePrompter.h"
#include "document/wx/MaterialDlg.h"
#include "document/wx/OpenProgressReporter.h"
#include "document/wx/RebuildSceneEvent.h"
#include "document/wx/TorneskMessage.h"
#include "res/CommandIds.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTorneskDoc, wxDocument);

// clang-format off
wxBEGIN_EVENT_TABLE(CTorneskDoc, wxDocument)
    EVT_MENU(wxID_OPEN, CTorneskDoc::OnFileOpen)
    EVT_MENU(ID_FILE_OPEN_SECOND, CTorneskDoc::OnFileOpenSecond)
    EVT_UPDATE_UI(ID_FILE_OPEN_SECOND, CTorneskDoc::OnUpdateFileOpenSecond)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, CTorneskDoc::OnRecentFile)
    EVT_UPDATE_UI_RANGE(wxID_FILE1, wxID_FILE9, CTorneskDoc::OnUpdateRecentFile)
    EVT_MENU(wxID_SAVE, CTorneskDoc::OnFileSave)
    EVT_MENU(wxID_SAVEAS, CTorneskDoc::OnFileSave)
    EVT_UPDATE_UI(wxID_SAVE, CTorneskDoc::OnUpdateFileSave)
    EVT_UPDATE_UI(wxID_SAVEAS, CTorneskDoc::OnUpdateFileSave)
    EVT_MENU(ID_EXPORT_VRML, CTorneskDoc::OnExportVrml)
    EVT_MENU(ID_EXPORT_RHINO_POINTS, CTorneskDoc::OnExportRhinoPoints)
    EVT_MENU(ID_EXPORT_RHINO_TRIANGLES, CTorneskDoc::OnExportRhinoTriangles)
    EVT_MENU(ID_EXPORT_RAW_TRIANGLES, CTorneskDoc::OnExportRawTriangles)
    EVT_MENU_RANGE(ID_EXPORT_PLY, ID_EXPORT_GLTF, CTorneskDoc::OnExportScan)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {
    // File names on Linux are bytes; wx gives them back in the file-name encoding.
    std::string ToFileName(const wxString& path) {
        return std::string(path.fn_str());
    }

}  // namespace

bool CTorneskDoc::OnNewDocument() {
    if (!wxDocument::OnNewDocument()) {
        return false;
    }
    FreeData();
    UpdateFrameTitle();
    return true;
}

OpenResult CTorneskDoc::OpenScan(const wxString& path) {
    OpenSummary summary;
    OpenResult result;
    {
        OpenProgressReporter progress(path);
        m_bLoading = true;
        result = OpenPointFile(ToFileName(path), &summary, progress.Callback());
        m_bLoading = false;
    }
    if (result == OpenResult::CouldNotOpen) {
        TorneskMessageBox("Could not open file");
    }
    if (result != OpenResult::Opened) {
        return result;
    }
    SetTitle(path);
    UpdateFrameTitle();
    GetDocumentManager()->AddFileToHistory(path);
    ShowStatus(DescribeOpen(summary));
    NotifyViews();
    return result;
}

void CTorneskDoc::NotifyViews() {
    for (wxView* view : GetViewsVector()) {
        wxQueueEvent(view, new wxCommandEvent(WM_REBUILD_SCENE));
    }
}

wxString CTorneskDoc::DescribeOpen(const OpenSummary& summary) {
    wxString text = wxString::Format("%d points, %d edges, %d triangles", summary.points,
                                     summary.edges, summary.triangles);
    if (summary.imageCols > 0 && summary.imageRows > 0) {
        text += wxString::Format(", image %d x %d", summary.imageCols, summary.imageRows);
    } else {
        text += ", no image";
    }
    text +=
        wxString::Format(summary.linesSkipped == 1 ? ", %lld line skipped" : ", %lld lines skipped",
                         summary.linesSkipped);
    return text;
}

void CTorneskDoc::OnFileOpen(wxCommandEvent&) {
    const wxString path = FilePrompter::Current().ChooseOpenPath(PointFileChoice());
    if (!path.empty()) {
        OpenScan(path);
    }
}

void CTorneskDoc::OnFileOpenSecond(wxCommandEvent&) {
    // The menu item is disabled without a first cloud, but its key still
    // arrives here.
    if (!m_pCloud) {
        return;
    }
    const wxString path = FilePrompter::Current().ChooseOpenPath(PointFileChoice());
    if (path.empty()) {
        return;
    }
    m_bLoading = true;
    const bool opened = OpenSecondCloud(ToFileName(path));
    m_bLoading = false;
    if (!opened) {
        TorneskMessageBox("Could not open file");
        return;
    }
    NotifyViews();
}

void CTorneskDoc::OnUpdateFileOpenSecond(wxUpdateUIEvent& event) {
    event.Enable(m_pCloud != nullptr);
}

void CTorneskDoc::OnRecentFile(wxCommandEvent& event) {
    wxFileHistory* history = GetDocumentManager()->GetFileHistory();
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (!history || index >= history->GetCount()) {
        return;
    }
    const wxString path = history->GetHistoryFile(index);
    // A file that is gone would fail the same way every time; one whose
    // loading the user stopped is still there for another time.
    if (OpenScan(path) == OpenResult::CouldNotOpen) {
        GetDocumentManager()->RemoveFileFromHistory(index);
    }
}

void CTorneskDoc::OnUpdateRecentFile(wxUpdateUIEvent& event) {
    wxFileHistory* history = GetDocumentManager()->GetFileHistory();
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    event.Enable(history && index < history->GetCount());
}

void CTorneskDoc::OnFileSave(wxCommandEvent&) {
    // Nothing to save: writing would replace the user's file with an empty one.
}

void CTorneskDoc::OnUpdateFileSave(wxUpdateUIEvent& event) {
    event.Enable(false);
}

void CTorneskDoc::OnExportVrml(wxCommandEvent&) {
    RunExport(ExportFormat::Vrml, VrmlFileChoice());
}

void CTorneskDoc::OnExportRhinoPoints(wxCommandEvent&) {
    RunExport(ExportFormat::RhinoPoints, CommandListFileChoice());
}

void CTorneskDoc::OnExportRhinoTriangles(wxCommandEvent&) {
    RunExport(ExportFormat::RhinoFaces, CommandListFileChoice());
}

void CTorneskDoc::OnExportRawTriangles(wxCommandEvent&) {
    RunExport(ExportFormat::RawTriangles, RawTrianglesFileChoice());
}

void CTorneskDoc::OnExportScan(wxCommandEvent& event) {
    switch (event.GetId()) {
        case ID_EXPORT_PLY:
            RunScanExport(ScanFormat::Ply, PlyFileChoice());
            break;
        case ID_EXPORT_PLY_ASCII:
            RunScanExport(ScanFormat::PlyAscii, PlyFileChoice());
            break;
        case ID_EXPORT_OBJ:
            RunScanExport(ScanFormat::Obj, ObjFileChoice());
            break;
        case ID_EXPORT_GLTF:
            RunScanExport(ScanFormat::Gltf, GltfFileChoice());
            break;
        default:
            break;
    }
}

void CTorneskDoc::RunScanExport(ScanFormat format, const FileChoice& choice) {
    if (!HasScanToExport(*this)) {
        TorneskMessageBox(kNoDataToExportMessage);
        return;
    }
    const wxString path = FilePrompter::Current().ChooseSavePath(choice);
    if (path.empty()) {
        return;
    }
    if (const char* message = GetExportMessage(ExportScanToFile(format, *this, ToFileName(path)))) {
        TorneskMessageBox(message);
    }
}

void CTorneskDoc::RunExport(ExportFormat format, const FileChoice& choice) {
    if (!HasDataToExport(format, m_pCloud, m_pMesh)) {
        TorneskMessageBox(kNoDataToExportMessage);
        return;
    }
    const wxString path = FilePrompter::Current().ChooseSavePath(choice);
    if (path.empty()) {
        return;
    }
    // The file is made before the Material dialog, so that a place where
    // nothing can be written is known before the user types a material.
    ExportFile file;
    if (!file.Create(ToFileName(path))) {
        TorneskMessageBox(kCouldNotOpenFileMessage);
        return;
    }
    Material material;
    if (format == ExportFormat::Vrml) {
        CMaterialDlg dialog;
        dialog.SetMaterial(material);
        // Cancel keeps the defaults; the export goes on either way.
        dialog.ShowModal();
        material = dialog.GetMaterial();
    }
    WriteExport(format, file.GetWriter(), m_pCloud, m_pMesh, material);
    if (!file.Commit()) {
        TorneskMessageBox(kCouldNotWriteFileMessage);
    }
}

void CTorneskDoc::UpdateFrameTitle() {
    for (wxView* view : GetViewsVector()) {
        view->OnChangeFilename();
    }
}

void CTorneskDoc::ShowStatus(const wxString& text) {
    if (auto* frame = wxDynamicCast(GetDocumentWindow(), wxFrame)) {
        if (frame->GetStatusBar()) {
            frame->SetStatusText(text, 0);
        }
    }
}
