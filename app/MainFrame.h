#pragma once

#include <memory>

#include <wx/docview.h>

#include "wxbase/StatusSink.h"

class RecentFileMenu;
class wxStatusBar;
class wxToolBar;

// The main window: menus, keys, the toolbar, the status bar with its message
// pane and the CAP, NUM and SCRL panes, and the view's canvas in the client
// area. Closing it ends the program. Status text from the document and the
// view comes in through StatusSink and goes to the message pane.
class CMainFrame : public wxDocParentFrame, public StatusSink {
  public:
    explicit CMainFrame(wxDocManager* manager);
    ~CMainFrame() override;

    // Builds the menus, keys, toolbar, status bar and icon. False when a bar
    // could not be made; the frame is then of no use and should be destroyed.
    bool OnCreate();

    // Puts the File menu's recent files in step with the document manager.
    void RefreshRecentFiles();

    void ShowStatus(const wxString& text) override;

    wxStatusBar* m_wndStatusBar = nullptr;
    wxToolBar* m_wndToolBar = nullptr;

    // The status bar's panes. kAlignmentPane shows the relative transform
    // while a second cloud is loaded, and exists only then: a pane of no
    // width makes GTK's drawing fail.
    enum Pane { kMessagePane = 0, kCapsPane, kNumPane, kScrollPane, kAlignmentPane, kPaneCount };

  private:
    bool CreateToolBarWithButtons();
    bool CreateStatusBarWithPanes();
    // Four panes, or five with the alignment pane.
    void SetPanes(bool showAlignment);
    void UpdateLockPanes();
    void UpdateAlignmentPane();
    void OpenDroppedScan(const wxString& path);

    void OnViewToolbar(wxCommandEvent& event);
    void OnUpdateViewToolbar(wxUpdateUIEvent& event);
    void OnViewStatusBar(wxCommandEvent& event);
    void OnUpdateViewStatusBar(wxUpdateUIEvent& event);
    void OnAppExit(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

    std::unique_ptr<RecentFileMenu> m_pRecentFiles;

    wxDECLARE_EVENT_TABLE();
};
