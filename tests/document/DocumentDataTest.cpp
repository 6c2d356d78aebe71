/*
 * Opens small scans written to a scratch folder and checks what DocumentData holds afterwards. An
 * open reads a point file and looks beside it for edge, triangle and picture files with the same
 * stem: the points become a centred cloud, the mesh refers to those points, and the picture fills
 * part of a square texture. A second cloud loaded next to the first keeps its file coordinates and
 * is dropped by the next first open. The remaining tests cover progress and cancelling, and the
 * state left by failed, cancelled and freed documents.
 */
#include "document/DocumentData.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/NormalVector.h"
#include "tests/support/ScopedProcessLocale.h"
#include "tests/support/TempDirectory.h"

namespace {

// Texture rows are as wide as the texture, not the picture, so this is the step from one row to
// the next whatever the picture's width. The braces make the product a std::size_t.
constexpr std::size_t kTextureRowBytes = std::size_t{TEXTURE_SIZE} * 4;

// Four points of a 2 x 2 square in the plane z = 0, one line of each other
// kind around them, and a line that makes no point.
const char kSquarePoints[] =
    "0 0 0 10 20 30 0 0\n"
    "2 0 0 255 0 128\n"
    "not a point\n"
    "0 2 0 51\n"
    "2 2 0\n";

// A raw-form (P6) picture of cols x rows whose pixel (r, c) has red r % 256,
// green c % 256 and blue 7, with the given first comment line (no "#").
std::string MakeP6Picture(int cols, int rows, std::string_view comment = "") {
    std::string file = "P6\n";
    // With no comment the line is left out altogether, so the size follows "P6" directly.
    if (!comment.empty()) {
        file += "#" + std::string(comment) + "\n";
    }
    file += std::to_string(cols) + " " + std::to_string(rows) + "\n255\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            file += char(r % 256);
            file += char(c % 256);
            file += char(7);
        }
    }
    return file;
}

// The null check is an ASSERT, so it returns from this helper before the point is read; the
// calling test still runs on.
void ExpectPoint(const Vector3* point, double x, double y, double z) {
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->x, x);
    EXPECT_DOUBLE_EQ(point->y, y);
    EXPECT_DOUBLE_EQ(point->z, z);
}

// No cloud data left but the empty cloud of a failed Open.
void ExpectOnlyAnEmptyCloud(const DocumentData& data) {
    // A failed or cancelled open leaves a cloud object with no points, whereas FreeData leaves a
    // null pointer.
    ASSERT_NE(data.m_pCloud, nullptr);
    EXPECT_EQ(data.m_pCloud->GetCount(), 0);
    EXPECT_EQ(data.m_pMesh, nullptr);
    EXPECT_EQ(data.m_pTextureBits, nullptr);
    EXPECT_EQ(data.m_nImageRows, 0);
    EXPECT_EQ(data.m_nImageCols, 0);
    EXPECT_EQ(data.m_pSecondCloud, nullptr);
    EXPECT_FALSE(data.m_bSecondCloud);
    ExpectPoint(&data.m_firstCloudCentroid, 0, 0, 0);
}

// Each test gets its own folder and its own DocumentData. Members are destroyed in reverse order,
// so the data goes before the folder it was read from.
class DocumentDataTest : public ::testing::Test {
  protected:
    // The square with both its edges and triangles and a 640 x 480 picture.
    std::string WriteSquareScan(const std::string& name = "square.pts") {
        // Takes off "pts" but keeps the dot, so "square.pts" gives "square." and then
        // "square.edg".
        const std::string stem = name.substr(0, name.size() - 3);
        // With four points the valid indices are 0 to 3. The first two lines are good; the others
        // have a negative index, an index equal to the point count, and a comma where white space
        // is needed.
        scratch.Write(stem + "edg", "0 1\n1 3\n3 -1\n3 4\n1,2\n");
        // The middle line is refused for its index 4. The other two cover the square and run
        // anticlockwise seen from +z, which is what makes the expected normals point up.
        scratch.Write(stem + "trg", "0 1 2\n1 3 4\n1 3 2\n");
        // The comment carries a time that must reach the summary as whole seconds and
        // microseconds.
        scratch.Write(stem + "ppm", MakeP6Picture(640, 480, " time = 12.5"));
        return scratch.Write(name, kSquarePoints);
    }

    TempDirectory scratch;
    DocumentData data;
};

