/*
 * Reads whole point files into a PointCloud and checks the points, their kinds and the number of
 * skipped lines. Input comes either from fixture files or from text written to a temporary
 * directory when its exact length matters. ExpectCloud compares a cloud with literal values, while
 * ExpectSamePoint compares two clouds bit for bit, for tests where one reading is the reference
 * for another. Several tests read twice into one cloud, so they also depend on a read discarding
 * what the cloud held.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/PointCloud.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScopedProcessLocale.h"
#include "tests/support/TempDirectory.h"

namespace {

// Expected colours are written as a number times this factor, and 255 times it has to come out as
// exactly 1, which the first test checks.
constexpr double kScale = 0.00392156862745098;

// What one point of a cloud should be; colour and pixel fields only for the
// kinds that have them.
struct ExpectedPoint {
    PointKind kind;
    std::vector<double> values;  // x y z [red green blue [row column]]
};

// The fields are gathered from whatever the getters return, so a point with a colour it should not
// have fails by length: six values where a Plain point has three. A failed ASSERT leaves only this
// helper; the calling test goes on with its next point.
void ExpectPoint(const PointCloud& cloud, int index, const ExpectedPoint& expected) {
    SCOPED_TRACE("point " + std::to_string(index));
    ASSERT_NE(cloud.GetPoint(index), nullptr);
    ASSERT_EQ(cloud.GetKind(index), expected.kind);
    const Vector3& p = *cloud.GetPoint(index);
    std::vector<double> actual = {p.x, p.y, p.z};
    if (const ColorPoint* c = cloud.GetColorPoint(index)) {
        actual.insert(actual.end(), {c->red, c->green, c->blue});
    }
    if (const ImagePoint* i = cloud.GetImagePoint(index)) {
        actual.insert(actual.end(), {i->imageRow, i->imageColumn});
    }
    EXPECT_EQ(actual, expected.values);
}

void ExpectCloud(const PointCloud& cloud, const std::vector<ExpectedPoint>& expected,
                 long long skipped) {
    // The count is asserted first so that the loop stays within the cloud; a missing point ends
    // the check here.
    ASSERT_EQ(cloud.GetCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectPoint(cloud, static_cast<int>(i), expected[i]);
    }
    EXPECT_EQ(cloud.GetSkippedLineCount(), skipped);
}

// Same kinds and bit-identical fields; exact equality of doubles would also
// take -0 for 0.
void ExpectSamePoint(const PointCloud& a, const PointCloud& b, int index) {
    SCOPED_TRACE("point " + std::to_string(index));
    ASSERT_EQ(a.GetKind(index), b.GetKind(index));
    // Gives three, six or eight bit patterns, depending on whether colour and pixel fields exist.
    // GetPoint is dereferenced without a check, so callers must pass an index that is valid in
    // both clouds.
    const auto bits = [](const PointCloud& cloud, int i) {
        const Vector3& p = *cloud.GetPoint(i);
        std::vector<std::uint64_t> result = {std::bit_cast<std::uint64_t>(p.x),
                                             std::bit_cast<std::uint64_t>(p.y),
                                             std::bit_cast<std::uint64_t>(p.z)};
        if (const ColorPoint* c = cloud.GetColorPoint(i)) {
            for (double v : {c->red, c->green, c->blue}) {
                result.push_back(std::bit_cast<std::uint64_t>(v));
            }
        }
        if (const ImagePoint* m = cloud.GetImagePoint(i)) {
            for (double v : {m->imageRow, m->imageColumn}) {
                result.push_back(std::bit_cast<std::uint64_t>(v));
            }
        }
        return result;
    };
    EXPECT_EQ(bits(a, index), bits(b, index));
}

}  // namespace

TEST(ReadPointFile, EachLineMakesThePointOfItsForm) {
    PointCloud cloud;
    ASSERT_TRUE(cloud.ReadPointFile(FixturePath("points-mixed-forms.pts")));
    const double s = kScale;
    // The kind follows from how many leading numbers a line's form uses: three make a Plain point,
    // four a Grey one whose fourth number fills all three colours, six a Color one and eight an
    // Image one.
    ExpectCloud(cloud,
                {
                    {PointKind::Plain, {1, 2, 3}},
                    {PointKind::Color, {1, 2, 3, 255 * s, 0, 128 * s}},
                    {PointKind::Grey, {1, 2, 3, 51 * s, 51 * s, 51 * s}},
                    {PointKind::Image, {1, 2, 3, 10 * s, 20 * s, 30 * s, 240, 320}},
                    {PointKind::Color, {1, 2, 3, 4 * s, 5 * s, 6 * s}},
                    {PointKind::Grey, {1, 2, 3, 4 * s, 4 * s, 4 * s}},
                    {PointKind::Image, {1, 2, 3, 4 * s, 5 * s, 6 * s, 7, 8}},
                    // After "1 2 x 4", an empty line and a line of text.
                    {PointKind::Plain, {-150, 2.25, 0.5}},
                },
                3);
    EXPECT_EQ(cloud.GetColorPoint(1)->red, 1.0);
    EXPECT_EQ(cloud.GetCapacity(), 8);
}

TEST(ReadPointFile, NonFiniteValuesDropTheLineOnlyWhenItsFormUsesThem) {
    PointCloud cloud;
    ASSERT_TRUE(cloud.ReadPointFile(FixturePath("points-non-finite-values.pts")));
    const double s = kScale;
    ExpectCloud(cloud,
                {
                    {PointKind::Color, {1, 2, 3, 4 * s, 5 * s, 6 * s}},
                    {PointKind::Image, {1, 2, 3, 4 * s, 5 * s, 6 * s, 7, 8}},
                    {PointKind::Grey, {1, 2, 3, 4 * s, 4 * s, 4 * s}},
                    {PointKind::Plain, {1e308, 1e308, -1e308}},
                    {PointKind::Plain, {4, 5, 6}},
                },
                6);
    // An infinity or NaN kept by mistake would spread through any sum of the x values. The one
    // 1e308 among them is too small to overflow that sum, so the result must be finite.
    Vector3 centroid;
    cloud.RecomputeCentroid(centroid);
    EXPECT_TRUE(std::isfinite(centroid.x));
}

TEST(ReadPointFile, LineEndsAndNulBytes) {
    PointCloud cloud;
    ASSERT_TRUE(cloud.ReadPointFile(FixturePath("points-crlf-line-ends.pts")));
    ExpectCloud(cloud,
                {
                    {PointKind::Plain, {1, 2, 3}},
                    {PointKind::Grey, {4, 5, 6, 51 * kScale, 51 * kScale, 51 * kScale}},
                    {PointKind::Image, {7, 8, 9, 1 * kScale, 2 * kScale, 3 * kScale, 4, 5}},
                },
                1);

    // A line is read up to its first NUL, as a C string; the bytes after it
    // still belong to that line and do not start a new one.
    ASSERT_TRUE(cloud.ReadPointFile(FixturePath("points-nul-bytes.pts")));
    // The cloud is reused, so these numbers hold only if the three points and the one skipped line
    // of the previous file are gone.
    ExpectCloud(cloud,
                {
                    {PointKind::Plain, {1, 2, 3}},
                    {PointKind::Grey, {7, 8, 9, 10 * kScale, 10 * kScale, 10 * kScale}},
                },
                2);
}

// Lines longer than 510 characters are read in pieces of 511, each a line of
// its own; the indices of later points, which the edge and triangle files use,
// count those pieces.
TEST(ReadPointFile, LongLinesAreCutInto511BytePieces) {
    // The 506 spaces and "1 2 3" fill the first 511 bytes, so the cut falls inside 3456. The line
    // yields the point 1 2 3 and then, from "456 5 6", a second point.
    const std::string numberAcrossTheCut = std::string(506, ' ') + "1 2 3456 5 6\n";
    // Here the numbers end exactly at the cut, which leaves the '\n' alone in a piece that is
    // skipped.
    const std::string exactly511 = std::string(506, ' ') + "7 8 9\n";
    TempDirectory scratch;
    const std::string path =
        scratch.Write("long-lines.pts", numberAcrossTheCut + exactly511 + std::string(1022, ' ') +
                                            "\n" + "10 11 12\n");
    PointCloud cloud;
    ASSERT_TRUE(cloud.ReadPointFile(path));
    ExpectCloud(cloud,
                {
                    {PointKind::Plain, {1, 2, 3}},
                    {PointKind::Plain, {456, 5, 6}},
                    {PointKind::Plain, {7, 8, 9}},
                    {PointKind::Plain, {10, 11, 12}},
                },
                // "\n" after the 511 characters, then the three pieces of the blank line.
                4);
}

TEST(ReadPointFile, CapacityEqualsCountAfterReading) {
    // 2500 is not a power of two, so spare room left over from growth by doubling would show as a
    // capacity above the count. The last point is checked as well, since it is the one a wrong
    // trim would lose.
    std::string text;
    for (int i = 0; i < 2500; ++i) {
        text += std::to_string(i) + " 0.5 -1\n";
    }
    TempDirectory scratch;
    PointCloud cloud;
    ASSERT_TRUE(cloud.ReadPointFile(scratch.Write("2500-points.pts", text)));
    EXPECT_EQ(cloud.GetCount(), 2500);
    EXPECT_EQ(cloud.GetCapacity(), 2500);
    ExpectPoint(cloud, 2499, {PointKind::Plain, {2499, 0.5, -1}});
}

TEST(ReadPointFile, ASecondReadReplacesTheFirst) {
    TempDirectory scratch;
    PointCloud cloud;
    ASSERT_TRUE(cloud.ReadPointFile(FixturePath("points-mixed-forms.pts")));
    ASSERT_TRUE(cloud.ReadPointFile(scratch.Write("one-point.pts", "4 5 6\nnothing\n")));
    ExpectCloud(cloud, {{PointKind::Plain, {4, 5, 6}}}, 1);
    // The centroid of a single point is that point; anything left of the eight earlier points
    // would shift it.
    EXPECT_EQ(cloud.GetCentroid().x, 4);
}

TEST(ReadPointFile, PathsThatCannotBeReadGiveFalseAndAnEmptyCloud) {
    TempDirectory scratch;
    const std::string missing = scratch.File("no-such-file.pts");
    const std::string directory = scratch.File("a-directory.pts");
    std::filesystem::create_directory(directory);
    // The missing file fails when it is opened. On Linux a directory can be opened for reading
    // with fopen and fails only at the first read, so the two paths cover both stages.
    for (const std::string& path : {missing, directory}) {
        SCOPED_TRACE(path);
        PointCloud cloud;
        // The cloud is filled first so that the zeros below show it was emptied, not merely never
        // filled.
        ASSERT_TRUE(cloud.ReadPointFile(FixturePath("points-mixed-forms.pts")));
        EXPECT_FALSE(cloud.ReadPointFile(path));
        EXPECT_EQ(cloud.GetCount(), 0);
        EXPECT_EQ(cloud.GetSkippedLineCount(), 0);
    }
}

TEST(ReadPointFile, EmptyFileIsReadWithoutPoints) {
    TempDirectory scratch;
    PointCloud cloud;
    // A file without points is still a successful read, unlike a path that cannot be read.
    EXPECT_TRUE(cloud.ReadPointFile(scratch.Write("empty.pts", "")));
    EXPECT_EQ(cloud.GetCount(), 0);
}

TEST(ReadPointFile, ACommaDecimalProcessLocaleChangesNothing) {
    const std::string path = FixturePath("points-number-spellings.pts");
    PointCloud inC;
    ASSERT_TRUE(inC.ReadPointFile(path));
    PointCloud inGerman;
    {
        ScopedProcessLocale german("de_DE.UTF-8");
        ASSERT_TRUE(german.IsSet()) << "scripts/setup.sh makes the de_DE.UTF-8 locale";
        ASSERT_TRUE(inGerman.ReadPointFile(path));
    }
    ASSERT_EQ(inC.GetCount(), 4);
    // Literal values are checked for the first cloud, because two readings that were wrong in the
    // same way would still agree with each other.
    ExpectPoint(inC, 0, {PointKind::Plain, {1.5, -2.25, 0.3}});
    ExpectPoint(inC, 1, {PointKind::Plain, {3, 0.5, -7}});
    ASSERT_EQ(inGerman.GetCount(), inC.GetCount());
    for (int i = 0; i < inC.GetCount(); ++i) {
        ExpectSamePoint(inC, inGerman, i);
    }
}

// Every prefix of a file, as a write cut short leaves it: no crash, and every
// point but the last (whose line may be cut) is the point of the whole file.
TEST(ReadPointFile, EveryTruncatedPrefixReadsCleanly) {
    TempDirectory scratch;
    for (const char* fixture : {"points-mixed-forms.pts", "points-non-finite-values.pts"}) {
        PointCloud whole;
        ASSERT_TRUE(whole.ReadPointFile(FixturePath(fixture)));
        const std::string bytes = ReadFixture(fixture);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(std::string(fixture) + " cut to " + std::to_string(length));
            PointCloud prefix;
            ASSERT_TRUE(prefix.ReadPointFile(scratch.Write("prefix.pts", bytes.substr(0, length))));
            // The cut can turn a dropped line into a point: "1 2 3 nan" is dropped, but cut to "1
            // 2 3" it is a Plain point, hence the one extra. The bound also keeps the loop inside
            // the whole cloud: with 8 points there, the prefix has at most 9 and i stops at 7.
            ASSERT_LE(prefix.GetCount(), whole.GetCount() + 1);
            for (int i = 0; i + 1 < prefix.GetCount(); ++i) {
                ExpectSamePoint(prefix, whole, i);
            }
        }
    }
}
