/*
 * Builds the main window and keeps its bars up to date. The building is done in OnCreate, not the
 * constructor, so that a failure can be reported; until then the bar pointers are null, which
 * several methods check. Afterwards idle events drive the lock-key panes and the alignment pane,
 * while menu events show or hide the bars. A dropped scan goes to whichever document is current
 * when the open runs.
 */
#include "app/MainFrame.h"

#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "app/MainAccelerators.h"
#include "app/MainMenu.h"
#include "app/RecentFileMenu.h"
#include "app/ScanDropTarget.h"
#include "app/StringTable.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/wx/AlignmentStatus.h"
#include "res/CommandIds.h"
#include "res/toolbar_fit.xpm"
#include "res/toolbar_new.xpm"
#include "res/toolbar_open.xpm"
#include "res/toolbar_open_second.xpm"
#include "res/toolbar_save.xpm"
#include "res/toolbar_transformation.xpm"
#include "res/tornesk_16.xpm"
#include "res/tornesk_32.xpm"

wxBEGIN_EVENT_TABLE(CMainFrame, wxDocParentFrame)
    EVT_MENU(ID_VIEW_TOOLBAR, CMainFrame::OnViewToolbar)
    EVT_UPDATE_UI(ID_VIEW_TOOLBAR, CMainFrame::OnUpdateViewToolbar)
    EVT_MENU(ID_VIEW_STATUS_BAR, CMainFrame::OnViewStatusBar)
    EVT_UPDATE_UI(ID_VIEW_STATUS_BAR, CMainFrame::OnUpdateViewStatusBar)
    EVT_MENU(ID_APP_EXIT, CMainFrame::OnAppExit)
    EVT_IDLE(CMainFrame::OnIdle)
wxEND_EVENT_TABLE()

namespace {
// Ties a pane to the key whose state it shows and to the text it holds while that key is on.
struct LockPane {
    CMainFrame::Pane pane;
    wxKeyCode key;
    const char* text;
};

constexpr LockPane kLockPanes[] = {
    {CMainFrame::kCapsPane, WXK_CAPITAL, "CAP"},
    {CMainFrame::kNumPane, WXK_NUMLOCK, "NUM"},
    {CMainFrame::kScrollPane, WXK_SCROLL, "SCRL"},
};

}  // namespace

// Wide enough for the longest prompt beside the lock panes and the alignment
// pane of a second cloud.
CMainFrame::CMainFrame(wxDocManager* manager)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, "Tornesk", wxDefaultPosition,
                       wxSize(1024, 640)) {}

// Defined here because the unique_ptr member needs the whole RecentFileMenu type to delete it, and
// the header only declares that class.
CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate() {
    wxMenuBar* menuBar = CreateMainMenuBar();
    SetMenuBar(menuBar);
    // File is the first menu that CreateMainMenuBar appends, hence 0; a menu put before it would
    // receive the recent files instead.
    wxMenu* fileMenu = menuBar->GetMenu(0);
    m_pRecentFiles = std::make_unique<RecentFileMenu>(fileMenu, m_docManager->GetFileHistory());
    RefreshRecentFiles();
    SetAcceleratorTable(CreateMainAccelerators());

    wxIconBundle icons;
    icons.AddIcon(wxIcon(tornesk_32_xpm));
    icons.AddIcon(wxIcon(tornesk_16_xpm));
    SetIcons(icons);

    if (!CreateToolBarWithButtons() || !CreateStatusBarWithPanes()) {
        return false;
    }
    // The window owns its drop target and deletes it, so no pointer is kept.
    SetDropTarget(new ScanDropTarget([this](const wxString& path) {
        // Not inside the drop itself: the Open may show a message box.
        CallAfter([this, path] { OpenDroppedScan(path); });
    }));
    return true;
}

bool CMainFrame::CreateToolBarWithButtons() {
    m_wndToolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    if (!m_wndToolBar) {
        return false;
    }
    m_wndToolBar->SetToolBitmapSize(wxSize(16, 15));
    // An id whose string-table entry has no second line gets an empty tooltip.
    const auto addTool = [this](int id, const char* const* picture) {
        m_wndToolBar->AddTool(id, wxEmptyString, wxBitmap(picture), StringTable::Tooltip(id));
        m_wndToolBar->SetToolLongHelp(id, StringTable::Prompt(id));
    };
    addTool(wxID_NEW, toolbar_new_xpm);
    addTool(wxID_SAVE, toolbar_save_xpm);
    m_wndToolBar->AddSeparator();
    addTool(wxID_OPEN, toolbar_open_xpm);
    addTool(ID_FILE_OPEN_SECOND, toolbar_open_second_xpm);
    m_wndToolBar->AddSeparator();
    addTool(ID_VIEW_TRANSFORMATION, toolbar_transformation_xpm);
    m_wndToolBar->AddSeparator();
    addTool(ID_VIEW_FIT, toolbar_fit_xpm);
    // Realize must follow the last AddTool, since it lays out the tools added so far.
    return m_wndToolBar->Realize();
}

