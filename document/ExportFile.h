#pragma once

#include <memory>
#include <string>

#include "document/ExportWriter.h"
#include "files/SafeFile.h"

// The file an export writes, through the program's one safe writer
// (SafeFile): the target is replaced only once every byte is written and
// synced, and is never truncated or removed when anything fails. A device or
// FIFO at the path is written in place; a path through symbolic links
// replaces the file the links lead to and keeps the links.
//
// Use: Create(path), which tells at once whether the file can be made; then
// write through GetWriter(); then Commit(). An ExportFile destroyed (or created
// again) before Commit removes what it wrote.
class ExportFile : private ExportSink {
  public:
    ExportFile() = default;
    ~ExportFile() override;

    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // False, with nothing created, when the file cannot be made there (missing
    // or unwritable folder, write-protected file, a folder at the path, a link
    // planted in a shared folder, a file of the scan being read): show "Could
    // not open file" with GetFailure's reason.
    bool Create(const std::string& path);
    // Valid between a successful Create and Commit.
    ExportWriter& GetWriter() { return *writer; }
    // Writes out the rest, syncs and puts the file in place. False when any
    // write, the sync, the close or the rename failed (show "Could not write
    // file"); a replaced file is then left as it was.
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Discard();

    const FileFailure& GetFailure() const { return file.GetFailure(); }
    // For companion files committed together (SafeFile::CommitTogether),
    // after GetWriter().Flush().
    SafeFile& GetSafeFile() { return file; }

  private:
    bool WriteBytes(const char* data, std::size_t size) override;

    SafeFile file;
    std::unique_ptr<ExportWriter> writer;
};
