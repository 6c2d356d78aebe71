/*
 * Writes a scan's texts as sibling files named scan.* in a fresh temporary folder and then opens
 * only the .pts, leaving it to the reader to find the others by name. The siblings must therefore
 * be on disk before OpenFile runs. The folder travels with the data in the returned OpenedScan, so
 * the files last as long as the scan does.
 */
#include "tests/formats/FormatsTestScan.h"

#include <gtest/gtest.h>

OpenedScan OpenScan(std::string_view points, std::string_view edges, std::string_view triangles,
                    std::string_view ppm) {
    OpenedScan scan;
    scan.folder = std::make_unique<TempDirectory>();
    scan.pointFile = scan.folder->Write("scan.pts", points);
    if (!edges.empty()) {
        scan.folder->Write("scan.edg", edges);
    }
    if (!triangles.empty()) {
        scan.folder->Write("scan.trg", triangles);
    }
    if (!ppm.empty()) {
        scan.folder->Write("scan.ppm", ppm);
    }
    scan.data = OpenFile(scan.pointFile);
    return scan;
}

std::unique_ptr<DocumentData> OpenFile(const std::string& path) {
    auto data = std::make_unique<DocumentData>();
    // A failed open marks the test as failed but does not stop it, so the caller still gets a
    // non-null object.
    EXPECT_EQ(data->OpenPointFile(path), OpenResult::Opened) << path;
    return data;
}

// The picture's bytes are the points' colours in hexadecimal (0x0A 0x14 0x1E is 10 20 30).
OpenedScan OpenTexturedSquare() {
    // Pixels (row, column): 0,0 top left; 0,1 top right; 1,0; 1,1.
    const std::string ppm = std::string("P6\n2 2\n255\n") +
                            "\x0A\x14\x1E"
                            "\x28\x32\x3C"
                            "\x46\x50\x5A"
                            "\x64\x6E\x78";
    return OpenScan(
        "1000.5 2000.25 -3 10 20 30 0 0\n"
        "1001.5 2000.25 -3 40 50 60 0 1\n"
        "1000.5 2001.25 -3 70 80 90 1 0\n"
        "1001.5 2001.25 -3 100 110 120 1 1\n",
        "0 3\n", "0 1 2\n2 1 3\n", ppm);
}
