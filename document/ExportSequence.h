#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/Export.h"
#include "document/ExportFile.h"
#include "document/ExportMaterial.h"
#include "document/ExportResult.h"

// What the export sequence asks its caller, each at its moment: the viewer
// answers with its save and Material dialogs, the batch command with its
// options.
struct ExportChoices {
    // Required. Asked once there is something to export: the file to write,
    // or nothing when the user cancelled.
    std::function<std::optional<std::string>()> choosePath;
    // Asked once the file has been made, so that a place where nothing can be
    // written is known before the user types a material; only for the formats
    // that carry one (ExportUsesMaterial). Unset: the default material.
    std::function<Material()> chooseMaterial;
};

// The files one export writes: the one the user chose and, for formats that
// need them, companions beside it (a material library, a picture). Each is
// written safely (ExportFile). Commit syncs them all before any takes its
// place, then puts the companions in place first and the chosen file last, so
// that it never refers to a companion that is not there; a failure leaves the
// chosen file as it was.
class ExportFiles {
  public:
    // The chosen file; false when it cannot be made.
    bool Create(const std::string& path);
    const std::string& GetPath() const { return path; }
    ExportWriter& GetWriter() { return main.GetWriter(); }

    // A further file, named by the format from GetPath(). Null when it cannot
    // be made; the export then ends as "Could not open file" and nothing is
    // put in place.
    ExportWriter* AddCompanion(const std::string& companionPath);
    bool CompanionRefused() const { return companionRefused; }

    // False when any file could not be written and put in place.
    bool Commit();
    // Drops every file; the targets stay as they were.
    void Discard();

    // The file that failed and why, after a false Create, AddCompanion or
    // Commit.
    const ExportFailure& GetFailure() const { return failure; }

  private:
    void NoteFailure(const std::string& failedPath, const FileFailure& reason);

    std::string path;
    ExportFailure failure;
    std::vector<std::string> companionPaths;
    ExportFile main;
    std::vector<std::unique_ptr<ExportFile>> companions;
    bool companionRefused = false;
};

// The one export sequence of the viewer and the batch command: guard, path,
// file, material, bytes, commit. Every way it can end is in the result, whose
// message (DescribeExportResult, with failure when given: which file and why)
// the caller shows. A lack of memory while writing ends as WriteFailed with
// ENOMEM, every target as it was.
ExportResult RunExportSequence(ExportFormat format, const ExportSource& source,
                               const ExportChoices& choices, ExportFailure* failure = nullptr);

// The sequence with its answers given in advance, for callers that ask nothing
// in between: the batch command and tests.
ExportResult ExportToFile(ExportFormat format, const ExportSource& source, const std::string& path,
                          const Material& material = {}, ExportFailure* failure = nullptr);
