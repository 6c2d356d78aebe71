/*
 * Routes requests for file paths to a replaceable prompter, with wx's native dialogs as the
 * fallback. Current is looked up on each use, so a replacement takes effect at the next call.
 * Cancelling and declining to replace a file both come back as an empty path.
 */
#include "wxbase/FilePrompter.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "document/MessageTexts.h"
#include "wxbase/TorneskMessage.h"

namespace {

// Not owned: a prompter put here must stay alive until it is replaced again or reset to null.
FilePrompter* replacement = nullptr;

// The toolkit asks before replacing the name the user typed; when we add the
// extension ourselves the name changes, so we ask again for the new one.
bool MayReplace(const wxString& path) {
    if (!wxFileName::Exists(path)) {
        return true;
    }
    const wxString question = wxString::Format(kReplaceFileQuestion, path);
    return TorneskAskYesNo(question);
}

}  // namespace

FilePrompter& FilePrompter::Current() {
    static DialogFilePrompter dialogs;
    return replacement ? *replacement : dialogs;
}

void FilePrompter::Replace(FilePrompter* prompter) {
    replacement = prompter;
}

wxString DialogFilePrompter::ChooseOpenPath(const FileChoice& choice) {
    wxFileDialog dialog(nullptr, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        choice.filter, wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK) {
        return wxEmptyString;
    }
    return dialog.GetPath();
}

wxString DialogFilePrompter::ChooseSavePath(const FileChoice& choice) {
    wxFileDialog dialog(nullptr, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        choice.filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) {
        return wxEmptyString;
    }
    const wxString typed = dialog.GetPath();
    const wxString path = WithDefaultExtension(typed, choice.defaultExtension);
    // Typing "scan" with the default extension "txt" gives "scan.txt", but the dialog checked just
    // "scan". An unchanged path was already confirmed there, so it is not asked about twice.
    if (path != typed && !MayReplace(path)) {
        return wxEmptyString;
    }
    return path;
}

wxString WithDefaultExtension(const wxString& path, const wxString& extension) {
    if (path.empty() || extension.empty() || wxFileName(path).HasExt()) {
        return path;
    }
    return path + "." + extension;
}
