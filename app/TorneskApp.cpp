/*
 * Starts and ends the program. wxApp::OnInit parses the command line through the two overrides
 * here, so the scan paths are stored before the configuration, document manager, frame and first
 * document are made, in that order. The named scans are opened later, from the event loop. OnExit
 * saves the history and then takes the manager down.
 */
#include "app/TorneskApp.h"

#include <new>

#include <wx/cmdline.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/TorneskDocManager.h"
#include "document/MessageTexts.h"
#include "document/UserConfigFolder.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/wx/TorneskView.h"
#include "wxbase/TorneskMessage.h"

// wxWidgets asks the application last, so these update handlers act only when nothing before them
// has answered.
wxBEGIN_EVENT_TABLE(CTorneskApp, wxApp)
    EVT_MENU(wxID_ABOUT, CTorneskApp::OnAppAbout)
    EVT_UPDATE_UI(wxID_UNDO, CTorneskApp::OnUpdateUnhandled)
    EVT_UPDATE_UI(wxID_CUT, CTorneskApp::OnUpdateUnhandled)
    EVT_UPDATE_UI(wxID_COPY, CTorneskApp::OnUpdateUnhandled)
    EVT_UPDATE_UI(wxID_PASTE, CTorneskApp::OnUpdateUnhandled)
wxEND_EVENT_TABLE()

CTorneskApp::CTorneskApp() = default;

bool CTorneskApp::OnExceptionInMainLoop() {
    try {
        // wxWidgets calls this from inside a catch block, so the bare throw raises the same
        // exception again to sort it by type. Running out of memory is reported and the loop goes
        // on; another exception leaves this function.
        throw;
    } catch (const std::bad_alloc&) {
        TorneskMessageBox(kNotEnoughMemoryForCommandMessage);
        return true;
    }
}

CTorneskApp::~CTorneskApp() = default;

void CTorneskApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("scan.pts", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    parser.AddParam("second.pts", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

namespace {
// Made whole: the title and the recent-file list must name the scan for a
// later run, which may start in another folder.
wxString WholePath(const wxString& path) {
    wxFileName whole(path);
    whole.MakeAbsolute();
    return whole.GetFullPath();
}
}  // namespace

bool CTorneskApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    const size_t count = parser.GetParamCount();
    // An absent parameter gives an empty string, which later means that there is nothing to open.
    m_commandLineScan = count > 0 ? WholePath(parser.GetParam(0)) : wxString();
    m_commandLineSecond = count > 1 ? WholePath(parser.GetParam(1)) : wxString();
    return wxApp::OnCmdLineParsed(parser);
}

bool CTorneskApp::OnInit() {
    SetAppName("Tornesk");
    SetAppDisplayName("Tornesk");
    // False also when the command line was wrong or only asked for help; the program then ends.
    if (!wxApp::OnInit()) {
        return false;
    }
    // $XDG_CONFIG_HOME/Tornesk.conf, holding the recent files. The toolkit
    // writes it without making its folder, which a fresh account lacks.
    CreatePrivateFolder(UserConfigFolder());
    // The layout must be set before the configuration object is made, which takes its file's
    // folder from it.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    wxConfigBase::Set(new wxFileConfig("Tornesk", wxEmptyString, wxEmptyString, wxEmptyString,
                                       wxCONFIG_USE_LOCAL_FILE));

    m_pDocManager = std::make_unique<CTorneskDocManager>();
    // The template registers itself with the manager, which owns and deletes it.
    new wxDocTemplate(m_pDocManager.get(), "Tornes", "*.pts", wxEmptyString, "pts",
                      "Tornesk.Document", "Tornes Document", wxCLASSINFO(CTorneskDoc),
                      wxCLASSINFO(CTorneskView));

    m_pMainFrame = new CMainFrame(m_pDocManager.get());
    if (!m_pMainFrame->OnCreate()) {
        m_pMainFrame->Destroy();
        m_pMainFrame = nullptr;
        return false;
    }
    SetTopWindow(m_pMainFrame);
    // Set once the frame exists, which the callback uses, and before LoadHistory, so that a change
    // reported during loading reaches the menu.
    m_pDocManager->SetHistoryChanged([this] { m_pMainFrame->RefreshRecentFiles(); });
    m_pDocManager->LoadHistory();

    if (!m_pDocManager->CreateNewDocument()) {
        m_pMainFrame->Destroy();
        m_pMainFrame = nullptr;
        return false;
    }
    m_pMainFrame->Show();
    if (!m_commandLineScan.empty()) {
        // Put off until the event loop runs, when OnInit has returned and the window is shown.
        CallAfter(&CTorneskApp::OpenCommandLineScan);
    }
    return true;
}

int CTorneskApp::OnExit() {
    if (m_pDocManager) {
        // Must precede wxApp::OnExit, which deletes the configuration object.
        m_pDocManager->SaveHistory();
        // The callback uses the frame, which may already be gone, so it is dropped before the
        // manager is destroyed.
        m_pDocManager->SetHistoryChanged(nullptr);
    }
    m_pDocManager.reset();
    return wxApp::OnExit();
}

CTorneskDoc* CTorneskApp::GetDocument() const {
    // Null without a manager, without a current document, or when that document is of another
    // class.
    return m_pDocManager ? wxDynamicCast(m_pDocManager->GetCurrentDocument(), CTorneskDoc)
                         : nullptr;
}

void CTorneskApp::OpenCommandLineScan() {
    CTorneskDoc* doc = GetDocument();
    // The second scan is tried only after the first has opened.
    if (doc && doc->OpenScan(m_commandLineScan) == OpenResult::Opened &&
        !m_commandLineSecond.empty()) {
        doc->OpenSecondScan(m_commandLineSecond);
    }
}

void CTorneskApp::OnAppAbout(wxCommandEvent&) {
    CAboutDlg dialog;
    dialog.ShowModal();
}

// The commands that nothing handles are shown disabled.
void CTorneskApp::OnUpdateUnhandled(wxUpdateUIEvent& event) {
    event.Enable(false);
}
