#include "document/ExportFile.h"

ExportFile::~ExportFile() {
    Discard();
}

bool ExportFile::Create(const std::string& path) {
    writer.reset();
    if (!file.Create(path)) {
        return false;
    }
    writer = std::make_unique<ExportWriter>(static_cast<ExportSink&>(*this));
    return true;
}

bool ExportFile::WriteBytes(const char* data, std::size_t size) {
    return file.Write(data, size);
}

bool ExportFile::Commit() {
    if (!writer) {
        return false;
    }
    // A block the file refused is kept as the file's failure, so the commit
    // below fails too and the target stays as it was.
    writer->Flush();
    writer.reset();
    return file.Commit();
}

void ExportFile::Discard() {
    writer.reset();
    file.Discard();
}
