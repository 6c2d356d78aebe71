/*
 * Feeds hand-made PLY files to the reader and checks the arrays it returns or the way it refuses
 * them. Text files are written out as literals, while binary ones are built value by value with
 * Bytes in the byte order their header names. Most go through ParsePly in memory; ReadPlyFile is
 * used where the file itself matters. Tests that change the worker limit must put it back, because
 * it is shared by the whole process.
 */
#include "document/formats/PlyReader.h"

#include <gtest/gtest.h>

#include "geometry/ParallelWork.h"
#include "tests/formats/BinaryValue.h"
#include "tests/support/TempDirectory.h"

namespace {

// Binary values in either byte order, for hand-made files.
class Bytes {
  public:
    explicit Bytes(std::string header, bool bigEndian = false)
        : text(std::move(header)), bigEndian(bigEndian) {}

    // The argument's type decides how many bytes are written: Put(0.0f) adds four, Put(0.0) eight
    // and Put(0) an int. A wrong literal type therefore shifts everything after it.
    template <typename Value>
    Bytes& Put(Value value) {
        AppendBinary(text, value, bigEndian);
        return *this;
    }
    const std::string& Text() const { return text; }

  private:
    std::string text;
    bool bigEndian;
};

// A failed parse is recorded with its error text but does not stop the caller, which goes on with
// whatever the scan holds.
PlyScan ParseOrFail(const std::string& bytes) {
    PlyScan scan;
    std::string error;
    EXPECT_EQ(ParsePly(bytes, scan, error), PlyReadResult::Read) << error;
    return scan;
}

// With these properties a vertex takes 4 + 4 + 8 + 4 = 20 bytes and a triangle 1 + 3 * 4 = 13. The
// alpha byte has no place in the results checked below, but it must be stepped over for the next
// vertex to start in the right place.
const char kBinaryHeaderTail[] =
    "element vertex 2\n"
    "property float x\nproperty float y\nproperty double z\n"
    "property uchar red\nproperty uchar green\nproperty uchar blue\nproperty uchar alpha\n"
    "element face 1\n"
    "property list uchar uint vertex_indices\n"
    "end_header\n";

std::string BinaryFile(bool bigEndian) {
    Bytes bytes(std::string("ply\nformat ") +
                    (bigEndian ? "binary_big_endian" : "binary_little_endian") + " 1.0\n" +
                    kBinaryHeaderTail,
                bigEndian);
    bytes.Put(1.5f).Put(-2.0f).Put(1e300).Put<std::uint8_t>(255).Put<std::uint8_t>(0);
    bytes.Put<std::uint8_t>(51).Put<std::uint8_t>(7);
    bytes.Put(0.0f).Put(0.0f).Put(0.0).Put<std::uint8_t>(0).Put<std::uint8_t>(0);
    bytes.Put<std::uint8_t>(0).Put<std::uint8_t>(1);
    // A triangle naming the second vertex twice and the first once.
    bytes.Put<std::uint8_t>(3).Put<std::uint32_t>(1).Put<std::uint32_t>(0).Put<std::uint32_t>(1);
    return bytes.Text();
}

}  // namespace

// Mixes what a reader must step over with what it must keep: carriage returns, a comment, an
// element of its own between vertices and faces, a flag before each index list and a colour after
// each edge. The last line has no line end, so the final number is closed by the end of the file
// alone.
TEST(PlyReader, AsciiWithColoursPolygonsEdgesAndOtherElements) {
    const PlyScan scan = ParseOrFail(
        "ply\r\n"
        "format ascii 1.0\r\n"
        "comment made by hand\r\n"
        "element vertex 4\r\n"
        "property float x\r\nproperty float y\r\nproperty float z\r\n"
        "property float nx\r\nproperty float ny\r\nproperty float nz\r\n"
        "property uchar red\r\nproperty uchar green\r\nproperty uchar blue\r\n"
        "element material 1\r\n"
        "property list uchar float values\r\n"
        "element face 2\r\n"
        "property uchar flags\r\n"
        "property list uchar int vertex_index\r\n"
        "element edge 1\r\n"
        "property int vertex1\r\nproperty int vertex2\r\nproperty uchar red\r\n"
        "end_header\r\n"
        "0 0 0 0 0 1 255 0 0\r\n"
        "1 0 0 0 0 1 0 255 0\r\n"
        "1 1 0 0 0 1 0 0 255\r\n"
        "0 1 0.5e1 0 0 1 51 51 51\r\n"
        "3 0.1 0.2 0.3\r\n"
        "7 4 0 1 2 3\r\n"
        "7 2 0 1\r\n"
        "3 1 9");
    EXPECT_EQ(scan.positions, (std::vector<double>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 5}));
    ASSERT_TRUE(scan.hasColors);
    // The comparison is exact, so the expected value is made by multiplying by this constant;
    // dividing by 255 could differ in the last bit.
    EXPECT_EQ(scan.colors[0], 255 * 0.00392156862745098);
    EXPECT_EQ(scan.colors[9], 51 * 0.00392156862745098);
    ASSERT_TRUE(scan.hasNormals);
    EXPECT_EQ(scan.normals[2], 1.0);
    // The quad fanned from its first corner; the two-corner face makes nothing.
    EXPECT_EQ(scan.triangles, (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3}));
    // The edge line is 3 1 9, where 9 is its red value and is dropped; the two ends keep their
    // order.
    EXPECT_EQ(scan.edges, (std::vector<std::int32_t>{3, 1}));
}

