/*
 * Runs an export from the data check to the commit, asking the caller's callbacks for the path and
 * material on the way. ExportFiles owns the chosen file and its companions and remembers the first
 * failure among them, which RunExportSequence copies out for the message. ExportToFile takes the
 * same route with fixed answers.
 */
#include "document/ExportSequence.h"

#include <cerrno>
#include <new>

#include "document/formats/ObjFiles.h"
#include "files/SafeFile.h"

void ExportFiles::NoteFailure(const std::string& failedPath, const FileFailure& reason) {
    // The first failure wins: if a companion was refused and the chosen file fails later, the
    // message still names the companion.
    if (!failure.reason.Failed()) {
        failure.path = failedPath;
        failure.reason = reason;
    }
}

bool ExportFiles::Create(const std::string& chosenPath) {
    path = chosenPath;
    if (!main.Create(path)) {
        NoteFailure(path, main.GetFailure());
        return false;
    }
    return true;
}

ExportWriter* ExportFiles::AddCompanion(const std::string& companionPath) {
    auto file = std::make_unique<ExportFile>();
    if (!file->Create(companionPath)) {
        NoteFailure(companionPath, file->GetFailure());
        // Stays set, so a format that carries on after the null pointer still cannot be committed.
        companionRefused = true;
        return nullptr;
    }
    companions.push_back(std::move(file));
    companionPaths.push_back(companionPath);
    // Growing the vector moves only the unique_ptrs, so writers handed out earlier stay valid.
    return &companions.back()->GetWriter();
}

bool ExportFiles::Commit() {
    if (companionRefused) {
        Discard();
        return false;
    }
    std::vector<SafeFile*> files;
    for (const auto& companion : companions) {
        // CommitTogether sees only the SafeFiles, so bytes still in a writer's buffer must be
        // pushed down first. The result can be ignored because a refused block remains as the
        // file's own failure.
        companion->GetWriter().Flush();
        files.push_back(&companion->GetSafeFile());
    }
    main.GetWriter().Flush();
    files.push_back(&main.GetSafeFile());
    if (SafeFile::CommitTogether(files)) {
        return true;
    }
    // Companions are looked at before the chosen file, so when several failed, the earliest
    // companion is the one reported.
    for (std::size_t i = 0; i < companions.size(); ++i) {
        if (companions[i]->GetFailure().Failed()) {
            NoteFailure(companionPaths[i], companions[i]->GetFailure());
        }
    }
    NoteFailure(path, main.GetFailure());
    return false;
}

void ExportFiles::Discard() {
    for (const auto& companion : companions) {
        companion->Discard();
    }
    main.Discard();
}

namespace {

ExportResult WriteAndCommit(ExportFormat format, const ExportSource& source,
                            const ExportChoices& choices, ExportFiles& files) {
    Material material;
    if (ExportUsesMaterial(format) && choices.chooseMaterial) {
        material = choices.chooseMaterial();
    }
    if (ExportWritesCompanions(format)) {
        WriteObjFiles(files, source);
    } else {
        WriteExport(format, files.GetWriter(), source, material);
    }
    // Commit would refuse this case too, but its false would be reported as WriteFailed instead of
    // CouldNotOpen.
    if (files.CompanionRefused()) {
        files.Discard();
        return ExportResult::CouldNotOpen;
    }
    return files.Commit() ? ExportResult::Written : ExportResult::WriteFailed;
}

}  // namespace

ExportResult RunExportSequence(ExportFormat format, const ExportSource& source,
                               const ExportChoices& choices, ExportFailure* failure) {
    if (!HasDataToExport(format, source)) {
        return ExportResult::NothingToExport;
    }
    const std::optional<std::string> path = choices.choosePath();
    if (!path) {
        return ExportResult::Cancelled;
    }
    // Declared outside the try block so that the handler can still discard the files.
    ExportFiles files;
    ExportResult result;
    try {
        result = files.Create(*path) ? WriteAndCommit(format, source, choices, files)
                                     : ExportResult::CouldNotOpen;
    } catch (const std::bad_alloc&) {
        // The writer's buffer or a format's own tables found no memory:
        // every file is dropped and the targets stay as they were.
        files.Discard();
        if (failure != nullptr) {
            *failure = {*path, FileFailure{ENOMEM, {}}};
        }
        return ExportResult::WriteFailed;
    }
    // After a successful export this copies an empty failure over whatever the caller's object
    // held; the early returns above leave that object untouched.
    if (failure != nullptr) {
        *failure = files.GetFailure();
    }
    return result;
}

ExportResult ExportToFile(ExportFormat format, const ExportSource& source, const std::string& path,
                          const Material& material, ExportFailure* failure) {
    ExportChoices choices;
    // Capturing by reference is sound because both callbacks run before this function returns.
    choices.choosePath = [&path] { return std::optional<std::string>(path); };
    choices.chooseMaterial = [&material] { return material; };
    return RunExportSequence(format, source, choices, failure);
}
