/*
 * Exports small scans to OBJ and compares the files left beside them with exact expected text and
 * pixels. Each export test opens a scan through the shared helpers, writes into that scan's own
 * folder with ExportToFile and reads the results back. Listing the folder afterwards shows which
 * companion files were made or left behind. The picture is decoded before it is compared, so the
 * result depends on its pixels and not on how the PNG was compressed.
 */
#include "document/formats/ObjWriter.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include "document/ExportSequence.h"
#include "tests/formats/FormatsTestScan.h"
#include "tests/support/WholeFile.h"

namespace {

// The picture of a PNG file as RGB bytes; empty when it cannot be decoded.
std::vector<std::uint8_t> DecodePng(const std::string& bytes, int& cols, int& rows) {
    // libpng refuses an image whose version is not set, and the zeroed struct gives it the null
    // opaque pointer it needs.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> pixels;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return pixels;
    }
    // The format goes in after the first call has filled the width and height, since
    // PNG_IMAGE_SIZE works from all three: 2 by 2 in RGB is 12 bytes.
    image.format = PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        pixels.clear();
    }
    cols = int(image.width);
    rows = int(image.height);
    return pixels;
}

}  // namespace

TEST(ObjWriter, TexturedScanWritesObjMtlAndPictureBeside) {
    const OpenedScan opened = OpenTexturedSquare();
    const std::string path = opened.folder->File("out.obj");
    ASSERT_EQ(ExportToFile(ExportFormat::Obj, *opened.data, path), ExportResult::Written);
    const std::string obj = ReadExistingFile(path);
    // v then vt (t up from the bottom: row 0 is the top, t = 1) then vn.
    const std::string expectedStart =
        "# Tornesk scan, file coordinates\n"
        "mtllib out.mtl\n"
        "v 1000.5 2000.25 -3 0.039215688 0.078431375 0.11764706\n"
        "v 1001.5 2000.25 -3 0.15686275 0.19607843 0.23529412\n"
        "v 1000.5 2001.25 -3 0.27450982 0.3137255 0.3529412\n"
        "v 1001.5 2001.25 -3 0.39215687 0.43137255 0.47058824\n"
        "vt 0 1\n"
        "vt 0.5 1\n"
        "vt 0 0.5\n"
        "vt 0.5 0.5\n";
    // Colours are bytes over 255, so 10 becomes 0.039215688. In the 2 by 2 picture, column 1 gives
    // 1 / 2 = 0.5 and row 1 gives 1 - 1 / 2 = 0.5.
    EXPECT_EQ(obj.substr(0, expectedStart.size()), expectedStart);
    const std::string expectedEnd =
        "o scan\n"
        "usemtl scan\n"
        "f 1/1/1 2/2/2 3/3/3\n"
        "f 3/3/3 2/2/2 4/4/4\n"
        "o edges\n"
        "l 1 4\n";
    // Checked first because the unsigned subtraction below would wrap round for a shorter text.
    ASSERT_GE(obj.size(), expectedEnd.size());
    EXPECT_EQ(obj.substr(obj.size() - expectedEnd.size()), expectedEnd);
    EXPECT_NE(obj.find("\nvn 0 0 1\n"), std::string::npos);

    EXPECT_EQ(ReadExistingFile(opened.folder->File("out.mtl")),
              "# Tornesk scan material\nnewmtl scan\nKa 1 1 1\nKd 1 1 1\nKs 0 0 0\nd 1\nillum 1\n"
              "map_Kd out.png\n");
    int cols = 0;
    int rows = 0;
    const std::vector<std::uint8_t> picture =
        DecodePng(ReadExistingFile(opened.folder->File("out.png")), cols, rows);
    EXPECT_EQ(cols, 2);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(picture,
              (std::vector<std::uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
}

TEST(ObjWriter, ScanWithoutPictureOrMeshIsPlainVertices) {
    const OpenedScan opened = OpenScan("1 2 3\n4 5 6 7 8 9 10 11\n");
    const std::string path = opened.folder->File("points.obj");
    ASSERT_EQ(ExportToFile(ExportFormat::Obj, *opened.data, path), ExportResult::Written);
    // The point without a colour is written white. The other has 7 / 255 for red, and its last two
    // numbers, 10 and 11, become 1 - 10 / 1024 and 11 / 1024, with the second number first.
    EXPECT_EQ(ReadExistingFile(path),
              "# Tornesk scan, file coordinates\nv 1 2 3 1 1 1\nv 4 5 6 0.02745098 0.03137255 "
              "0.03529412\n"
              "vt 0 1\nvt 0.0107421875 0.9902344\n");
    EXPECT_EQ(opened.folder->List(), (std::vector<std::string>{"points.obj", "scan.pts"}));
}

TEST(ObjWriter, CompanionNames) {
    EXPECT_EQ(SiblingPath("dir/scan.obj", "mtl"), "dir/scan.mtl");
    // The dot belongs to the folder, so the name has no extension to replace.
    EXPECT_EQ(SiblingPath("dir.v2/scan", "png"), "dir.v2/scan.png");
    // A leading dot starts the name and not an extension, so the new one is added after it.
    EXPECT_EQ(SiblingPath(".obj", "mtl"), ".obj.mtl");
    EXPECT_EQ(FileNamePart("a/b/c.mtl"), "c.mtl");
    EXPECT_EQ(FileNamePart("c.mtl"), "c.mtl");
}

TEST(ObjWriter, NothingIsWrittenWhereOneOfTheFilesCannotBeMade) {
    const OpenedScan opened = OpenTexturedSquare();
    // A folder where the picture should go.
    ASSERT_EQ(::mkdir(opened.folder->File("out.png").c_str(), 0700), 0);
    EXPECT_EQ(ExportToFile(ExportFormat::Obj, *opened.data, opened.folder->File("out.obj")),
              ExportResult::CouldNotOpen);
    // Neither out.obj nor out.mtl may remain, although only the picture's path was blocked.
    EXPECT_EQ(opened.folder->List(), (std::vector<std::string>{"out.png", "scan.edg", "scan.ppm",
                                                               "scan.pts", "scan.trg"}));
    DocumentData empty;
    EXPECT_EQ(ExportToFile(ExportFormat::Obj, empty, opened.folder->File("x.obj")),
              ExportResult::NothingToExport);
}
