#pragma once

#include <string>
#include <string_view>
#include <vector>

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes (also where a test took write permission away).
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& Path() const { return path; }
    // The path of name inside the folder.
    std::string File(std::string_view name) const { return path + "/" + std::string(name); }
    // Writes bytes to name (binary, replacing it) and gives its path.
    std::string Write(std::string_view name, std::string_view bytes) const;
    // The names of everything in the folder, sorted.
    std::vector<std::string> List() const;
    // A path to the character device "null" or "full": a node of our own in
    // this folder, so that code that wrongly replaced or removed it could not
    // harm the system's. Only root can make one; empty when no usable node
    // can be made.
    std::string Device(const std::string& name) const;

  private:
    std::string path;
};
