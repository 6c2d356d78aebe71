/*
 * Checks the PLY writer at three levels: the header text, the exact bytes of the body and a round
 * trip through the PLY reader. Each test opens a scan with the shared helpers, gathers it with
 * CollectExportedScan and passes the result to PlyBytes, which writes into memory. Since the round
 * trip relies on the reader, the byte and text checks are what would catch an error that both
 * sides share.
 */
#include "document/formats/PlyWriter.h"

#include <gtest/gtest.h>

#include <cstring>

#include "document/formats/ExportedScan.h"
#include "document/formats/PlyReader.h"
#include "tests/formats/FormatsTestScan.h"

namespace {

// The scan's indices as the reader gives them, for comparing the two.
std::vector<std::int32_t> AsVector(const FilledVector<std::int32_t>& indices) {
    return {indices.begin(), indices.end()};
}

std::string PlyBytes(const ExportedScan& scan, PlyEncoding encoding) {
    StringSink sink;
    {
        // The writer is flushed and gone before the sink's bytes are returned, so nothing is still
        // held back in it.
        ExportWriter out(sink);
        WritePly(out, scan, encoding);
        EXPECT_TRUE(out.Flush());
    }
    return sink.bytes;
}

}  // namespace

TEST(PlyWriter, HeaderNamesWhatTheScanHas) {
    const OpenedScan textured = OpenTexturedSquare();
    const OpenedScan plain = OpenScan("0 0 0\n1 2 3\n");
    // One value after the coordinates is a grey level. This scan has an edge but no triangles, so
    // its header has colours and an edge element but neither normals nor faces.
    const OpenedScan grey = OpenScan("0 0 0 7\n1 2 3 9\n", "0 1\n");
    const struct {
        const char* name;
        // Only a reference is kept, so the opened scans above must outlive the table.
        const DocumentData& data;
        PlyEncoding encoding;
        const char* header;
    } cases[] = {
        {"textured mesh", *textured.data, PlyEncoding::BinaryLittleEndian,
         "ply\n"
         "format binary_little_endian 1.0\n"
         "comment Tornesk scan, file coordinates\n"
         "element vertex 4\n"
         "property double x\nproperty double y\nproperty double z\n"
         "property float nx\nproperty float ny\nproperty float nz\n"
         "property uchar red\nproperty uchar green\nproperty uchar blue\n"
         "property float s\nproperty float t\n"
         "element face 2\n"
         "property list uchar int vertex_indices\n"
         "element edge 1\n"
         "property int vertex1\nproperty int vertex2\n"
         "end_header\n"},
        {"plain points", *plain.data, PlyEncoding::Ascii,
         "ply\n"
         "format ascii 1.0\n"
         "comment Tornesk scan, file coordinates\n"
         "element vertex 2\n"
         "property double x\nproperty double y\nproperty double z\n"
         "end_header\n"},
        {"grey points and an edge", *grey.data, PlyEncoding::Ascii,
         "ply\n"
         "format ascii 1.0\n"
         "comment Tornesk scan, file coordinates\n"
         "element vertex 2\n"
         "property double x\nproperty double y\nproperty double z\n"
         "property uchar red\nproperty uchar green\nproperty uchar blue\n"
         "element edge 1\n"
         "property int vertex1\nproperty int vertex2\n"
         "end_header\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExportedScan scan = CollectExportedScan(c.data);
        EXPECT_EQ(PlyHeaderText(scan, c.encoding), c.header);
        // The written file must start with the same header that PlyHeaderText gives, since other
        // tests use that text's length to find the body.
        EXPECT_EQ(PlyBytes(scan, c.encoding).substr(0, std::strlen(c.header)), c.header);
    }
}

TEST(PlyWriter, AsciiBodyReadsAsText) {
    // A centroid of (0.75, 1, 1.5e10) gives these coordinates back exactly.
    const OpenedScan grey = OpenScan("0.5 0 0 7\n1 2 3e10 9\n", "0 1\n");
    const std::string bytes = PlyBytes(CollectExportedScan(*grey.data), PlyEncoding::Ascii);
    // The 11 is the length of end_header and its line end. The single grey value of each point is
    // written three times, as red, green and blue.
    EXPECT_EQ(bytes.substr(bytes.find("end_header\n") + 11),
              "0.5 0 0 7 7 7\n1 2 3e+10 9 9 9\n0 1\n");
}

TEST(PlyWriter, BinaryRecordsAreLittleEndianAndSized) {
    const OpenedScan opened = OpenTexturedSquare();
    const ExportedScan scan = CollectExportedScan(*opened.data);
    const std::string bytes = PlyBytes(scan, PlyEncoding::BinaryLittleEndian);
    const std::size_t body = PlyHeaderText(scan, PlyEncoding::BinaryLittleEndian).size();
    // 4 vertices of 24 + 12 + 3 + 8 bytes, 2 faces of 13, 1 edge of 8.
    ASSERT_EQ(bytes.size(), body + 4 * 47 + 2 * 13 + 8);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + body;
    // 1000.5 as a little-endian double: 0x408F440000000000.
    const unsigned char x0[8] = {0, 0, 0, 0, 0, 0x44, 0x8F, 0x40};
    EXPECT_EQ(std::memcmp(p, x0, 8), 0);
    // Red follows 24 bytes of coordinates and 12 of normal, so it is at 36, and the texture pair
    // starts after the three colour bytes at 39.
    EXPECT_EQ(p[36], 10);  // red of the first point
    EXPECT_EQ(p[37], 20);
    EXPECT_EQ(p[38], 30);
    // Its pixel is the picture's top-left corner: s 0, t 1 (t grows upwards).
    const unsigned char st[8] = {0, 0, 0, 0, 0, 0, 0x80, 0x3F};
    // The first four bytes are s = 0 and the rest t = 1, which as a little-endian float is
    // 0x3F800000.
    EXPECT_EQ(std::memcmp(p + 39, st, 8), 0);
    const unsigned char* face = p + 4 * 47;
    EXPECT_EQ(face[0], 3);
    // Past the count byte and two 4-byte indices lies the lowest byte of the third, which holds
    // the whole value for an index this small.
    EXPECT_EQ(face[1 + 4 * 2], 2);  // its third corner, 2
}

TEST(PlyWriter, BothEncodingsReadBackToTheScan) {
    const OpenedScan opened = OpenTexturedSquare();
    const ExportedScan scan = CollectExportedScan(*opened.data);
    for (PlyEncoding encoding : {PlyEncoding::BinaryLittleEndian, PlyEncoding::Ascii}) {
        SCOPED_TRACE(encoding == PlyEncoding::Ascii ? "ascii" : "binary");
        PlyScan read;
        std::string error;
        // Stopping here on failure keeps the loop below from indexing arrays that were never
        // filled.
        ASSERT_EQ(ParsePly(PlyBytes(scan, encoding), read, error), PlyReadResult::Read) << error;
        ASSERT_EQ(read.VertexCount(), scan.pointCount);
        // The match is exact in both encodings, so the text form must write enough digits to give
        // each double back unchanged.
        EXPECT_EQ(read.positions, scan.FilePositions());
        ASSERT_TRUE(read.hasColors);
        ASSERT_TRUE(read.hasNormals);
        // Colours and normals both hold three values a point, so one index serves for both. The
        // scan keeps colours as bytes and the reader gives intensities, hence the factor.
        for (std::size_t i = 0; i < scan.colors.size(); ++i) {
            EXPECT_EQ(read.colors[i], scan.colors[i] * 0.00392156862745098) << i;
            EXPECT_EQ(read.normals[i], double(scan.normals[i])) << i;
        }
        EXPECT_EQ(read.triangles, AsVector(scan.triangles));
        EXPECT_EQ(read.edges, AsVector(scan.edges));
    }
}
