/*
 * Runs the document's menu commands for opening scans and exporting them. File Open and the
 * recent-file list both end in OpenScan, which reads into a separate DocumentData and swaps it in
 * on success, while a second cloud is read straight into the document's own data. Both then queue
 * a rebuild to the views. The export handlers only pick a format and a file choice; RunExport
 * supplies the dialogs to the export sequence and reports its result. m_bLoading is set around
 * each read, so that views can tell when to leave the data alone.
 */
#include "document/wx/TorneskDoc.h"

#include <optional>
#include <string>

#include <wx/filehistory.h>

#include "document/ExportSequence.h"
#include "document/MessageTexts.h"
#include "document/wx/MaterialDlg.h"
#include "document/wx/OpenProgressReporter.h"
#include "document/wx/RebuildSceneEvent.h"
#include "document/wx/ScanFileChoices.h"
#include "res/CommandIds.h"
#include "wxbase/FilePrompter.h"
#include "wxbase/StatusSink.h"
#include "wxbase/TorneskMessage.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTorneskDoc, wxDocument);

// A range entry sends every id between its two ends to one handler, so the handlers work out the
// item from the event's id.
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

namespace {
// File names on Linux are bytes; wx gives them back in the file-name encoding.
std::string ToFileName(const wxString& path) {
    return std::string(path.fn_str());
}

// The Material dialog of an export, started at the defaults. Cancel keeps
// them; the export goes on either way.
Material AskMaterial() {
    CMaterialDlg dialog;
    dialog.SetMaterial(Material{});
    dialog.ShowModal();
    return dialog.GetMaterial();
}

}  // namespace

// Frees the loaded data only after the toolkit's own step has succeeded; a refusal there leaves
// them in place.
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
    // Read into fresh storage, which takes the loaded scan's place only once
    // the whole Open has succeeded: a mistyped name, a file that cannot be
    // read, a lack of memory or a press of Cancel keep the scan on screen,
    // with its title, status and exports, as it was.
    DocumentData incoming;
    {
        // The block ends the reporter's life, and with it the dialog, before a message box can be
        // shown.
        OpenProgressReporter progress(path);
        // Updating the progress dialog lets pending events run, so a view may be asked to paint in
        // the middle of the read.
        m_bLoading = true;
        result = incoming.OpenPointFile(ToFileName(path), &summary, progress.Callback());
        m_bLoading = false;
    }
    // The failure is asked of incoming, since it belongs to this attempt and not to the scan on
    // screen. The text is shown before the result is tested, so any message that comes with a
    // successful Open is shown too.
    const std::string message =
        DescribeOpenResult(result, ToFileName(path), incoming.GetOpenFailure());
    if (!message.empty()) {
        TorneskMessageBox(wxString(message));
    }
    if (result != OpenResult::Opened) {
        return result;
    }
    // From here on nothing returns early: the title must be set before the frames are refreshed,
    // and the data must be in place before the views are told to rebuild.
    SwapData(incoming);
    SetTitle(path);
    UpdateFrameTitle();
    GetDocumentManager()->AddFileToHistory(path);
    ShowStatus(GetDocumentWindow(), DescribeOpen(summary));
    NotifyViews();
    return result;
}

void CTorneskDoc::NotifyViews() {
    for (wxView* view : GetViewsVector()) {
        // The queue takes ownership of the event and deletes it, so each view needs one of its
        // own.
        wxQueueEvent(view, new wxCommandEvent(WM_REBUILD_SCENE));
    }
}

// With 1200 points, 3400 edges, 2200 triangles, no image size and one skipped line this gives
// "1200 points, 3400 edges, 2200 triangles, no image, 1 line skipped".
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
    // An empty path means that no file was chosen.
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
    if (!path.empty()) {
        OpenSecondScan(path);
    }
}

bool CTorneskDoc::OpenSecondScan(const wxString& path) {
    // Tested here as well as in the menu handler, because this method is public.
    if (!m_pCloud) {
        return false;
    }
    m_bLoading = true;
    const bool opened = OpenSecondCloud(ToFileName(path));
    // Cleared before the message box below, whose event loop can repaint the views.
    m_bLoading = false;
    if (!opened) {
        // OpenSecondCloud tells only success or failure, so the result is given as CouldNotOpen
        // and the reason comes from GetOpenFailure.
        TorneskMessageBox(wxString(
            DescribeOpenResult(OpenResult::CouldNotOpen, ToFileName(path), GetOpenFailure())));
        return false;
    }
    // The title, the file history and the status text stay those of the first scan.
    NotifyViews();
    return true;
}

void CTorneskDoc::OnUpdateFileOpenSecond(wxUpdateUIEvent& event) {
    event.Enable(m_pCloud != nullptr);
}

void CTorneskDoc::OnRecentFile(wxCommandEvent& event) {
    wxFileHistory* history = GetDocumentManager()->GetFileHistory();
    // The ids run on from wxID_FILE1, so wxID_FILE3 gives index 2.
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (!history || index >= history->GetCount()) {
        return;
    }
    const wxString path = history->GetHistoryFile(index);
    // A file that is gone would fail the same way every time; one whose
    // loading the user stopped is still there for another time.
    if (OpenScan(path) == OpenResult::CouldNotOpen) {
        // The index still names the same entry, because OpenScan adds to the history, and so
        // reorders it, only on success.
        GetDocumentManager()->RemoveFileFromHistory(index);
    }
}

void CTorneskDoc::OnUpdateRecentFile(wxUpdateUIEvent& event) {
    wxFileHistory* history = GetDocumentManager()->GetFileHistory();
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    event.Enable(history && index < history->GetCount());
}

// Handling the event without calling Skip keeps it from going on to the toolkit's own save
// command.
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
            RunExport(ExportFormat::Ply, PlyFileChoice());
            break;
        case ID_EXPORT_PLY_ASCII:
            RunExport(ExportFormat::PlyAscii, PlyFileChoice());
            break;
        case ID_EXPORT_OBJ:
            RunExport(ExportFormat::Obj, ObjFileChoice());
            break;
        case ID_EXPORT_GLTF:
            RunExport(ExportFormat::Gltf, GltfFileChoice());
            break;
        // Reached by an id inside the table's range that has no case here; nothing is exported.
        default:
            break;
    }
}

void CTorneskDoc::RunExport(ExportFormat format, const FileChoice& choice) {
    ExportChoices choices;
    // Holding choice by reference is enough, since the caller's object outlives the local choices.
    choices.choosePath = [&choice]() -> std::optional<std::string> {
        const wxString path = FilePrompter::Current().ChooseSavePath(choice);
        if (path.empty()) {
            // Tells the sequence that no file was chosen, which an empty string would not say as
            // plainly.
            return std::nullopt;
        }
        return ToFileName(path);
    };
    choices.chooseMaterial = AskMaterial;
    ExportFailure failure;
    const ExportResult result = RunExportSequence(format, *this, choices, &failure);
    const std::string message = DescribeExportResult(result, failure);
    // An empty text means there is nothing to tell the user.
    if (!message.empty()) {
        TorneskMessageBox(wxString(message));
    }
}

// SetTitle only stores the new title; this makes each view take it up, so it must be called
// afterwards.
void CTorneskDoc::UpdateFrameTitle() {
    for (wxView* view : GetViewsVector()) {
        view->OnChangeFilename();
    }
}
