#include "document/formats/GltfWriter.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <streambuf>

#include "document/formats/ExportedScan.h"
#include "document/formats/PngEncoder.h"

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

    int AddPositions(const std::vector<float>& positions) {
        const std::size_t count = positions.size() / 3;
        const int accessor = AddAccessor(
            AddView(positions.data(), positions.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
            TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
        // POSITION must carry its bounds.
        std::vector<double> low(3, std::numeric_limits<double>::infinity());
        std::vector<double> high(3, -std::numeric_limits<double>::infinity());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            low[i % 3] = std::min<double>(low[i % 3], positions[i]);
            high[i % 3] = std::max<double>(high[i % 3], positions[i]);
        }
        model.accessors[std::size_t(accessor)].minValues = low;
        model.accessors[std::size_t(accessor)].maxValues = high;
        return accessor;
    }

    int AddIndices(const FilledVector<std::int32_t>& indices) {
        return AddAccessor(
            AddView(indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
            TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
    }

  private:
    tinygltf::Model& model;
};

std::map<std::string, int> AddAttributes(GltfBuilder& builder, const ExportedScan& scan) {
    std::map<std::string, int> attributes;
    const std::size_t count = std::size_t(scan.pointCount);
    const std::vector<float> positions(scan.centeredPositions.begin(),
                                       scan.centeredPositions.end());
    attributes["POSITION"] = builder.AddPositions(positions);
    if (scan.hasNormals) {
        attributes["NORMAL"] =
            builder.AddAccessor(builder.AddView(scan.normals.data(), scan.normals.size() * 4,
                                                TINYGLTF_TARGET_ARRAY_BUFFER),
                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
    }
    if (scan.hasColors) {
        // Four bytes a colour: attribute elements must start 4 bytes apart.
        std::vector<std::uint8_t> rgba(count * 4, 255);
        for (std::size_t i = 0; i < count; ++i) {
            std::memcpy(&rgba[i * 4], &scan.colors[i * 3], 3);
        }
        attributes["COLOR_0"] = builder.AddAccessor(
            builder.AddView(rgba.data(), rgba.size(), TINYGLTF_TARGET_ARRAY_BUFFER),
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
int AddPictureMaterial(tinygltf::Model& model, GltfBuilder& builder, const ExportedScan& scan) {
    std::vector<std::uint8_t> png;
    if (!scan.hasTexCoords || scan.picture.Empty() || !EncodePngPicture(scan.picture, png)) {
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
    const std::map<std::string, int> attributes = AddAttributes(builder, scan);

    tinygltf::Mesh mesh;
    mesh.name = "scan";
    if (scan.TriangleCount() > 0) {
        const int material = AddPictureMaterial(model, builder, scan);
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
