#include "document/formats/PlyScanLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/ParallelWork.h"
#include "geometry/PointCloud.h"
#include "tests/formats/BinaryValue.h"
#include "tests/support/TempDirectory.h"

namespace {

// More vertices than two of the reader's runs, so that points come from
// several workers and a last run cut short.
constexpr std::size_t kVertices = 2 * PlyVertexSink::kRun + 5;

// Vertex i of every file below: coordinates and a colour that differ from
// one vertex to the next.
double X(std::size_t i) {
    return double(i) * 0.5 - 1000.0;
}
double Y(std::size_t i) {
    return double(i % 977) * 0.25;
}
double Z(std::size_t i) {
    return 2000.0 + double(i % 97);
}
std::uint8_t Red(std::size_t i) {
    return std::uint8_t(i % 251);
}

struct PlyCase {
    const char* name;
    const char* format;
    bool bigEndian;
    bool colors;
    bool listInVertex;  // records of no fixed size: read one by one
};

std::string MakeFile(const PlyCase& c) {
    std::string bytes = std::string("ply\nformat ") + c.format + " 1.0\nelement vertex " +
                        std::to_string(kVertices) +
                        "\nproperty double x\nproperty float y\nproperty double z\n";
    if (c.colors) {
        bytes += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    }
    if (c.listInVertex) {
        bytes += "property list uchar int extra\n";
    }
    bytes += "end_header\n";
    const bool ascii = std::string(c.format) == "ascii";
    for (std::size_t i = 0; i < kVertices; ++i) {
        const std::uint8_t rgb[3] = {Red(i), std::uint8_t(255 - Red(i)), 17};
        if (ascii) {
            bytes += std::to_string(X(i)) + " " + std::to_string(Y(i)) + " " + std::to_string(Z(i));
            for (int k = 0; k < 3 && c.colors; ++k) {
                bytes += ' ';
                bytes += std::to_string(rgb[k]);
            }
            bytes += c.listInVertex ? " 1 7\n" : "\n";
            continue;
        }
        AppendBinary(bytes, X(i), c.bigEndian);
        AppendBinary(bytes, float(Y(i)), c.bigEndian);
        AppendBinary(bytes, Z(i), c.bigEndian);
        for (int k = 0; k < 3 && c.colors; ++k) {
            bytes += char(rgb[k]);
        }
        if (c.listInVertex) {
            bytes += char(1);
            AppendBinary(bytes, std::int32_t(7), c.bigEndian);
        }
    }
    return bytes;
}

class PlyScanLoader : public ::testing::Test {
  protected:
    void TearDown() override { SetWorkerLimit(0); }
};

}  // namespace

// The cloud holds the vertices the scan's arrays hold, point for point in
// file order, whether the records are decoded in parallel straight into the
// points or read one by one, on any number of threads.
TEST_F(PlyScanLoader, TheCloudHoldsTheFilesVerticesInOrder) {
    const PlyCase cases[] = {
        {"binary, colours", "binary_little_endian", false, true, false},
        {"big-endian, no colours", "binary_big_endian", true, false, false},
        {"binary with a list", "binary_little_endian", false, true, true},
        {"text, colours", "ascii", false, true, false},
    };
    TempDirectory folder;
    for (const PlyCase& c : cases) {
        const std::string bytes = MakeFile(c);
        PlyScan arrays;
        std::string error;
        ASSERT_EQ(ParsePly(bytes, arrays, error), PlyReadResult::Read) << c.name << ": " << error;
        const std::string path = folder.Write("scan.ply", bytes);
        for (int workers : {1, 3, 0}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << workers << " workers");
            SetWorkerLimit(workers);
            PointCloud cloud;
            PlyScan scan;
            ASSERT_EQ(ReadPlyCloud(path, cloud, scan, error), PlyReadResult::Read) << error;
            ASSERT_EQ(std::size_t(cloud.GetCount()), kVertices);
            EXPECT_TRUE(scan.positions.empty());
            // The running centroid, to the bit, of the points added in order.
            PointCloud inOrder;
            for (std::size_t i = 0; i < kVertices; ++i) {
                const double* p = &arrays.positions[i * 3];
                inOrder.AddPoint(new Vector3(p[0], p[1], p[2]));
            }
            const Vector3& centroid = cloud.GetCentroid();
            EXPECT_TRUE(centroid.x == inOrder.GetCentroid().x &&
                        centroid.y == inOrder.GetCentroid().y &&
                        centroid.z == inOrder.GetCentroid().z);
            for (std::size_t i = 0; i < kVertices; ++i) {
                const Vector3* point = cloud.GetPoint(int(i));
                const double* expected = &arrays.positions[i * 3];
                ASSERT_TRUE(point->x == expected[0] && point->y == expected[1] &&
                            point->z == expected[2])
                    << "point " << i;
                const ColorPoint* color = cloud.GetColorPoint(int(i));
                ASSERT_EQ(color != nullptr, c.colors) << "point " << i;
                if (color != nullptr) {
                    ASSERT_TRUE(color->red == arrays.colors[i * 3] &&
                                color->green == arrays.colors[i * 3 + 1] &&
                                color->blue == arrays.colors[i * 3 + 2])
                        << "point " << i;
                }
            }
        }
    }
}
