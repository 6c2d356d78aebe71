#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// The files a loaded scan was read from, which no writer of this process may
// replace: an export given the point file's name (or a sidecar's, or another
// spelling of either, or a hard link to one) would destroy the data it is
// made from. Files are known by device and inode, so every spelling counts.
//
// Each object holds its own files and enters them in one register of the
// process for as long as it holds them; the writer asks IsProtected.
class ProtectedInputs {
  public:
    ProtectedInputs() = default;
    ~ProtectedInputs();
    ProtectedInputs(const ProtectedInputs&) = delete;
    ProtectedInputs& operator=(const ProtectedInputs&) = delete;

    // Adds the file at path; a path where nothing is found adds nothing.
    void Add(const std::string& path);
    void Clear();
    // Exchanges the files of two holders; the register stays as it is.
    void Swap(ProtectedInputs& other) { files.swap(other.files); }

    // Whether any holder in the process holds the file.
    static bool IsProtected(dev_t device, ino_t inode);

  private:
    std::vector<std::pair<dev_t, ino_t>> files;
};