TEST_F(DocumentDataTest, OpenCentresTheCloudAndBuildsMeshAndTexture) {
    OpenSummary summary;
    ASSERT_EQ(data.OpenPointFile(WriteSquareScan(), &summary), OpenResult::Opened);

    ASSERT_EQ(data.m_pCloud->GetCount(), 4);
    // The corners average to (1, 1, 0), and that is subtracted from each point: (0, 0, 0) becomes
    // (-1, -1, 0) and (2, 2, 0) becomes (1, 1, 0).
    ExpectPoint(data.m_pCloud->GetPoint(0), -1, -1, 0);
    ExpectPoint(data.m_pCloud->GetPoint(3), 1, 1, 0);
    ExpectPoint(&data.m_firstCloudCentroid, 1, 1, 0);

    ASSERT_NE(data.m_pMesh, nullptr);
    ASSERT_EQ(data.m_pMesh->GetVertexCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // Compares addresses, not coordinates: vertex i must refer to the cloud's own point i, so
        // the mesh depends on the cloud staying alive.
        EXPECT_EQ(data.m_pMesh->GetVertex(i)->GetPoint(), data.m_pCloud->GetPoint(i));
    }
    // Out-of-range and malformed lines are skipped, the lines around them kept.
    EXPECT_EQ(data.m_pMesh->GetEdgeCount(), 2);
    EXPECT_EQ(data.m_pMesh->GetEdge(1)->GetFirstVertex(), data.m_pMesh->GetVertex(1));
    EXPECT_EQ(data.m_pMesh->GetEdge(1)->GetSecondVertex(), data.m_pMesh->GetVertex(3));
    ASSERT_EQ(data.m_pMesh->GetTriangleCount(), 2);
    // The refused line takes no slot, so triangle 1 comes from the third line, "1 3 2".
    EXPECT_EQ(data.m_pMesh->GetTriangle(1)->GetVertex(2), data.m_pMesh->GetVertex(2));
    for (int i = 0; i < 4; ++i) {
        const NormalVector* normal = data.m_pMesh->GetVertex(i)->GetNormal();
        ASSERT_NE(normal, nullptr) << "vertex " << i;
        EXPECT_DOUBLE_EQ(normal->GetZ(), 1.0);
    }

    ASSERT_NE(data.m_pTextureBits, nullptr);
    EXPECT_EQ(data.m_nImageCols, 640);
    EXPECT_EQ(data.m_nImageRows, 480);
    // Pixel (r, c) of the picture is blue 7, green c, red r (both mod 256).
    for (int r : {0, 1, 255, 479}) {
        for (int c : {0, 300, 639}) {
            // Pixel (1, 300), for example, lies one whole texture row plus 1200 bytes in, and its
            // green is 300 % 256 = 44.
            const unsigned char* p = data.m_pTextureBits + r * kTextureRowBytes + c * 4;
            EXPECT_EQ(p[0], 7);
            EXPECT_EQ(p[1], c % 256);
            EXPECT_EQ(p[2], r % 256);
        }
    }

    EXPECT_EQ(summary.points, 4);
    EXPECT_EQ(summary.plainPoints, 1);
    EXPECT_EQ(summary.greyPoints, 1);
    EXPECT_EQ(summary.colorPoints, 1);
    EXPECT_EQ(summary.imagePoints, 1);
    // Counts lines of the point file only: the three edge lines and one triangle line that were
    // refused do not add to it.
    EXPECT_EQ(summary.linesSkipped, 1);
    EXPECT_EQ(summary.edges, 2);
    EXPECT_EQ(summary.triangles, 2);
    EXPECT_EQ(summary.imageCols, 640);
    EXPECT_EQ(summary.imageRows, 480);
    EXPECT_EQ(summary.timeSeconds, 12);
    EXPECT_EQ(summary.timeMicroseconds, 500000);
    ExpectPoint(&summary.centroidBeforeCentering, 1, 1, 0);
}

TEST_F(DocumentDataTest, TexelsThePictureDoesNotCoverStay220) {
    ASSERT_EQ(data.OpenPointFile(WriteSquareScan()), OpenResult::Opened);
    ASSERT_NE(data.m_pTextureBits, nullptr);
    for (int r = 0; r < TEXTURE_SIZE; ++r) {
        const unsigned char* row = data.m_pTextureBits + r * kTextureRowBytes;
        // Rows 0 to 479 are covered for their first 640 * 4 = 2560 bytes; the rows below the
        // picture must be fill from byte 0.
        const std::size_t firstFill = r < 480 ? 640 * 4 : 0;
        for (std::size_t b = firstFill; b < kTextureRowBytes; ++b) {
            ASSERT_EQ(row[b], TEXTURE_FILL) << "row " << r << ", byte " << b;
        }
    }
}

