/*
 * Writes scans as binary glTF into memory and reads them back with tinygltf, an independent
 * parser, so that the JSON part and the binary data are checked against each other. LoadGlb does
 * the round trip, and AccessorValues follows an accessor through its buffer view to the raw
 * values. Two tests start from scan text opened by the reader; the last fills an ExportedScan by
 * hand, to control every position.
 */
#include "document/formats/GltfWriter.h"

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>

#include "document/formats/ExportedScan.h"
#include "tests/formats/FormatsTestScan.h"

namespace {

// Failures in here are reported without stopping the test, so callers assert the sizes of meshes
// and primitives before they index into them.
tinygltf::Model LoadGlb(const ExportedScan& scan) {
    StringSink sink;
    {
        // The writer goes through a buffer, so it is flushed, and its scope ended, before the
        // sink's bytes are looked at.
        ExportWriter out(sink);
        EXPECT_TRUE(WriteGlb(out, scan));
        EXPECT_TRUE(out.Flush());
    }
    EXPECT_EQ(sink.bytes.substr(0, 4), "glTF");
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string error;
    std::string warning;
    EXPECT_TRUE(loader.LoadBinaryFromMemory(
        &model, &error, &warning, reinterpret_cast<const unsigned char*>(sink.bytes.data()),
        static_cast<unsigned>(sink.bytes.size())))
        << error;
    return model;
}

// The bytes an accessor covers, element after element, tightly packed.
template <typename Value>
std::vector<Value> AccessorValues(const tinygltf::Model& model, int index, std::size_t perElement) {
    // Index and view are looked up with at(), so an attribute that points nowhere throws instead
    // of reading stray memory.
    const tinygltf::Accessor& accessor = model.accessors.at(std::size_t(index));
    const tinygltf::BufferView& view = model.bufferViews.at(std::size_t(accessor.bufferView));
    const auto& data = model.buffers.at(std::size_t(view.buffer)).data;
    std::vector<Value> values(accessor.count * perElement);
    // Both offsets count: the view's within the buffer and the accessor's within the view. The
    // copy ignores any stride, so it is right only for tightly packed views, and Value must match
    // the accessor's component type.
    std::memcpy(values.data(), data.data() + view.byteOffset + accessor.byteOffset,
                values.size() * sizeof(Value));
    return values;
}

}  // namespace

