#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "document/DocumentData.h"
#include "document/ExportWriter.h"
#include "document/formats/ExportedScan.h"
#include "tests/support/TempDirectory.h"

// A scan written as its four files into a fresh folder and opened as the
// viewer opens it.
struct OpenedScan {
    std::unique_ptr<TempDirectory> folder;
    std::unique_ptr<DocumentData> data;
    std::string pointFile;
};

// points: the .pts text; edges, triangles: the .edg and .trg text (none when
// empty); ppm: the picture's bytes (none when empty).
OpenedScan OpenScan(std::string_view points, std::string_view edges = {},
                    std::string_view triangles = {}, std::string_view ppm = {});

// Opens a file of any kind the Open reads (a .pts or a .ply) into fresh data.
std::unique_ptr<DocumentData> OpenFile(const std::string& path);

// A small textured scan: four image points of a 2 x 2 picture, off the
// origin, two triangles and an edge.
OpenedScan OpenTexturedSquare();

// The bytes a writer hands to its sink.
class StringSink : public ExportSink {
  public:
    bool WriteBytes(const char* data, std::size_t size) override {
        bytes.append(data, size);
        return true;
    }
    std::string bytes;
};