TEST_F(DocumentDataTest, SidecarsAreFoundByTheLastThreeCharacters) {
    scratch.Write("a.poiedg", "0 1\n");
    scratch.Write("a.poitrg", "0 1 2\n");
    scratch.Write("a.poippm", MakeP6Picture(2, 2));
    scratch.Write("a.edg", "0 1\n1 2\n");  // must not be read for a.points
    ASSERT_EQ(data.OpenPointFile(scratch.Write("a.points", kSquarePoints)), OpenResult::Opened);
    // One edge shows that a.poiedg was read; a.edg would have given two.
    EXPECT_EQ(data.m_pMesh->GetEdgeCount(), 1);
    EXPECT_EQ(data.m_pMesh->GetTriangleCount(), 1);
    EXPECT_EQ(data.m_nImageCols, 2);
}

TEST_F(DocumentDataTest, LongPathsAreNotCut) {
    std::string folder(120, 'f');
    // The length is split over two folder names because file systems commonly limit a single name
    // to 255 bytes.
    folder += "/" + std::string(120, 'g');
    std::filesystem::create_directories(scratch.File(folder));
    const std::string path = WriteSquareScan(folder + "/square.pts");
    ASSERT_GT(path.size(), 259u);
    ASSERT_EQ(data.OpenPointFile(path), OpenResult::Opened);
    EXPECT_EQ(data.m_pMesh->GetTriangleCount(), 2);
    EXPECT_NE(data.m_pTextureBits, nullptr);
}

TEST_F(DocumentDataTest, MissingOrBadSidecarsLeaveThemOut) {
    // A 2 x 2 picture needs 12 bytes of pixels and only 5 follow the header, so the image size
    // must stay 0 too, although the header itself is readable.
    scratch.Write("bare.ppm", "P6\n2 2\n255\nshort");
    ASSERT_EQ(data.OpenPointFile(scratch.Write("bare.pts", kSquarePoints)), OpenResult::Opened);
    EXPECT_EQ(data.m_pCloud->GetCount(), 4);
    EXPECT_EQ(data.m_pMesh->GetVertexCount(), 4);
    EXPECT_EQ(data.m_pMesh->GetEdgeCount(), 0);
    EXPECT_EQ(data.m_pMesh->GetTriangleCount(), 0);
    // Normals come from triangles, so without any the vertices have none.
    EXPECT_EQ(data.m_pMesh->GetVertex(0)->GetNormal(), nullptr);
    EXPECT_EQ(data.m_pTextureBits, nullptr);
    EXPECT_EQ(data.m_nImageRows, 0);
}

TEST_F(DocumentDataTest, PictureLargerThanTheTextureIsClipped) {
    scratch.Write("wide.ppm", MakeP6Picture(1100, 2));
    ASSERT_EQ(data.OpenPointFile(scratch.Write("wide.pts", kSquarePoints)), OpenResult::Opened);
    ASSERT_NE(data.m_pTextureBits, nullptr);
    // The reported size stays that of the file, even though columns 1024 to 1099 have no texel.
    EXPECT_EQ(data.m_nImageCols, 1100);
    EXPECT_EQ(data.m_nImageRows, 2);
    const unsigned char* lastTexel = data.m_pTextureBits + 1023 * 4;
    EXPECT_EQ(lastTexel[1], 1023 % 256);
    EXPECT_EQ(data.m_pTextureBits[kTextureRowBytes + 1], 0);  // row 1 starts at column 0
    EXPECT_EQ(data.m_pTextureBits[2 * kTextureRowBytes], TEXTURE_FILL);
}

TEST_F(DocumentDataTest, PointFileWithoutPointsStillOpens) {
    // With no points even index 0 is out of range, so neither index file adds anything.
    scratch.Write("empty.edg", "0 1\n");
    scratch.Write("empty.trg", "0 0 0\n");
    OpenSummary summary;
    ASSERT_EQ(data.OpenPointFile(scratch.Write("empty.pts", "x\n\n"), &summary),
              OpenResult::Opened);
    EXPECT_EQ(data.m_pCloud->GetCount(), 0);
    ASSERT_NE(data.m_pMesh, nullptr);
    EXPECT_EQ(data.m_pMesh->GetVertexCount(), 0);
    EXPECT_EQ(data.m_pMesh->GetEdgeCount(), 0);
    EXPECT_EQ(data.m_pMesh->GetTriangleCount(), 0);
    EXPECT_EQ(summary.points, 0);
    // The blank line counts as skipped, like the "x".
    EXPECT_EQ(summary.linesSkipped, 2);
}