TEST(GltfWriter, TexturedMeshCarriesEveryAttributeAndThePicture) {
    const OpenedScan opened = OpenTexturedSquare();
    const ExportedScan scan = CollectExportedScan(*opened.data);
    const tinygltf::Model model = LoadGlb(scan);

    ASSERT_EQ(model.nodes.size(), 1u);
    // The vertices are stored relative to the centroid and the node moves them back. Near the
    // origin they keep their precision as floats, which large file coordinates would lose.
    EXPECT_EQ(model.nodes[0].translation,
              (std::vector<double>{scan.centroid.x, scan.centroid.y, scan.centroid.z}));
    ASSERT_EQ(model.meshes.size(), 1u);
    const auto& primitives = model.meshes[0].primitives;
    ASSERT_EQ(primitives.size(), 2u);
    const tinygltf::Primitive& triangles = primitives[0];
    EXPECT_EQ(triangles.mode, TINYGLTF_MODE_TRIANGLES);
    EXPECT_EQ(AccessorValues<std::uint32_t>(model, triangles.indices, 1),
              (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(primitives[1].mode, TINYGLTF_MODE_LINE);
    EXPECT_EQ(AccessorValues<std::uint32_t>(model, primitives[1].indices, 1),
              (std::vector<std::uint32_t>{0, 3}));

    const std::vector<float> positions =
        AccessorValues<float>(model, triangles.attributes.at("POSITION"), 3);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The expected value is narrowed to float in the same way, so the comparison can be exact.
        EXPECT_EQ(positions[i], float(scan.centeredPositions[i])) << i;
    }
    const tinygltf::Accessor& colors =
        model.accessors[std::size_t(triangles.attributes.at("COLOR_0"))];
    // Normalized makes a reader take byte 255 as 1.0; without it the bytes would not be valid
    // colours in glTF.
    EXPECT_TRUE(colors.normalized);
    EXPECT_EQ(colors.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
    // Four bytes for each point: the scan's three and an opaque alpha of 255.
    EXPECT_EQ(AccessorValues<std::uint8_t>(model, triangles.attributes.at("COLOR_0"), 4),
              (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100,
                                         110, 120, 255}));
    // glTF's origin is the picture's top-left corner, as the camera pixel's.
    EXPECT_EQ(AccessorValues<float>(model, triangles.attributes.at("TEXCOORD_0"), 2),
              (std::vector<float>{0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(AccessorValues<float>(model, triangles.attributes.at("NORMAL"), 3)[2], 1.0f);

    ASSERT_EQ(model.materials.size(), 1u);
    // The chain a viewer follows to the picture: primitive to material 0, then to texture 0. The
    // size and pixel below come from the PNG as tinygltf decoded it.
    EXPECT_EQ(triangles.material, 0);
    EXPECT_EQ(model.materials[0].pbrMetallicRoughness.baseColorTexture.index, 0);
    ASSERT_EQ(model.images.size(), 1u);
    EXPECT_EQ(model.images[0].mimeType, "image/png");
    EXPECT_EQ(model.images[0].width, 2);
    EXPECT_EQ(model.images[0].height, 2);
    ASSERT_GE(model.images[0].image.size(), 3u);
    EXPECT_EQ(model.images[0].image[0], 10);  // red of the top-left pixel
}

TEST(GltfWriter, ScanWithoutTrianglesIsAPointsPrimitive) {
    const OpenedScan opened = OpenScan("1 2 3 4\n5 6 7\n");
    const tinygltf::Model model = LoadGlb(CollectExportedScan(*opened.data));
    ASSERT_EQ(model.meshes.size(), 1u);
    ASSERT_EQ(model.meshes[0].primitives.size(), 1u);
    const tinygltf::Primitive& points = model.meshes[0].primitives[0];
    EXPECT_EQ(points.mode, TINYGLTF_MODE_POINTS);
    // tinygltf gives -1 for an index that is absent: the points are drawn in stored order, without
    // an index list.
    EXPECT_EQ(points.indices, -1);
    EXPECT_EQ(points.attributes.count("NORMAL"), 0u);
    EXPECT_EQ(points.attributes.count("TEXCOORD_0"), 0u);
    // The grey 4 fills all three channels, and the second point, which has no colour, is white
    // because the first one has some.
    EXPECT_EQ(AccessorValues<std::uint8_t>(model, points.attributes.at("COLOR_0"), 4),
              (std::vector<std::uint8_t>{4, 4, 4, 255, 255, 255, 255, 255}));
    EXPECT_TRUE(model.materials.empty());
    EXPECT_TRUE(model.images.empty());
}

// The bounds of POSITION over points from several of the writer's ranges are
// those of one pass in point order: the extremes wherever they lie, NaN passed
// over, and of a 0 and a -0 the one that comes first.
TEST(GltfWriter, PositionBoundsAreThoseOfAllPointsInOrder) {
    ExportedScan scan;
    // 196613 points: three full blocks of 65536 and a short rest of 5, so that bounds from several
    // blocks have to be merged.
    scan.pointCount = 3 * 65536 + 5;
    scan.centeredPositions.resize(std::size_t(scan.pointCount) * 3);
    for (int i = 0; i < scan.pointCount; ++i) {
        double* p = &scan.centeredPositions[std::size_t(i) * 3];
        // x runs from 0 to 999 * 0.5 = 499.5 and z from 0 down to -76 * 0.25 = -19. The values
        // planted below replace only the least x and the largest z.
        p[0] = (i % 1000) * 0.5;
        p[1] = i < 70000 ? 0.0 : -0.0;  // 0 first, -0 only in later ranges
        p[2] = -(i % 77) * 0.25;
    }
    scan.centeredPositions[150000 * 3] = -3.5;      // the least x, late
    scan.centeredPositions[190000 * 3 + 2] = 9.75;  // the largest z, in the last range
    // Comparisons with NaN are false, so a careless minimum or maximum could keep it, and JSON has
    // no way to write it.
    scan.centeredPositions[1000 * 3 + 2] = std::nan("");
    const tinygltf::Model model = LoadGlb(scan);
    const int position = model.meshes.at(0).primitives.at(0).attributes.at("POSITION");
    const tinygltf::Accessor& accessor = model.accessors.at(std::size_t(position));
    ASSERT_EQ(accessor.minValues.size(), 3u);
    ASSERT_EQ(accessor.maxValues.size(), 3u);
    EXPECT_EQ(accessor.minValues[0], -3.5);
    EXPECT_EQ(accessor.maxValues[0], 499.5);
    EXPECT_EQ(accessor.minValues[1], 0.0);
    // 0.0 and -0.0 compare equal, so only the sign bit tells which of them was kept.
    EXPECT_FALSE(std::signbit(accessor.minValues[1]));
    EXPECT_FALSE(std::signbit(accessor.maxValues[1]));
    EXPECT_EQ(accessor.minValues[2], -19.0);
    EXPECT_EQ(accessor.maxValues[2], 9.75);
}
