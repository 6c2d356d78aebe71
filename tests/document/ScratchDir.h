#pragma once

#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();

    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The path of name inside the folder.
    std::string Path(std::string_view name) const;
    // Writes bytes to name (binary, replacing it) and gives its path.
    std::string Write(std::string_view name, std::string_view bytes) const;

  private:
    std::string root;
};

// A raw-form (P6) picture of cols x rows whose pixel (r, c) has red r % 256,
// green c % 256 and blue 7, with the given first comment line (no "#").
std::string MakeP6Picture(int cols, int rows, std::string_view comment = "");
