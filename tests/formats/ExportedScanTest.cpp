/*
 * Opens small hand-written scans through the program's own reader, gathers each with
 * CollectExportedScan and checks the resulting arrays: positions, colours, texture coordinates,
 * normals and triangles. The arrays are flat, so a test reaches point i at 3i for positions,
 * colours and normals and at 2i for texture coordinates. The has... flags tell whether an array
 * means anything, and are asserted before the array is read. The OpenedScan stays alive beside the
 * collected scan, since it owns the data and the folder behind it.
 */
#include "document/formats/ExportedScan.h"

#include <gtest/gtest.h>

#include <string>

#include "document/Export.h"
#include "document/formats/ColorByte.h"
#include "tests/formats/FormatsTestScan.h"

// Every value a point file can give for a channel comes back as the same byte,
// through the reader's scaling and the export's rounding, for colour and grey
// lines alike.
TEST(ExportedScan, EveryColourValueComesBackAsTheFileGaveIt) {
    std::string points;
    for (int k = 0; k < 256; ++k) {
        const std::string value = std::to_string(k);
        // Green runs backwards (k = 10 gives 10 245 10) and cannot equal k, so green mixed up with
        // red or blue shows for every k.
        points += "0 0 " + value + " " + value + " " + std::to_string(255 - k) + " " + value + "\n";
        points += "1 1 " + value + " " + value + "\n";
    }
    const OpenedScan opened = OpenScan(points);
    const ExportedScan scan = CollectExportedScan(*opened.data);
    ASSERT_TRUE(scan.hasColors);
    ASSERT_EQ(scan.pointCount, 512);
    for (int k = 0; k < 256; ++k) {
        SCOPED_TRACE(k);
        // Each k gave two points of three bytes, so its bytes start at 6k: for k = 10, byte 60
        // opens the colour point and byte 63 the grey one.
        const std::uint8_t* color = &scan.colors[std::size_t(k) * 6];
        EXPECT_EQ(color[0], k);
        EXPECT_EQ(color[1], 255 - k);
        EXPECT_EQ(color[2], k);
        EXPECT_EQ(color[3], k);  // the grey line
        EXPECT_EQ(color[4], k);
        EXPECT_EQ(color[5], k);
        EXPECT_EQ(ColorByteOf(IntensityOfByte(std::uint8_t(k))), k);
    }
}

TEST(ExportedScan, ColourValuesOutsideAByteAreClamped) {
    EXPECT_EQ(ColorByteOf(IntensityOfByte(0) - 1.0), 0);
    EXPECT_EQ(ColorByteOf(300 * 0.00392156862745098), 255);
    EXPECT_EQ(ColorByteOf(std::nan("")), 0);
    // A half rounds up: 12.5 gives 13, where truncation or rounding to even would give 12.
    EXPECT_EQ(ColorByteOf(12.5 * 0.00392156862745098), 13);
}

TEST(ExportedScan, PositionsAreFileCoordinatesAndCentredOnesAreKept) {
    const OpenedScan opened = OpenTexturedSquare();
    const ExportedScan scan = CollectExportedScan(*opened.data);
    ASSERT_EQ(scan.pointCount, 4);
    const double file[4][3] = {
        {1000.5, 2000.25, -3}, {1001.5, 2000.25, -3}, {1000.5, 2001.25, -3}, {1001.5, 2001.25, -3}};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = std::size_t(i) * 3 + k;
            EXPECT_DOUBLE_EQ(scan.FilePositions()[at], file[i][k]) << i << "," << k;
            const double centroid[3] = {scan.centroid.x, scan.centroid.y, scan.centroid.z};
            // Exact equality on purpose: a file position must be this very sum, while the
            // comparison with the file's decimals above allows a few units of rounding.
            EXPECT_EQ(scan.FilePositions()[at], scan.centeredPositions[at] + centroid[k]);
        }
    }
    // The mean of the corners: x is 1000.5 and 1001.5 twice each, which gives 1001.
    EXPECT_DOUBLE_EQ(scan.centroid.x, 1001.0);
    EXPECT_DOUBLE_EQ(scan.centroid.y, 2000.75);
}

