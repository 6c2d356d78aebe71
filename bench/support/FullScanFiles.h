#pragma once

#include <string>

#include "bench/support/ScratchFolder.h"

// The files of a full-size scan, written once into a scratch folder: a
// 1000 x 1000 grid of image points (eight numbers a line), about two million
// edges and two million triangles over it, and a 640 x 480 P6 picture.
class FullScanFiles {
  public:
    static constexpr int kSide = 1000;
    static constexpr int kPointCount = kSide * kSide;
    static constexpr int kTriangleCount = 2 * (kSide - 1) * (kSide - 1);

    FullScanFiles();

    // The file with this suffix: "pts", "edg", "trg" or "ppm".
    std::string Path(const char* suffix) const {
        return folder.File("scan." + std::string(suffix));
    }

  private:
    void WritePoints() const;
    void WriteIndexFiles() const;
    void WritePicture() const;

    ScratchFolder folder;
};