TEST_F(DocumentDataTest, FailedOpenAfterAGoodOneLeavesOnlyAnEmptyCloud) {
    const std::string square = WriteSquareScan();
    ASSERT_EQ(data.OpenPointFile(square), OpenResult::Opened);
    ASSERT_TRUE(data.OpenSecondCloud(square));
    OpenSummary summary;
    // A stale value, to show that a failed open resets the summary rather than leaving it as it
    // was.
    summary.points = 99;
    EXPECT_EQ(data.OpenPointFile(scratch.File("missing.pts"), &summary), OpenResult::CouldNotOpen);
    ExpectOnlyAnEmptyCloud(data);
    EXPECT_EQ(summary.points, 0);
}

TEST_F(DocumentDataTest, FreeDataEmptiesEverything) {
    const std::string square = WriteSquareScan();
    ASSERT_EQ(data.OpenPointFile(square), OpenResult::Opened);
    ASSERT_TRUE(data.OpenSecondCloud(square));
    data.FreeData();
    EXPECT_EQ(data.m_pCloud, nullptr);
    EXPECT_EQ(data.m_pMesh, nullptr);
    EXPECT_EQ(data.m_pTextureBits, nullptr);
    EXPECT_EQ(data.m_nImageCols, 0);
    EXPECT_EQ(data.m_pSecondCloud, nullptr);
    EXPECT_FALSE(data.m_bSecondCloud);
    ExpectPoint(&data.m_firstCloudCentroid, 0, 0, 0);
    data.FreeData();  // twice is harmless
}

TEST_F(DocumentDataTest, SecondCloudKeepsItsFileCoordinates) {
    const std::string square = WriteSquareScan();
    ASSERT_EQ(data.OpenPointFile(square), OpenResult::Opened);
    ASSERT_TRUE(data.OpenSecondCloud(square));
    EXPECT_TRUE(data.m_bSecondCloud);
    ASSERT_EQ(data.m_pSecondCloud->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const Vector3* first = data.m_pCloud->GetPoint(i);
        const Vector3* second = data.m_pSecondCloud->GetPoint(i);
        // Both clouds come from the same file, so they differ by exactly the centroid (1, 1, 0)
        // taken from the first.
        EXPECT_DOUBLE_EQ(second->x - first->x, 1.0);
        EXPECT_DOUBLE_EQ(second->y - first->y, 1.0);
        EXPECT_DOUBLE_EQ(second->z - first->z, 0.0);
    }
    // The first cloud and what hangs on it are not touched.
    EXPECT_EQ(data.m_pMesh->GetTriangleCount(), 2);
    EXPECT_NE(data.m_pTextureBits, nullptr);
}

TEST_F(DocumentDataTest, SecondCloudLoadsReplaceEachOther) {
    ASSERT_EQ(data.OpenPointFile(WriteSquareScan()), OpenResult::Opened);
    ASSERT_TRUE(data.OpenSecondCloud(scratch.Write("one.pts", "1 1 1\n2 2 2\n")));
    PointCloud* const secondCloud = data.m_pSecondCloud;
    ASSERT_TRUE(data.OpenSecondCloud(scratch.Write("other.pts", "5 6 7\n")));
    // The same PointCloud object is refilled, so a pointer to it outlasts a reload. The count of 1
    // below shows that the old two points were replaced, not added to.
    EXPECT_EQ(data.m_pSecondCloud, secondCloud);
    ASSERT_EQ(data.m_pSecondCloud->GetCount(), 1);
    ExpectPoint(data.m_pSecondCloud->GetPoint(0), 5, 6, 7);

    // A failed load empties the cloud but keeps it counted as loaded.
    EXPECT_FALSE(data.OpenSecondCloud(scratch.File("missing.pts")));
    EXPECT_TRUE(data.m_bSecondCloud);
    EXPECT_EQ(data.m_pSecondCloud, secondCloud);
    EXPECT_EQ(data.m_pSecondCloud->GetCount(), 0);

    // A new first Open drops it.
    ASSERT_EQ(data.OpenPointFile(scratch.File("square.pts")), OpenResult::Opened);
    EXPECT_EQ(data.m_pSecondCloud, nullptr);
    EXPECT_FALSE(data.m_bSecondCloud);
}

TEST_F(DocumentDataTest, FailedFirstSecondCloudLoadLeavesTheFlagDown) {
    ASSERT_EQ(data.OpenPointFile(scratch.File("missing.pts")), OpenResult::CouldNotOpen);
    EXPECT_FALSE(data.OpenSecondCloud(scratch.File("missing.pts")));
    // The flag goes up only with a successful load; here none came before, unlike in the test
    // above, where a later failure leaves it up.
    EXPECT_FALSE(data.m_bSecondCloud);
    ASSERT_NE(data.m_pSecondCloud, nullptr);
    EXPECT_EQ(data.m_pSecondCloud->GetCount(), 0);
}

