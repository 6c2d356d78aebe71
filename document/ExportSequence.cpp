#include "document/ExportSequence.h"

bool ExportFiles::Create(const std::string& chosenPath) {
    path = chosenPath;
    return main.Create(path);
}

ExportWriter* ExportFiles::AddCompanion(const std::string& companionPath) {
    auto file = std::make_unique<ExportFile>();
    if (!file->Create(companionPath)) {
        companionRefused = true;
        return nullptr;
    }
    companions.push_back(std::move(file));
    return &companions.back()->GetWriter();
}

bool ExportFiles::Commit() {
    if (companionRefused) {
        return false;
    }
    for (const auto& companion : companions) {
        if (!companion->Commit()) {
            return false;
        }
    }
    return main.Commit();
}

ExportResult RunExportSequence(ExportFormat format, const ExportSource& source,
                               const ExportChoices& choices) {
    if (!HasDataToExport(format, source)) {
        return ExportResult::NothingToExport;
    }
    const std::optional<std::string> path = choices.choosePath();
    if (!path) {
        return ExportResult::Cancelled;
    }
    ExportFiles files;
    if (!files.Create(*path)) {
        return ExportResult::CouldNotOpen;
    }
    Material material;
    if (ExportUsesMaterial(format) && choices.chooseMaterial) {
        material = choices.chooseMaterial();
    }
    // A format that writes companion files takes `files` here instead, adds
    // them with AddCompanion and names them after files.GetPath().
    WriteExport(format, files.GetWriter(), source, material);
    if (files.CompanionRefused()) {
        return ExportResult::CouldNotOpen;
    }
    return files.Commit() ? ExportResult::Written : ExportResult::WriteFailed;
}

ExportResult ExportToFile(ExportFormat format, const ExportSource& source, const std::string& path,
                          const Material& material) {
    ExportChoices choices;
    choices.choosePath = [&path] { return std::optional<std::string>(path); };
    choices.chooseMaterial = [&material] { return material; };
    return RunExportSequence(format, source, choices);
}
