#include "document/formats/GltfWriter.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <streambuf>

#include "document/formats/ExportedScan.h"
#include "document/formats/PngEncoder.h"
#include "geometry/ParallelWork.h"

namespace {

constexpr int kNearest = 9728;  // GL_NEAREST, as the viewer samples its texture

// An output stream over the export's writer, for the library's stream writer.
class WriterStreamBuffer : public std::streambuf {
  public:
    explicit WriterStreamBuffer(ExportWriter& out) : out(out) {}

  protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        out.Text(std::string_view(data, static_cast<std::size_t>(size)));
        return size;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char byte = traits_type::to_char_type(c);
            out.Text(std::string_view(&byte, 1));
        }
        return traits_type::not_eof(c);
    }

  private:
    ExportWriter& out;
};

// Builds the one buffer, its views and accessors.
class GltfBuilder {
  public:
    explicit GltfBuilder(tinygltf::Model& model) : model(model) { model.buffers.emplace_back(); }

    // Appends the bytes as a new buffer view (4-byte aligned) and gives its index.
    int AddView(const void* data, std::size_t size, int target) {
        std::vector<unsigned char>& bytes = model.buffers[0].data;
        bytes.resize((bytes.size() + 3) / 4 * 4, 0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = size;
        view.target = target;
        const auto* first = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), first, first + size);
        model.bufferViews.push_back(view);
        return static_cast<int>(model.bufferViews.size() - 1);
    }

    int AddAccessor(int view, int componentType, int type, std::size_t count,
                    bool normalized = false) {
        tinygltf::Accessor accessor;
        accessor.bufferView = view;
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        accessor.normalized = normalized;
        model.accessors.push_back(accessor);
        return static_cast<int>(model.accessors.size() - 1);
    }

    int AddPositions(const FilledVector<float>& positions, const std::vector<double>& low,
                     const std::vector<double>& high) {
        const std::size_t count = positions.size() / 3;
        const int accessor = AddAccessor(
            AddView(positions.data(), positions.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
            TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
        // POSITION must carry its bounds.
        model.accessors[std::size_t(accessor)].minValues = low;
        model.accessors[std::size_t(accessor)].maxValues = high;
        return accessor;
    }

    // Room for size bytes of views, so that the buffer is not copied as it grows.
    void Reserve(std::size_t size) { model.buffers[0].data.reserve(size); }

    int AddIndices(const FilledVector<std::int32_t>& indices) {
        return AddAccessor(
            AddView(indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
            TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
    }

  private:
    tinygltf::Model& model;
};

// Points or colours converted by one thread at a time.
constexpr std::size_t kPointsPerRange = 1 << 16;

// What the buffer holds that the scan does not hold as it is: the positions
// as floats with their bounds, the colours with a fourth byte, and the
// picture as a PNG (empty without one).
struct GltfArrays {
    FilledVector<float> positions;
    std::vector<double> low = std::vector<double>(3, std::numeric_limits<double>::infinity());
    std::vector<double> high = std::vector<double>(3, -std::numeric_limits<double>::infinity());
    FilledVector<std::uint8_t> rgba;
    std::vector<std::uint8_t> png;
};

// The positions as floats and their bounds, on the workers. Each range keeps
// the first of equal bounds (0 before -0, as the order gives them), and the
// ranges are joined in order, so the bounds are those of one pass in order.
void ConvertPositions(const ExportedScan& scan, GltfArrays& arrays) {
    const std::size_t count = std::size_t(scan.pointCount);
    arrays.positions.resize(count * 3);
    const std::size_t ranges = (count + kPointsPerRange - 1) / kPointsPerRange;
    std::vector<double> lows(ranges * 3, std::numeric_limits<double>::infinity());
    std::vector<double> highs(ranges * 3, -std::numeric_limits<double>::infinity());
    RunPieces(ranges, [&](std::size_t range) {
        const std::size_t end = std::min(count, (range + 1) * kPointsPerRange) * 3;
        for (std::size_t i = range * kPointsPerRange * 3; i < end; ++i) {
            const float value = static_cast<float>(scan.centeredPositions[i]);
            arrays.positions[i] = value;
            double& low = lows[range * 3 + i % 3];
            double& high = highs[range * 3 + i % 3];
            low = std::min<double>(low, value);
            high = std::max<double>(high, value);
        }
    });
    for (std::size_t range = 0; range < ranges; ++range) {
        for (std::size_t k = 0; k < 3; ++k) {
            arrays.low[k] = std::min<double>(arrays.low[k], lows[range * 3 + k]);
            arrays.high[k] = std::max<double>(arrays.high[k], highs[range * 3 + k]);
        }
    }
}

// Four bytes a colour: attribute elements must start 4 bytes apart.
void WidenColors(const ExportedScan& scan, GltfArrays& arrays) {
    const std::size_t count = std::size_t(scan.pointCount);
    arrays.rgba.resize(count * 4);
    ParallelFor(count, kPointsPerRange, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            std::memcpy(&arrays.rgba[i * 4], &scan.colors[i * 3], 3);
            arrays.rgba[i * 4 + 3] = 255;
        }
    });
}

// Every view's bytes, each rounded up to the 4-byte alignment; the picture
// is counted at its most (zlib's worst case over the rows and their filter
// bytes, with room for the chunks), since it is encoded meanwhile.
std::size_t BufferSize(const ExportedScan& scan) {
    const auto aligned = [](std::size_t size) { return (size + 3) / 4 * 4; };
    const std::size_t points = std::size_t(scan.pointCount);
    const std::size_t picture =
        scan.picture.rgb.size() + std::size_t(std::max(scan.picture.rows, 0));
    return aligned(points * 3 * 4) + aligned(scan.normals.size() * 4) +
           aligned(scan.hasColors ? points * 4 : 0) + aligned(scan.texCoords.size() * 4) +
           aligned(picture + picture / 1000 + 4096) + aligned(scan.triangles.size() * 4) +
           aligned(scan.edges.size() * 4);
}

std::map<std::string, int> AddAttributes(GltfBuilder& builder, const ExportedScan& scan,
                                         const GltfArrays& arrays) {
    std::map<std::string, int> attributes;
    const std::size_t count = std::size_t(scan.pointCount);
    attributes["POSITION"] = builder.AddPositions(arrays.positions, arrays.low, arrays.high);
    if (scan.hasNormals) {
        attributes["NORMAL"] =
            builder.AddAccessor(builder.AddView(scan.normals.data(), scan.normals.size() * 4,
                                                TINYGLTF_TARGET_ARRAY_BUFFER),
                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
    }
    if (scan.hasColors) {
        attributes["COLOR_0"] = builder.AddAccessor(
            builder.AddView(arrays.rgba.data(), arrays.rgba.size(), TINYGLTF_TARGET_ARRAY_BUFFER),
            TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, count, true);
    }
    if (scan.hasTexCoords) {
        attributes["TEXCOORD_0"] =
            builder.AddAccessor(builder.AddView(scan.texCoords.data(), scan.texCoords.size() * 4,
                                                TINYGLTF_TARGET_ARRAY_BUFFER),
                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count);
    }
    return attributes;
}

// The picture as a texture of an unlit, two-sided material; -1 without one.
int AddPictureMaterial(tinygltf::Model& model, GltfBuilder& builder,
                       const std::vector<std::uint8_t>& png) {
    if (png.empty()) {
        return -1;
    }
    tinygltf::Image image;
    image.mimeType = "image/png";
    image.bufferView = builder.AddView(png.data(), png.size(), 0);
    model.images.push_back(image);

    tinygltf::Sampler sampler;
    sampler.magFilter = kNearest;
    sampler.minFilter = kNearest;
    model.samplers.push_back(sampler);

    tinygltf::Texture texture;
    texture.source = 0;
    texture.sampler = 0;
    model.textures.push_back(texture);

    tinygltf::Material material;
    material.name = "scan";
    material.pbrMetallicRoughness.baseColorTexture.index = 0;
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 1.0;
    material.doubleSided = true;
    // The viewer's texture replaces the lit colour.
    material.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
    model.extensionsUsed.push_back("KHR_materials_unlit");
    model.materials.push_back(material);
    return 0;
}

tinygltf::Primitive MakePrimitive(const std::map<std::string, int>& attributes, int mode,
                                  int indices, int material) {
    tinygltf::Primitive primitive;
    primitive.attributes = attributes;
    primitive.mode = mode;
    primitive.indices = indices;
    primitive.material = material;
    return primitive;
}

tinygltf::Model BuildModel(const ExportedScan& scan) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Tornesk";
    GltfBuilder builder(model);
    builder.Reserve(BufferSize(scan));
    // The picture is encoded on one thread while the attributes are made and
    // laid into the buffer on the others; its view comes after theirs.
    GltfArrays arrays;
    std::map<std::string, int> attributes;
    const bool pictured = scan.TriangleCount() > 0 && scan.hasTexCoords && !scan.picture.Empty();
    RunPieces(2, [&](std::size_t piece) {
        if (piece == 0) {
            if (pictured && !EncodePngPicture(scan.picture, arrays.png)) {
                arrays.png.clear();
            }
            return;
        }
        ConvertPositions(scan, arrays);
        if (scan.hasColors) {
            WidenColors(scan, arrays);
        }
        attributes = AddAttributes(builder, scan, arrays);
    });

    tinygltf::Mesh mesh;
    mesh.name = "scan";
    if (scan.TriangleCount() > 0) {
        const int material = AddPictureMaterial(model, builder, arrays.png);
        mesh.primitives.push_back(MakePrimitive(attributes, TINYGLTF_MODE_TRIANGLES,
                                                builder.AddIndices(scan.triangles), material));
    } else {
        mesh.primitives.push_back(MakePrimitive(attributes, TINYGLTF_MODE_POINTS, -1, -1));
    }
    if (scan.EdgeCount() > 0) {
        // Lines are not textured, in the viewer either.
        std::map<std::string, int> lineAttributes = attributes;
        lineAttributes.erase("TEXCOORD_0");
        mesh.primitives.push_back(
            MakePrimitive(lineAttributes, TINYGLTF_MODE_LINE, builder.AddIndices(scan.edges), -1));
    }
    model.meshes.push_back(mesh);

    tinygltf::Node node;
    node.name = "scan";
    node.mesh = 0;
    node.translation = {scan.centroid.x, scan.centroid.y, scan.centroid.z};
    model.nodes.push_back(node);

    tinygltf::Scene scene;
    scene.nodes.push_back(0);
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    model.buffers[0].data.resize((model.buffers[0].data.size() + 3) / 4 * 4, 0);
    return model;
}

}  // namespace

bool WriteGlb(ExportWriter& out, const ExportedScan& scan) {
    const tinygltf::Model model = BuildModel(scan);
    WriterStreamBuffer buffer(out);
    std::ostream stream(&buffer);
    tinygltf::TinyGLTF gltf;
    return gltf.WriteGltfSceneToStream(&model, stream, false, true);
}