// A grid of side x side points with an edge and a triangle per cell; at
// side 300 each index file is over a megabyte and reports progress inside.
std::string WriteGridScan(const TempDirectory& scratch, int side) {
    std::string points;
    std::string edges;
    std::string triangles;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            points += std::to_string(c) + " " + std::to_string(r) + " 1\n";
            const int i = r * side + c;
            // The last column and row start no cell: i + 1 would fall on the next row, and i +
            // side past the last point. At side 300, the point at row 1, column 2 is i = 302 and
            // gives the triangle 302 303 602.
            if (c + 1 < side && r + 1 < side) {
                edges += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
                triangles += std::to_string(i) + " " + std::to_string(i + 1) + " " +
                             std::to_string(i + side) + "\n";
            }
        }
    }
    scratch.Write("grid.edg", edges);
    scratch.Write("grid.trg", triangles);
    scratch.Write("grid.ppm", MakeP6Picture(4, 4));
    return scratch.Write("grid.pts", points);
}

TEST_F(DocumentDataTest, ProgressRisesFromZeroToOne) {
    std::vector<double> fractions;
    const OpenResult result =
        data.OpenPointFile(WriteGridScan(scratch, 300), nullptr, [&](double fraction) {
            fractions.push_back(fraction);
            return true;
        });
    ASSERT_EQ(result, OpenResult::Opened);
    // Seven steps, and at least one report inside each index file.
    ASSERT_GT(fractions.size(), 8u);
    EXPECT_EQ(fractions.front(), 0.0);
    EXPECT_EQ(fractions.back(), 1.0);
    for (std::size_t i = 1; i < fractions.size(); ++i) {
        // Equal neighbours are allowed; a report may repeat a fraction but not fall back.
        EXPECT_LE(fractions[i - 1], fractions[i]) << "report " << i;
    }
}

TEST_F(DocumentDataTest, CancellingAtAnyReportLeavesAnEmptyCloud) {
    const std::string grid = WriteGridScan(scratch, 30);
    int reports = 0;
    // A full open first counts the reports, so the loop below can stop at each in turn, the last
    // included.
    ASSERT_EQ(data.OpenPointFile(grid, nullptr,
                                 [&](double) {
                                     ++reports;
                                     return true;
                                 }),
              OpenResult::Opened);
    for (int stopAt = 1; stopAt <= reports; ++stopAt) {
        SCOPED_TRACE("stopped at report " + std::to_string(stopAt));
        // Loads everything again before each cancelled open, so there is a mesh, a texture and a
        // second cloud for it to clear.
        ASSERT_EQ(data.OpenPointFile(grid), OpenResult::Opened);
        ASSERT_TRUE(data.OpenSecondCloud(grid));
        int seen = 0;
        OpenSummary summary;
        // Returning false cancels: with stopAt 1 the very first report does so.
        EXPECT_EQ(data.OpenPointFile(grid, &summary, [&](double) { return ++seen < stopAt; }),
                  OpenResult::Cancelled);
        // No report may follow the one that returned false.
        EXPECT_EQ(seen, stopAt);
        ExpectOnlyAnEmptyCloud(data);
    }
}

// GTK sets the locale from the environment; a comma-decimal one must not
// change what is read.
TEST_F(DocumentDataTest, CommaDecimalLocaleReadsTheSame) {
    ScopedProcessLocale german("de_DE.UTF-8");
    if (!german.IsSet()) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    scratch.Write("de.edg", "0 1\n");
    scratch.Write("de.trg", "0 1 2\n");
    // Under this locale a locale-dependent reader would stop at the dot and take 0.5 as 0. Read
    // correctly, x averages (0.5 + 1.5 + 1) / 3 = 1 and y 1.5 / 3 = 0.5.
    ASSERT_EQ(data.OpenPointFile(scratch.Write("de.pts", "0.5 0 0\n1.5 0 0\n1 1.5 0\n")),
              OpenResult::Opened);
    ASSERT_EQ(data.m_pCloud->GetCount(), 3);
    ExpectPoint(&data.m_firstCloudCentroid, 1, 0.5, 0);
    EXPECT_EQ(data.m_pMesh->GetEdgeCount(), 1);
    EXPECT_EQ(data.m_pMesh->GetTriangleCount(), 1);
}

}  // namespace
