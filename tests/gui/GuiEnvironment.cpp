/*
 * Starts the real application once for the whole test run and drives it without a user. The
 * environment's SetUp() prepares scratch folders, the toolkit, an event loop and the hooks that
 * turn stray dialogs, log messages and assertions into test failures; TearDown() takes the
 * application down again. Between the two, the Gui helpers send commands to the frame and then
 * pump events, so that queued work can run before a test looks at the result. File choices come
 * from a scripted prompter, kept with the scratch path and the loop in one shared state.
 */
#include "tests/gui/GuiEnvironment.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "app/MainFrame.h"
#include "app/TorneskApp.h"
#include "app/TorneskDocManager.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/wx/TorneskView.h"
#include "render/wx/TorneskCanvas.h"

namespace {

constexpr int kSkipped = 77;

// Any dialog that no test expected: a failure, answered at once with Cancel
// so that the run goes on instead of waiting for a user.
class UnexpectedDialogHook : public wxModalDialogHook {
  protected:
    // A result other than wxID_NONE keeps the dialog from being shown and becomes the result of
    // ShowModal(). The most recently registered hook is asked first, so a dialog expected through
    // wxTEST_DIALOG is answered there and does not get here.
    int Enter(wxDialog* dialog) override {
        wxString text = dialog->GetTitle();
        if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
            text += ": " + message->GetMessage();
        }
        ADD_FAILURE() << "unexpected dialog " << text.utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class FailingLog : public wxLog {
  protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
        // More severe levels have smaller numbers, so this takes in fatal errors, errors and
        // warnings, while plain messages pass without failing the test.
        if (level <= wxLOG_Warning) {
            ADD_FAILURE() << "logged: " << text.utf8_string();
        }
    }
};

void ReportAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& message) {
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion " << cond.utf8_string() << " in " << func.utf8_string() << ": "
        << message.utf8_string();
}

// Shared by the environment and the Gui helpers. A null activator also tells TearDown() that the
// start did not get as far as a running toolkit.
struct State {
    wxString scratch;
    ScriptedFilePrompter prompter;
    UnexpectedDialogHook unexpected;
    wxGUIEventLoop* loop = nullptr;
    wxEventLoopActivator* activator = nullptr;
};

State& TheState() {
    // Made on first use and never deleted, so no destructor of its hook or strings runs at process
    // exit, after the toolkit has been cleaned up.
    static State* state = new State;
    return *state;
}

// Keeps the toolkit's settings and recent files out of the user's folders.
wxString MakeScratchHome() {
    char pattern[] = "/tmp/tornesk-gui-XXXXXX";
    // mkdtemp() writes the chosen name over the X's, so the pattern must be a writable array and
    // not a string literal.
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        return wxString();
    }
    const std::string root = dir;
    // A fresh account has no settings folder yet: neither the one named by
    // XDG_CONFIG_HOME nor ~/.config.
    const bool fresh = getenv("TORNESK_GUI_FRESH_ACCOUNT") != nullptr;
    for (const char* sub : {"/home", "/config", "/data"}) {
        // For a fresh account just "/config" is left out; XDG_CONFIG_HOME still names it below, so
        // the variable points to a folder that does not exist yet.
        if (!fresh || std::string(sub) != "/config") {
            wxMkdir(root + sub);
        }
    }
    // Set before wxEntryStart(), so the toolkit and the application see the scratch folders from
    // their first look.
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    return root;
}

class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!getenv("DISPLAY")) {
            // Reported to CTest as skipped (SKIP_RETURN_CODE), not as passed.
            std::fprintf(stderr, "no display to open the viewer's window on: skipped\n");
            std::exit(kSkipped);
        }
        State& state = TheState();
        state.scratch = MakeScratchHome();
        ASSERT_FALSE(state.scratch.empty());
        wxSetAssertHandler(ReportAssert);

        wxApp::SetInstance(new CTorneskApp);
        // Static because the toolkit takes argc by reference and argv as modifiable data, and may
        // use them after SetUp() has returned.
        static int argc = 1;
        static char name[] = "gui_tests";
        static char* argv[] = {name, nullptr};
        ASSERT_TRUE(wxEntryStart(argc, argv));
        // The toolkit's log would end the run with a message box; a test
        // that logs shows it on stderr and fails.
        delete wxLog::SetActiveTarget(new FailingLog);
        // The application's own main loop is never run here, so a loop is made by hand and
        // activated before OnInit(), which gives start-up code and the later wxYield() calls a
        // current loop.
        state.loop = new wxGUIEventLoop;
        state.activator = new wxEventLoopActivator(state.loop);
        ASSERT_TRUE(wxTheApp->CallOnInit());
        state.unexpected.Register();
        FilePrompter::Replace(&state.prompter);
        wxInitAllImageHandlers();

        // The canvas is usable once it is on screen and has been painted.
        wxStopWatch clock;
        // The window appears through events, so they are pumped while waiting. The limit of ten
        // seconds turns a window that never shows into a failure and not a hang.
        while (!Gui::View().GetCanvas()->IsShownOnScreen() && clock.Time() < 10000) {
            Gui::Pump();
            wxMilliSleep(10);
        }
        ASSERT_TRUE(Gui::View().GetCanvas()->IsShownOnScreen());
        Gui::Pump();
    }

    void TearDown() override {
        State& state = TheState();
        // GoogleTest calls TearDown() even after a failed SetUp(); without an activator there is
        // no frame to close.
        if (!state.activator) {
            return;
        }
        FilePrompter::Replace(nullptr);
        state.unexpected.Unregister();
        // True means the close cannot be vetoed. The frame is destroyed later, from the event
        // loop, so the events are pumped while the loop is still active.
        Gui::Frame().Close(true);
        Gui::Pump();
        wxTheApp->OnExit();
        // The activator goes before its loop, because its destructor puts the previously active
        // loop back.
        delete state.activator;
        delete state.loop;
        wxEntryCleanup();
    }
};