TEST(ExportedScan, TextureCoordinatesAreThePixelOverThePictureSize) {
    const OpenedScan opened = OpenTexturedSquare();
    const ExportedScan scan = CollectExportedScan(*opened.data);
    ASSERT_TRUE(scan.hasTexCoords);
    ASSERT_EQ(scan.picture.cols, 2);
    ASSERT_EQ(scan.picture.rows, 2);
    // Pairs of column / 2 and row / 2, with no half-pixel shift. The second point has row 0,
    // column 1 in the file and so becomes 0.5, 0: the order is swapped on the way.
    const float expected[8] = {0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(scan.texCoords[std::size_t(i)], expected[i]) << i;
    }
    // Red, green, blue of the picture's top-left and bottom-right pixels.
    EXPECT_EQ(scan.picture.rgb[0], 0x0A);
    EXPECT_EQ(scan.picture.rgb[2], 0x1E);
    EXPECT_EQ(scan.picture.rgb[9], 0x64);
    EXPECT_EQ(scan.picture.rgb[11], 0x78);

    // Without a picture the viewer maps pixels over its 1024 texture.
    const OpenedScan bare = OpenScan("0 0 0 1 2 3 512 256\n");
    // Row 512 and column 256 give 256 / 1024 = 0.25 across and 512 / 1024 = 0.5 down.
    const ExportedScan noPicture = CollectExportedScan(*bare.data);
    EXPECT_TRUE(noPicture.picture.Empty());
    EXPECT_EQ(noPicture.texCoords[0], 0.25f);
    EXPECT_EQ(noPicture.texCoords[1], 0.5f);
}

TEST(ExportedScan, WhatAPointLacksIsFilledInAndWhatNoPointHasIsLeftOut) {
    // Points 0 and 3 have no colour, point 1 has a full one and point 2 a grey. One coloured point
    // is enough for hasColors, and point 0 then comes out white.
    const OpenedScan mixed = OpenScan("0 0 0\n1 0 0 10 20 30\n0 1 0 40\n5 5 5\n", {}, "0 1 2\n");
    const ExportedScan scan = CollectExportedScan(*mixed.data);
    ASSERT_TRUE(scan.hasColors);
    EXPECT_EQ(std::vector<std::uint8_t>(scan.colors.begin(), scan.colors.begin() + 3),
              (std::vector<std::uint8_t>{255, 255, 255}));
    EXPECT_FALSE(scan.hasTexCoords);
    ASSERT_TRUE(scan.hasNormals);
    // Point 3 is in no triangle: the rule for a normal that cannot be computed.
    EXPECT_EQ(scan.normals[9], 1.0f);
    EXPECT_EQ(scan.normals[10], 0.0f);
    EXPECT_EQ(scan.normals[11], 0.0f);
    EXPECT_EQ(scan.normals[2], 1.0f);  // the triangle faces +z

    const OpenedScan plain = OpenScan("0 0 0\n1 0 0\n");
    const ExportedScan bare = CollectExportedScan(*plain.data);
    EXPECT_FALSE(bare.hasColors);
    EXPECT_FALSE(bare.hasNormals);
    EXPECT_TRUE(bare.triangles.empty());
}

TEST(ExportedScan, NothingToExportWithoutPoints) {
    DocumentData empty;
    // OpenScan expects the open to succeed even here, so this is an opened scan with zero points,
    // unlike the data above that was not opened at all.
    const OpenedScan none = OpenScan("no points here\n");
    for (ExportFormat format :
         {ExportFormat::Ply, ExportFormat::PlyAscii, ExportFormat::Obj, ExportFormat::Gltf}) {
        EXPECT_FALSE(HasDataToExport(format, empty));
        EXPECT_FALSE(HasDataToExport(format, *none.data));
        EXPECT_TRUE(HasDataToExport(format, *OpenScan("1 2 3\n").data));
    }
}
