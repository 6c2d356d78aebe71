#pragma once

#include <deque>
#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/string.h>

#include "wxbase/FilePrompter.h"

class CMainFrame;
class CTorneskApp;
class CTorneskDoc;
class CTorneskView;

// Answers the document's file choices from a script; an empty script answers
// as a user who cancels.
class ScriptedFilePrompter : public FilePrompter {
  public:
    wxString ChooseOpenPath(const FileChoice& choice) override;
    wxString ChooseSavePath(const FileChoice& choice) override;

    std::deque<wxString> openPaths;
    std::deque<wxString> savePaths;
    int openRequests = 0;
    int saveRequests = 0;
    FileChoice lastChoice;
};

// The one application of the test run, started once with its frame on screen.
class Gui {
  public:
    static CTorneskApp& App();
    static CMainFrame& Frame();
    static CTorneskDoc& Doc();
    static CTorneskView& View();
    static ScriptedFilePrompter& Prompter();

    // Sends a command the way a menu item does: to the frame.
    static void Command(int id);
    // Lets queued events (the rebuild) and painting run.
    static void Pump();
    // Puts the menus and the toolbar in step with their update handlers.
    static void UpdateUi();

    // File > New with the script emptied: every test starts from an empty
    // document.
    static void Reset();
    // File > Open of path through the prompter.
    static void Open(const wxString& path);

    static wxString Fixture(const char* name);
    // A folder of this test run for files the tests write.
    static wxString ScratchDir();
};

// Pixels of picture whose red, green or blue exceeds the background's by more
// than a little.
int CountLitPixels(const wxImage& picture);

// Gives the text of a file, empty when it cannot be read.
std::string ReadText(const wxString& path);