// The initializer runs before main(), so the environment is registered by the time the tests
// start. GoogleTest takes ownership of the object.
[[maybe_unused]] const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

wxString ScriptedFilePrompter::ChooseOpenPath(const FileChoice& choice) {
    // Counted and recorded before the script is looked at, so a request answered as cancelled
    // shows up too.
    ++openRequests;
    lastChoice = choice;
    if (openPaths.empty()) {
        return wxString();
    }
    const wxString path = openPaths.front();
    openPaths.pop_front();
    return path;
}

wxString ScriptedFilePrompter::ChooseSavePath(const FileChoice& choice) {
    ++saveRequests;
    lastChoice = choice;
    if (savePaths.empty()) {
        return wxString();
    }
    const wxString path = savePaths.front();
    savePaths.pop_front();
    return path;
}

CTorneskApp& Gui::App() {
    return *static_cast<CTorneskApp*>(wxTheApp);
}

CMainFrame& Gui::Frame() {
    return *App().GetMainFrame();
}

CTorneskDoc& Gui::Doc() {
    return *App().GetDocument();
}

CTorneskView& Gui::View() {
    return *wxStaticCast(Doc().GetFirstView(), CTorneskView);
}

ScriptedFilePrompter& Gui::Prompter() {
    return TheState().prompter;
}

void Gui::Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&Frame());
    // The handler runs inside this call, including the dialogs it opens; what it merely queues
    // runs in the Pump() after it.
    Frame().ProcessWindowEvent(event);
    Pump();
}

void Gui::Pump() {
    // An event handled in one round may queue another, so several rounds are made; the fixed
    // number ensures an end even if events keep coming.
    for (int round = 0; round < 5; ++round) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

void Gui::UpdateUi() {
    Frame().GetMenuBar()->UpdateMenus();
    Frame().m_wndToolBar->UpdateWindowUI();
}

void Gui::Reset() {
    // Assigning a new value keeps the prompter's address, so the pointer given to
    // FilePrompter::Replace() stays valid. Leftover paths and counts are gone before New is sent.
    Prompter() = ScriptedFilePrompter();
    Command(wxID_NEW);
    CTorneskDocManager* manager = App().GetDocManager();
    // Removing entry 0 moves the later ones up, so the same index serves until the list is empty.
    while (manager->GetHistoryFilesCount() > 0) {
        manager->RemoveFileFromHistory(0);
    }
}

void Gui::Open(const wxString& path) {
    Prompter().openPaths.push_back(path);
    Command(wxID_OPEN);
}

wxString Gui::Fixture(const char* name) {
    return wxString(TORNESK_FIXTURE_DIR) + "/" + name;
}

wxString Gui::ScratchDir() {
    return TheState().scratch;
}

int CountLitPixels(const wxImage& picture) {
    int lit = 0;
    const unsigned char* data = picture.GetData();
    const long size = static_cast<long>(picture.GetWidth()) * picture.GetHeight();
    for (long i = 0; i < size; ++i) {
        // The data holds three bytes for each pixel, red, green and blue in turn: pixel 2 is at
        // bytes 6, 7 and 8. One channel above 40 is enough, and exactly 40 is still dark.
        if (data[3 * i] > 40 || data[3 * i + 1] > 40 || data[3 * i + 2] > 40) {
            ++lit;
        }
    }
    return lit;
}

std::string ReadText(const wxString& path) {
    // Binary mode keeps the bytes as written, which the comparisons of binary exports and line
    // ends rely on.
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