TEST(PlyReader, BinaryInBothByteOrders) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const PlyScan scan = ParseOrFail(BinaryFile(bigEndian));
        EXPECT_EQ(scan.positions, (std::vector<double>{1.5, -2.0, 1e300, 0, 0, 0}));
        ASSERT_TRUE(scan.hasColors);
        EXPECT_EQ(scan.colors[0], 1.0);
        EXPECT_EQ(scan.colors[1], 0.0);
        EXPECT_EQ(scan.colors[2], 51 * 0.00392156862745098);
        EXPECT_FALSE(scan.hasNormals);
        // The triangle that names one vertex twice is kept as it stands.
        EXPECT_EQ(scan.triangles, (std::vector<std::int32_t>{1, 0, 1}));
        EXPECT_TRUE(scan.edges.empty());
    }
}

// Binary faces that are not all triangles: fanned, in file order, whatever
// the size of each.
TEST(PlyReader, BinaryPolygonsAreFanned) {
    Bytes bytes(
        "ply\nformat binary_little_endian 1.0\nelement vertex 4\n"
        "property float x\nproperty float y\nproperty float z\n"
        "element face 3\nproperty list uchar int vertex_indices\nend_header\n");
    for (int v = 0; v < 4; ++v) {
        bytes.Put(float(v)).Put(0.0f).Put(0.0f);
    }
    // The three faces take 13, 17 and 13 bytes, so no fixed step leads from one to the next.
    bytes.Put<std::uint8_t>(3).Put(0).Put(1).Put(2);
    bytes.Put<std::uint8_t>(4).Put(0).Put(1).Put(2).Put(3);
    bytes.Put<std::uint8_t>(3).Put(3).Put(-7).Put(1);
    const PlyScan scan = ParseOrFail(bytes.Text());
    // The index -7 comes back as -1, and its triangle keeps its place instead of being dropped.
    EXPECT_EQ(scan.triangles, (std::vector<std::int32_t>{0, 1, 2, 0, 1, 2, 0, 2, 3, 3, -1, 1}));
}

