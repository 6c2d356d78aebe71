/*
 * Writes the four files of a synthetic scan when the object is constructed. Points are written row
 * by row, and the edges and triangles refer to them by their position in that order, so the loops
 * must agree. The content is computed from the indices alone and is the same on every run.
 */
#include "bench/support/FullScanFiles.h"

#include <cstdio>

FullScanFiles::FullScanFiles() {
    WritePoints();
    WriteIndexFiles();
    WritePicture();
}

void FullScanFiles::WritePoints() const {
    std::FILE* file = std::fopen(Path("pts").c_str(), "w");
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            // Scaling to 480 rows and 640 columns stays inside the picture: index 999 gives 479
            // and 639.
            std::fprintf(file, "%.6f %.6f %.6f %d %d %d %d %d\n", (c - 500) * 0.001,
                         (r - 500) * 0.001, 1.5 + 0.0001 * ((r * c) % 97), c % 256, r % 256,
                         (r + c) % 256, r * 480 / kSide, c * 640 / kSide);
        }
    }
    std::fclose(file);
}

void FullScanFiles::WriteIndexFiles() const {
    std::FILE* edges = std::fopen(Path("edg").c_str(), "w");
    std::FILE* triangles = std::fopen(Path("trg").c_str(), "w");
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const int i = r * kSide + c;
            if (c + 1 < kSide) {
                std::fprintf(edges, "%d %d\n", i, i + 1);
            }
            if (r + 1 < kSide) {
                std::fprintf(edges, "%d %d\n", i, i + kSide);
            }
            if (c + 1 < kSide && r + 1 < kSide) {
                // Splits the grid cell along the diagonal from i + 1 to i + kSide, both halves
                // winding the same way.
                std::fprintf(triangles, "%d %d %d\n%d %d %d\n", i, i + 1, i + kSide, i + 1,
                             i + kSide + 1, i + kSide);
            }
        }
    }
    std::fclose(edges);
    std::fclose(triangles);
}

void FullScanFiles::WritePicture() const {
    std::FILE* file = std::fopen(Path("ppm").c_str(), "wb");
    std::fprintf(file, "P6\n# time = 12.5\n640 480\n255\n");
    for (int i = 0; i < 640 * 480 * 3; ++i) {
        std::fputc(i * 7 % 251, file);
    }
    std::fclose(file);
}