bool CMainFrame::CreateStatusBarWithPanes() {
    // As a count, kAlignmentPane is 4: the message, CAP, NUM and SCRL panes that stand before it.
    m_wndStatusBar = CreateStatusBar(kAlignmentPane);
    if (!m_wndStatusBar) {
        return false;
    }
    SetPanes(false);
    SetStatusText(StringTable::IdleMessage(), kMessagePane);
    UpdateLockPanes();
    return true;
}

void CMainFrame::SetPanes(bool showAlignment) {
    // The three lock panes share the width of their longest text, plus a margin of 16 pixels.
    const int lockWidth = m_wndStatusBar->GetTextExtent("SCRL").x + 16;
    // Without a second cloud the alignment pane has nothing to say, and the
    // room goes to the prompts.
    const int alignmentWidth = m_wndStatusBar->GetTextExtent(WidestAlignmentStatus()).x + 16;
    // The width -1 lets the message pane take what the fixed panes leave. The array holds five
    // widths, but only the first count of them are read: four without the alignment pane, five
    // with it.
    const int widths[kPaneCount] = {-1, lockWidth, lockWidth, lockWidth, alignmentWidth};
    const int count = showAlignment ? kPaneCount : kAlignmentPane;
    m_wndStatusBar->SetFieldsCount(count, widths);
}

void CMainFrame::RefreshRecentFiles() {
    if (m_pRecentFiles) {
        m_pRecentFiles->Refresh();
    }
}

void CMainFrame::ShowStatus(const wxString& text) {
    if (m_wndStatusBar) {
        SetStatusText(text, kMessagePane);
    }
}

// Runs at every idle event, so it compares before it writes: the panes are laid out again only
// when the text turns from empty to filled or back, and the text is set only when it differs.
void CMainFrame::UpdateAlignmentPane() {
    if (!m_wndStatusBar) {
        return;
    }
    const wxString text = DescribeAlignmentStatus(m_docManager->GetAnyUsableView());
    // With four fields 4 > 4 is false, so the pane is absent; with five it is present.
    const bool shown = m_wndStatusBar->GetFieldsCount() > kAlignmentPane;
    if (shown != !text.empty()) {
        SetPanes(!text.empty());
    }
    // The test for an empty text comes first, because the pane then no longer exists and must not
    // be read.
    if (!text.empty() && m_wndStatusBar->GetStatusText(kAlignmentPane) != text) {
        m_wndStatusBar->SetStatusText(text, kAlignmentPane);
    }
}

void CMainFrame::UpdateLockPanes() {
    if (!m_wndStatusBar) {
        return;
    }
    for (const LockPane& lock : kLockPanes) {
        // For these three keys wxGetKeyState tells whether the lock is on, not whether the key is
        // held down.
        const wxString text = wxGetKeyState(lock.key) ? lock.text : "";
        if (m_wndStatusBar->GetStatusText(lock.pane) != text) {
            m_wndStatusBar->SetStatusText(text, lock.pane);
        }
    }
}

void CMainFrame::OpenDroppedScan(const wxString& path) {
    // The cast gives null when there is no current document or it has another class; the drop then
    // does nothing.
    if (auto* doc = wxDynamicCast(m_docManager->GetCurrentDocument(), CTorneskDoc)) {
        doc->OpenScan(path);
    }
}

void CMainFrame::OnViewToolbar(wxCommandEvent&) {
    m_wndToolBar->Show(!m_wndToolBar->IsShown());
    // Showing or hiding a bar does not lay out the frame again; the size event makes it share out
    // the room anew.
    SendSizeEvent();
}

void CMainFrame::OnUpdateViewToolbar(wxUpdateUIEvent& event) {
    event.Check(m_wndToolBar && m_wndToolBar->IsShown());
}

void CMainFrame::OnViewStatusBar(wxCommandEvent&) {
    m_wndStatusBar->Show(!m_wndStatusBar->IsShown());
    SendSizeEvent();
}

void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& event) {
    event.Check(m_wndStatusBar && m_wndStatusBar->IsShown());
}

void CMainFrame::OnAppExit(wxCommandEvent&) {
    // Close, unlike Destroy, sends a close event, so wxDocParentFrame can first ask the documents
    // and keep the window open.
    Close();
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
    // Lets the base classes see the idle event too.
    event.Skip();
    UpdateLockPanes();
    UpdateAlignmentPane();
}