// Faces of every size from none to six corners, more of them than several of
// the reader's runs, fan in file order whatever the thread count; a last face
// cut short fails the file.
TEST(PlyReader, ManyPolygonsAreFannedInFileOrder) {
    // This makes 196619 faces. The last, number 196618, has 196618 % 7 = 2 corners, so it adds no
    // triangle, and cutting one byte from the file breaks its second index.
    constexpr int kFaces = 3 * 65536 + 11;
    for (bool bigEndian : {false, true}) {
        Bytes bytes(std::string("ply\nformat ") +
                        (bigEndian ? "binary_big_endian" : "binary_little_endian") +
                        " 1.0\nelement vertex 1\nproperty float x\nproperty float y\n"
                        "property float z\nelement face " +
                        std::to_string(kFaces) +
                        "\nproperty list uchar int vertex_indices\nend_header\n",
                    bigEndian);
        bytes.Put(0.0f).Put(0.0f).Put(0.0f);
        std::vector<std::int32_t> expected;
        for (int f = 0; f < kFaces; ++f) {
            const int corners = f % 7;
            bytes.Put(std::uint8_t(corners));
            for (int i = 0; i < corners; ++i) {
                // Each corner gets a number of its own, so a face that is lost, repeated or out of
                // place shows in the comparison. The numbers run far past the single vertex, and
                // the reader is expected to return them unchanged.
                bytes.Put(std::int32_t(f * 7 + i));
            }
            // Five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4), counted from the face's first
            // index; faces with fewer than three give nothing.
            for (int i = 2; i < corners; ++i) {
                expected.insert(expected.end(), {f * 7, f * 7 + i - 1, f * 7 + i});
            }
        }
        for (int workers : {1, 0}) {
            SCOPED_TRACE(testing::Message() << (bigEndian ? "big-endian, " : "little-endian, ")
                                            << workers << " workers");
            SetWorkerLimit(workers);
            const PlyScan scan = ParseOrFail(bytes.Text());
            EXPECT_TRUE(scan.triangles == expected);
            PlyScan cut;
            std::string error;
            const std::string& text = bytes.Text();
            EXPECT_EQ(ParsePly(text.substr(0, text.size() - 1), cut, error),
                      PlyReadResult::Malformed);
            // No triangles may be left from the many whole faces that come before the broken one.
            EXPECT_TRUE(cut.triangles.empty());
        }
        // The checks above do not leave the test when they fail, so the limit is put back for
        // later tests in that case too.
        SetWorkerLimit(0);
    }
}

// Unlike uchar colours, these are not scaled by 1 / 255, and the diffuse_ names count as colours
// as well.
TEST(PlyReader, FloatColoursAreTakenAsIntensities) {
    const PlyScan scan = ParseOrFail(
        "ply\nformat ascii 1.0\nelement vertex 1\n"
        "property double x\nproperty double y\nproperty double z\n"
        "property float diffuse_red\nproperty float diffuse_green\nproperty float diffuse_blue\n"
        "end_header\n1 2 3 0.25 0.5 1\n");
    ASSERT_TRUE(scan.hasColors);
    EXPECT_EQ(scan.colors, (std::vector<double>{0.25, 0.5, 1.0}));
}

TEST(PlyReader, IndicesThatAreNoIndexBecomeOnesTheMeshRefuses) {
    const PlyScan scan = ParseOrFail(
        "ply\nformat ascii 1.0\nelement vertex 1\n"
        "property float x\nproperty float y\nproperty float z\n"
        "element face 1\nproperty list uchar float vertex_indices\n"
        "end_header\n0 0 0\n3 -1 0.5 3e10\n");
    // A negative number, a fraction and a value beyond 32 bits (3e10) all become -1. The fourth
    // corner is there so that each bad value is tried: the list count is 3, so the face holds -1,
    // 0.5 and 3e10.
    EXPECT_EQ(scan.triangles, (std::vector<std::int32_t>{-1, -1, -1}));
}

