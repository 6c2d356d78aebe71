#pragma once

#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder for the large inputs a
// benchmark writes once, removed with all it holds when the object goes, so
// that runs side by side keep apart and no run leaves its files behind.
class ScratchFolder {
  public:
    // Throws std::system_error when no folder can be made: there is nothing
    // to measure then.
    ScratchFolder();
    // The same under another folder (one in memory, for instance).
    explicit ScratchFolder(const std::string& parent);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The path of name inside the folder.
    std::string File(std::string_view name) const { return path + "/" + std::string(name); }

  private:
    std::string path;
};
