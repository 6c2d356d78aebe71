#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/FileFailure.h"

// The one way this program writes a file. The bytes go to a temporary file
// beside the target, named for it (".model.wrl.tornesk-Ab12Cd"), which takes
// the target's place by a rename only once every byte is written and synced.
// Until then, and whenever anything fails, the target is untouched: never
// truncated, never removed. SIGTERM, SIGINT and SIGHUP remove the temporary
// file before the process ends (TempFileCleanup).
//
// A device, FIFO or socket at the path cannot be replaced: it is written in
// place, and never created, removed or replaced. A name of one of our own
// descriptors (/dev/stdout, /dev/fd/3) is written through that descriptor,
// also when it leads to a regular file: the shell's "> out" or ">> log". What may not be written at
// all (ResolveWriteTarget) is refused before anything is made.
//
// Use: Create(path); Write as often as needed; Commit. A SafeFile destroyed,
// discarded or created again before Commit removes what it wrote. Several
// files that belong together (a model and its material file) are committed
// with CommitTogether: each takes its place only if all were written.
class SafeFile {
  public:
    SafeFile() = default;
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // False, with nothing created and GetFailure saying why, when the file
    // cannot be made there: show "Could not open file".
    bool Create(const std::string& path);
    // False once any write failed; later writes do nothing. The failure is
    // kept for Commit, so a caller may write on and check once.
    bool Write(const void* data, std::size_t size);
    // Syncs and puts the file in place. False when a write, the sync, the
    // close or the rename failed (show "Could not write file"); the target is
    // then as it was.
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Discard();

    // Companion files: none takes its place unless every one of them was
    // written and synced. False when any failed; each failed file's
    // GetFailure says why.
    static bool CommitTogether(const std::vector<SafeFile*>& files);

    bool IsOpen() const { return fd >= 0; }
    const FileFailure& GetFailure() const { return failure; }
    // The descriptor being written, for encoders that write themselves.
    int GetDescriptor() const { return fd; }

  private:
    bool OpenInPlace(const std::string& path);
    bool OpenBeside(const struct WriteTarget& target);
    // Flushes to the disk and closes: the part of a commit that can fail
    // without any change to the target.
    bool Finish();
    // Renames the finished temporary file over the target.
    bool Publish();
    bool Fail(int errorNumber, const char* detail = "");
    void RemoveTemporary();
    // Starts the disk's writing of the temporary file's newest bytes.
    void StartWriteback();

    int fd = -1;
    int directoryFd = -1;  // the target's folder, while a temporary file lives
    int cleanupSlot = -1;
    std::string targetName;  // in directoryFd; empty when writing in place
    std::string tempName;
    // Bytes written to the temporary file, and how many of them the disk has
    // been asked to write.
    std::size_t bytesWritten = 0;
    std::size_t writebackRequested = 0;
    FileFailure failure;
};