// Each case breaks one rule in an otherwise small file, in the header or in the body. Some must
// fail on the header alone: a float list count is refused even though its element has no faces.
// The binary count of 18446744073709551615 is 2^64 - 1, so multiplying it by a record's size
// overflows 64 bits.
TEST(PlyReader, RefusesWhatItCannotTrust) {
    const std::string head = "ply\nformat ascii 1.0\n";
    const std::string xyz = "property float x\nproperty float y\nproperty float z\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not PLY", "plyx\nformat ascii 1.0\nend_header\n"},
        {"empty", ""},
        {"no end_header", head + "element vertex 0\n" + xyz},
        {"no format", "ply\nelement vertex 0\nend_header\n"},
        {"version 2", "ply\nformat ascii 2.0\nelement vertex 0\n" + xyz + "end_header\n"},
        {"unknown format", "ply\nformat binary 1.0\nelement vertex 0\n" + xyz + "end_header\n"},
        {"unknown type", head + "element vertex 1\nproperty float128 x\nend_header\n0\n"},
        {"unknown line", head + "vertices 1\nend_header\n"},
        {"property first", head + xyz + "element vertex 0\nend_header\n"},
        {"count not a number", head + "element vertex -1\n" + xyz + "end_header\n"},
        {"no vertices",
         head + "element face 0\nproperty list uchar int vertex_indices\nend_header\n"},
        {"no z", head + "element vertex 1\nproperty float x\nproperty float y\nend_header\n0 0\n"},
        {"two vertex elements",
         head + "element vertex 0\n" + xyz + "element vertex 0\n" + xyz + "end_header\n"},
        {"more vertices than bytes",
         head + "element vertex 1000000000\n" + xyz + "end_header\n0 0 0\n"},
        {"huge count, binary",
         "ply\nformat binary_little_endian 1.0\nelement vertex 18446744073709551615\n" + xyz +
             "end_header\n"},
        {"a word for a number", head + "element vertex 1\n" + xyz + "end_header\n0 zero 0\n"},
        {"truncated vertices", head + "element vertex 2\n" + xyz + "end_header\n0 0 0\n1 1\n"},
        {"list longer than the file", head + "element vertex 1\n" + xyz +
                                          "element face 1\nproperty list uint int "
                                          "vertex_indices\nend_header\n0 0 0\n4000000000 1 2 3\n"},
        {"list count not whole", head + "element vertex 1\n" + xyz +
                                     "element face 1\nproperty list uchar int "
                                     "vertex_indices\nend_header\n0 0 0\n2.5 1 2\n"},
        {"float list count",
         head + "element vertex 0\n" + xyz +
             "element face 0\nproperty list float int vertex_indices\nend_header\n"},
        {"endless header line", "ply\nformat ascii 1.0\ncomment " + std::string(70000, 'x') + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlyScan scan;
        std::string error;
        EXPECT_EQ(ParsePly(c.bytes, scan, error), PlyReadResult::Malformed);
        EXPECT_FALSE(error.empty());
        // This holds even for the truncated case, whose first vertex was complete: a refused file
        // hands over no partial scan.
        EXPECT_EQ(scan.VertexCount(), 0);
    }
}

// Every cut of a valid file fails cleanly (or, for the whole file, reads);
// under the sanitizers this also proves no read past the bytes given.
TEST(PlyReader, EveryPrefixOfAFileFailsCleanly) {
    const std::string whole = BinaryFile(false);
    // The sizes stop one short of the whole file. The file ends inside a face's index list, so
    // even the longest cut lacks a byte of the last index.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        PlyScan scan;
        std::string error;
        // A copy of exactly size bytes, so that reading past it is caught.
        const std::string cut = whole.substr(0, size);
        EXPECT_EQ(ParsePly(cut, scan, error), PlyReadResult::Malformed) << size;
    }
}

// A file large enough to be read in pieces on several threads: the vertex at
// its very end comes out right.
TEST(PlyReader, ALargeFileIsReadWhole) {
    // The element before the vertex is one list of 20 * 2^20 = 20971520 bytes. Its length has to
    // be read from the file before the vertex can be found, and the vertex is the last 24 bytes.
    const std::uint32_t padding = 20u << 20;
    Bytes bytes(
        "ply\nformat binary_little_endian 1.0\nelement pad 1\nproperty list uint uchar bytes\n"
        "element vertex 1\nproperty double x\nproperty double y\nproperty double z\n"
        "end_header\n");
    bytes.Put(padding);
    std::string file = bytes.Text() + std::string(padding, '\x5a');
    // The empty header makes this a plain encoder for the three doubles, little-endian by default
    // as the file's header says.
    file += Bytes("").Put(1.25).Put(-2.5).Put(1e9).Text();
    TempDirectory folder;
    PlyScan scan;
    std::string error;
    ASSERT_EQ(ReadPlyFile(folder.Write("large.ply", file), scan, error), PlyReadResult::Read)
        << error;
    EXPECT_EQ(scan.positions, (std::vector<double>{1.25, -2.5, 1e9}));
}

TEST(PlyReader, FilesAndNames) {
    PlyScan scan;
    std::string error;
    // A missing file has a result of its own, apart from Malformed, and still gives an error text.
    EXPECT_EQ(ReadPlyFile("/nonexistent/scan.ply", scan, error), PlyReadResult::CouldNotOpen);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(HasPlyExtension("a/b.ply"));
    EXPECT_TRUE(HasPlyExtension("B.PLY"));
    // Without a dot the word is the file's name and not its extension; case does not matter, but
    // the extension must match in full.
    EXPECT_FALSE(HasPlyExtension("ply"));
    EXPECT_FALSE(HasPlyExtension("scan.pts"));
    EXPECT_FALSE(HasPlyExtension("scan.plyx"));
}
