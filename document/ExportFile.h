#pragma once

#include <memory>
#include <string>

#include "document/ExportWriter.h"

// The file an export writes, replaced safely: the bytes go to a new file beside
// the target, which takes the target's place only once every byte is written
// and synced. Until then, and whenever anything fails, the user's existing
// file stays as it was.
//
// Use: Create(path), which tells at once whether the file can be made; then
// write through GetWriter(); then Commit(). An ExportFile destroyed (or created
// again) before Commit removes what it wrote.
//
// A path naming something other than a regular file (/dev/null, /dev/stdout, a
// FIFO) cannot be replaced; it is written directly, and every write is still
// checked. A path that is a symbolic link replaces the file the link points
// to, never the link.
class ExportFile : private ExportSink {
  public:
    ExportFile() = default;
    ~ExportFile() override;

    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // False, with nothing created, when the file cannot be made there (missing
    // or unwritable directory, unwritable file, a directory at the path): show
    // "Could not open file".
    bool Create(const std::string& path);
    // Valid between a successful Create and Commit.
    ExportWriter& GetWriter() { return *writer; }
    // Writes out the rest, syncs and puts the file in place. False when any
    // write, the sync, the close or the rename failed (show "Could not write
    // file"); a replaced file is then left as it was.
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Discard();

  private:
    bool WriteBytes(const char* data, std::size_t size) override;
    bool OpenDirectly(const std::string& path);
    bool OpenBeside(const std::string& target, const struct stat* existing);

    int fd = -1;
    // The regular file that Commit replaces; empty when writing directly.
    std::string targetPath;
    std::string tempPath;
    std::unique_ptr<ExportWriter> writer;
};
