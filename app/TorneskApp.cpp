#include "app/TorneskApp.h"

#include <wx/cmdline.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/TorneskDocManager.h"
#include "document/UserConfigFolder.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/wx/TorneskView.h"

wxBEGIN_EVENT_TABLE(CTorneskApp, wxApp)
    EVT_MENU(wxID_ABOUT, CTorneskApp::OnAppAbout)
    EVT_UPDATE_UI(wxID_UNDO, CTorneskApp::OnUpdateUnhandled)
    EVT_UPDATE_UI(wxID_CUT, CTorneskApp::OnUpdateUnhandled)
    EVT_UPDATE_UI(wxID_COPY, CTorneskApp::OnUpdateUnhandled)
    EVT_UPDATE_UI(wxID_PASTE, CTorneskApp::OnUpdateUnhandled)
wxEND_EVENT_TABLE()

CTorneskApp::CTorneskApp() = default;

CTorneskApp::~CTorneskApp() = default;

void CTorneskApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("scan.pts", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CTorneskApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (parser.GetParamCount() > 0) {
        // Made whole: the title and the recent-file list must name the scan
        // for a later run, which may start in another folder.
        wxFileName scan(parser.GetParam(0));
        scan.MakeAbsolute();
        m_commandLineScan = scan.GetFullPath();
    }
    return wxApp::OnCmdLineParsed(parser);
}

bool CTorneskApp::OnInit() {
    SetAppName("Tornesk");
    SetAppDisplayName("Tornesk");
    if (!wxApp::OnInit()) {
        return false;
    }
    // $XDG_CONFIG_HOME/Tornesk.conf, holding the recent files. The toolkit
    // writes it without making its folder, which a fresh account lacks.
    CreatePrivateFolder(UserConfigFolder());
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    wxConfigBase::Set(new wxFileConfig("Tornesk", wxEmptyString, wxEmptyString, wxEmptyString,
                                       wxCONFIG_USE_LOCAL_FILE));

    m_pDocManager = std::make_unique<CTorneskDocManager>();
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
    m_pDocManager->SetHistoryChanged([this] { m_pMainFrame->RefreshRecentFiles(); });
    m_pDocManager->LoadHistory();

    if (!m_pDocManager->CreateNewDocument()) {
        m_pMainFrame->Destroy();
        m_pMainFrame = nullptr;
        return false;
    }
    m_pMainFrame->Show();
    if (!m_commandLineScan.empty()) {
        CallAfter(&CTorneskApp::OpenCommandLineScan);
    }
    return true;
}

int CTorneskApp::OnExit() {
    if (m_pDocManager) {
        m_pDocManager->SaveHistory();
        m_pDocManager->SetHistoryChanged(nullptr);
    }
    m_pDocManager.reset();
    return wxApp::OnExit();
}

CTorneskDoc* CTorneskApp::GetDocument() const {
    return m_pDocManager ? wxDynamicCast(m_pDocManager->GetCurrentDocument(), CTorneskDoc)
                         : nullptr;
}

void CTorneskApp::OpenCommandLineScan() {
    if (CTorneskDoc* doc = GetDocument()) {
        doc->OpenScan(m_commandLineScan);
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
