#pragma once

#include <wx/string.h>

#include "wxbase/FileChoice.h"

// Asks the user for the path of a file to read or to write. The document gets
// every path through here, so that tests can answer in place of the native
// file dialog, which no modal-dialog hook can fill in.
class FilePrompter {
  public:
    virtual ~FilePrompter() = default;

    // The chosen path, or an empty string when the user cancelled.
    virtual wxString ChooseOpenPath(const FileChoice& choice) = 0;
    // As ChooseOpenPath; the user has already agreed to replace the file when
    // it exists.
    virtual wxString ChooseSavePath(const FileChoice& choice) = 0;

    // The prompter in use: the file dialogs unless replaced.
    static FilePrompter& Current();
    // Puts prompter in place of the file dialogs until it is replaced again;
    // null restores the dialogs. The caller keeps ownership.
    static void Replace(FilePrompter* prompter);
};

// The toolkit's file dialogs.
class DialogFilePrompter : public FilePrompter {
  public:
    wxString ChooseOpenPath(const FileChoice& choice) override;
    wxString ChooseSavePath(const FileChoice& choice) override;
};

// The path with "." + extension appended when its file name has no extension.
wxString WithDefaultExtension(const wxString& path, const wxString& extension);
