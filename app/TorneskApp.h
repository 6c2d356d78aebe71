#pragma once

#include <memory>

#include <wx/app.h>

class CMainFrame;
class CTorneskDoc;
class CTorneskDocManager;
class wxUpdateUIEvent;

// The application: sets up the configuration, the document manager with its
// one template, the main frame and the one document, and opens a scan named
// on the command line once the window is up.
class CTorneskApp : public wxApp {
  public:
    CTorneskApp();
    ~CTorneskApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    // A lack of memory in a command that has no answer of its own is said in
    // a message box and the program goes on, with the data as the command
    // left it; any other exception ends the program as before.
    bool OnExceptionInMainLoop() override;

    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    CTorneskDocManager* GetDocManager() const { return m_pDocManager.get(); }
    CTorneskDoc* GetDocument() const;

    // The scan named on the command line, empty when none was.
    const wxString& GetCommandLineScan() const { return m_commandLineScan; }
    // Runs the Open sequence on that scan (after OnInit, from the event loop),
    // then loads the second beside it.
    void OpenCommandLineScan();

  private:
    void OnAppAbout(wxCommandEvent& event);
    void OnUpdateUnhandled(wxUpdateUIEvent& event);

    std::unique_ptr<CTorneskDocManager> m_pDocManager;
    CMainFrame* m_pMainFrame = nullptr;
    wxString m_commandLineScan;
    wxString m_commandLineSecond;

    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(CTorneskApp);
