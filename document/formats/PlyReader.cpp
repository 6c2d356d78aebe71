#include "document/formats/PlyReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>

#include "document/formats/PlyHeader.h"
#include "geometry/ParallelWork.h"

namespace {

// Vertices one thread decodes at a time: enough to be worth a thread.
constexpr std::size_t kVerticesPerRange = 1 << 16;

// One binary value of a known type and byte order, as a double.
using PlyDecoder = double (*)(const unsigned char* bytes);

template <typename Value, bool kSwap>
double DecodeValue(const unsigned char* bytes) {
    unsigned char copy[sizeof(Value)];
    std::memcpy(copy, bytes, sizeof copy);
    if constexpr (kSwap) {
        std::reverse(copy, copy + sizeof copy);
    }
    Value value;
    std::memcpy(&value, copy, sizeof value);
    return static_cast<double>(value);
}

template <bool kSwap>
PlyDecoder DecoderOf(PlyType type) {
    switch (type) {
        case PlyType::Int8:
            return DecodeValue<std::int8_t, kSwap>;
        case PlyType::UInt8:
            return DecodeValue<std::uint8_t, kSwap>;
        case PlyType::Int16:
            return DecodeValue<std::int16_t, kSwap>;
        case PlyType::UInt16:
            return DecodeValue<std::uint16_t, kSwap>;
        case PlyType::Int32:
            return DecodeValue<std::int32_t, kSwap>;
        case PlyType::UInt32:
            return DecodeValue<std::uint32_t, kSwap>;
        case PlyType::Float32:
            return DecodeValue<float, kSwap>;
        case PlyType::Float64:
            return DecodeValue<double, kSwap>;
    }
    return DecodeValue<std::uint8_t, kSwap>;
}

PlyDecoder DecoderFor(PlyType type, bool swap) {
    return swap ? DecoderOf<true>(type) : DecoderOf<false>(type);
}

// Reads values one after another from the body of a PLY file, as doubles
// whatever their type. Every read checks the bytes that are left; the first
// failure sticks, so a caller may read a whole record and check once.
class PlyBodyReader {
  public:
    PlyBodyReader(std::string_view body, PlyFormat format) : body(body), format(format) {}

    double Value(PlyType type) {
        if (failed) {
            return 0.0;
        }
        return format == PlyFormat::Ascii ? AsciiValue() : BinaryValue(type);
    }

    // The next size bytes of a binary body, or null (and failed) when the body
    // has fewer.
    const unsigned char* Take(std::size_t size) {
        if (failed || body.size() - position < size) {
            failed = true;
            return nullptr;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(body.data() + position);
        position += size;
        return bytes;
    }

    // The next size bytes without taking them, or null when the body has fewer.
    const unsigned char* Peek(std::size_t size) const {
        if (failed || body.size() - position < size) {
            return nullptr;
        }
        return reinterpret_cast<const unsigned char*>(body.data() + position);
    }

    bool IsBinary() const { return format != PlyFormat::Ascii; }
    // Whether binary values must have their bytes reversed on this machine.
    bool Swaps() const {
        return (format == PlyFormat::BinaryBigEndian) ==
               (std::endian::native == std::endian::little);
    }
    bool Failed() const { return failed; }
    std::size_t Remaining() const { return body.size() - position; }

    // One binary value at bytes, as a double.
    static double Decode(PlyType type, const unsigned char* bytes, bool swap) {
        unsigned char value[8];
        const std::size_t size = PlyTypeSize(type);
        std::memcpy(value, bytes, size);
        if (swap) {
            for (std::size_t i = 0; i < size / 2; ++i) {
                std::swap(value[i], value[size - 1 - i]);
            }
        }
        return Decode(type, value);
    }

  private:
    double AsciiValue() {
        while (position < body.size() && IsSpace(body[position])) {
            ++position;
        }
        double value = 0.0;
        const char* first = body.data() + position;
        const char* last = body.data() + body.size();
        const auto [end, status] = std::from_chars(first, last, value);
        if (status != std::errc() || (end != last && !IsSpace(*end))) {
            failed = true;
            return 0.0;
        }
        position = static_cast<std::size_t>(end - body.data());
        return value;
    }

    double BinaryValue(PlyType type) {
        const unsigned char* bytes = Take(PlyTypeSize(type));
        return bytes != nullptr ? Decode(type, bytes, Swaps()) : 0.0;
    }

    static double Decode(PlyType type, const unsigned char* bytes) {
        switch (type) {
            case PlyType::Int8:
                return As<std::int8_t>(bytes);
            case PlyType::UInt8:
                return As<std::uint8_t>(bytes);
            case PlyType::Int16:
                return As<std::int16_t>(bytes);
            case PlyType::UInt16:
                return As<std::uint16_t>(bytes);
            case PlyType::Int32:
                return As<std::int32_t>(bytes);
            case PlyType::UInt32:
                return As<std::uint32_t>(bytes);
            case PlyType::Float32:
                return As<float>(bytes);
            case PlyType::Float64:
                return As<double>(bytes);
        }
        return 0.0;
    }

    template <typename Value>
    static double As(const unsigned char* bytes) {
        Value value;
        std::memcpy(&value, bytes, sizeof value);
        return static_cast<double>(value);
    }

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    std::string_view body;
    PlyFormat format;
    std::size_t position = 0;
    bool failed = false;
};

// Where a vertex record's values go, by property index: -1 passes it over.
struct VertexLayout {
    int position[3] = {-1, -1, -1};
    int color[3] = {-1, -1, -1};
    int normal[3] = {-1, -1, -1};
    double colorScale = 1.0;
};

int FindEither(const PlyElement& element, std::string_view name, std::string_view otherName) {
    const int index = element.Find(name);
    return index >= 0 ? index : element.Find(otherName);
}

bool AllFound(const int (&indices)[3]) {
    return indices[0] >= 0 && indices[1] >= 0 && indices[2] >= 0;
}

bool IsScalar(const PlyElement& element, const int (&indices)[3]) {
    for (int index : indices) {
        if (element.properties[std::size_t(index)].isList) {
            return false;
        }
    }
    return true;
}

bool LayOutVertices(const PlyElement& element, VertexLayout& layout, std::string& error) {
    const char* axes[3] = {"x", "y", "z"};
    const char* normals[3] = {"nx", "ny", "nz"};
    const char* colors[3] = {"red", "green", "blue"};
    const char* diffuse[3] = {"diffuse_red", "diffuse_green", "diffuse_blue"};
    for (int k = 0; k < 3; ++k) {
        layout.position[k] = element.Find(axes[k]);
        layout.normal[k] = element.Find(normals[k]);
        layout.color[k] = FindEither(element, colors[k], diffuse[k]);
    }
    if (!AllFound(layout.position) || !IsScalar(element, layout.position)) {
        error = "the vertices have no x, y and z";
        return false;
    }
    if (!AllFound(layout.normal) || !IsScalar(element, layout.normal)) {
        layout.normal[0] = -1;
    }
    if (!AllFound(layout.color) || !IsScalar(element, layout.color)) {
        layout.color[0] = -1;
    } else {
        const PlyType type = element.properties[std::size_t(layout.color[0])].type;
        // The point file's scale: 255 becomes 1.0.
        layout.colorScale =
            type == PlyType::Float32 || type == PlyType::Float64 ? 1.0 : 0.00392156862745098;
    }
    return true;
}

// A whole number of items that the bytes left can hold: each item takes at
// least one byte, so a larger count is a lie, found before anything is
// reserved for it.
bool IsListCount(double count, std::size_t remaining) {
    return count >= 0.0 && count <= static_cast<double>(remaining) &&
           count == static_cast<double>(static_cast<std::uint64_t>(count));
}

// Passes over a list's items (or reads them into items when it is given).
bool ReadList(PlyBodyReader& reader, const PlyProperty& property, std::vector<double>* items) {
    const double count = reader.Value(property.countType);
    if (reader.Failed() || !IsListCount(count, reader.Remaining())) {
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(count);
    if (items != nullptr) {
        items->resize(size);
    }
    for (std::size_t i = 0; i < size; ++i) {
        const double item = reader.Value(property.type);
        if (items != nullptr) {
            (*items)[i] = item;
        }
    }
    return !reader.Failed();
}

// Decodes the wanted values of binary vertex records of one fixed size where
// they stand, by a decoder chosen once per property.
class FixedVertexDecoder {
  public:
    FixedVertexDecoder(const PlyElement& element, const VertexLayout& layout, bool swap,
                       bool colors, bool normals)
        : colorScale(layout.colorScale) {
        std::vector<std::size_t> offsets;
        for (const PlyProperty& property : element.properties) {
            offsets.push_back(record);
            record += PlyTypeSize(property.type);
        }
        const auto field = [&](int property) {
            const std::size_t p = std::size_t(property);
            return Field{offsets[p], DecoderFor(element.properties[p].type, swap)};
        };
        for (int k = 0; k < 3; ++k) {
            position[k] = field(layout.position[k]);
            if (colors) {
                color[k] = field(layout.color[k]);
            }
            if (normals) {
                normal[k] = field(layout.normal[k]);
            }
        }
    }

    std::size_t RecordSize() const { return record; }

    // One record's x y z to xyz, and its colour (scaled to 0 to 1) to rgb and
    // its normal to n where those are given.
    void Decode(const unsigned char* at, double* xyz, double* rgb, double* n) const {
        for (int k = 0; k < 3; ++k) {
            xyz[k] = position[k].decode(at + position[k].offset);
        }
        if (rgb != nullptr) {
            for (int k = 0; k < 3; ++k) {
                rgb[k] = color[k].decode(at + color[k].offset) * colorScale;
            }
        }
        if (n != nullptr) {
            for (int k = 0; k < 3; ++k) {
                n[k] = normal[k].decode(at + normal[k].offset);
            }
        }
    }

  private:
    struct Field {
        std::size_t offset = 0;
        PlyDecoder decode = nullptr;
    };

    std::size_t record = 0;
    Field position[3];
    Field color[3];
    Field normal[3];
    double colorScale;
};

class PlyParser {
  public:
    PlyParser(const PlyHeader& header, std::string_view bytes, PlyScan& scan, std::string& error,
              bool keepNormals, PlyVertexSink* sink)
        : header(header),
          reader(bytes.substr(header.bodyOffset), header.format),
          scan(scan),
          error(error),
          keepNormals(keepNormals),
          sink(sink) {}

    bool Parse() {
        if (header.Find("vertex") == nullptr) {
            return Fail("the file has no vertex element");
        }
        for (const PlyElement& element : header.elements) {
            if (!ParseElement(element)) {
                return false;
            }
        }
        return true;
    }

  private:
    bool Fail(const char* reason) {
        error = reason;
        return false;
    }

    bool ParseElement(const PlyElement& element) {
        if (element.name == "vertex") {
            return ParseVertices(element);
        }
        if (element.name == "face") {
            return ParseFaces(element);
        }
        if (element.name == "edge") {
            return ParseEdges(element);
        }
        return SkipRecords(element);
    }

    bool ParseVertices(const PlyElement& element) {
        if (sawVertices) {
            return Fail("the file has two vertex elements");
        }
        sawVertices = true;
        if (element.count > std::uint64_t(INT_MAX)) {
            return Fail("the file has more vertices than a scan can hold");
        }
        VertexLayout layout;
        if (!LayOutVertices(element, layout, error)) {
            return false;
        }
        const std::size_t count = static_cast<std::size_t>(element.count);
        scan.hasColors = layout.color[0] >= 0;
        scan.hasNormals = keepNormals && sink == nullptr && layout.normal[0] >= 0;
        if (reader.IsBinary() && !HasList(element)) {
            return ParseFixedVertices(element, layout, count);
        }
        ResizeVertexArrays(count);
        std::vector<double> values(element.properties.size());
        for (std::size_t v = 0; v < count; ++v) {
            if (!ReadRecord(element, values)) {
                return Fail("the vertices end early or hold something that is not a number");
            }
            for (int k = 0; k < 3; ++k) {
                scan.positions[v * 3 + k] = values[std::size_t(layout.position[k])];
                if (scan.hasColors) {
                    scan.colors[v * 3 + k] =
                        values[std::size_t(layout.color[k])] * layout.colorScale;
                }
                if (scan.hasNormals) {
                    scan.normals[v * 3 + k] = values[std::size_t(layout.normal[k])];
                }
            }
        }
        if (sink != nullptr) {
            HandArraysToSink(count);
        }
        return true;
    }

    void ResizeVertexArrays(std::size_t count) {
        scan.positions.resize(count * 3);
        scan.colors.resize(scan.hasColors ? count * 3 : 0);
        scan.normals.resize(scan.hasNormals ? count * 3 : 0);
    }

    // Binary records of one fixed size: the whole block is checked once, then
    // decoded on several threads for a large file, into the scan's arrays or,
    // without them, straight to the sink.
    bool ParseFixedVertices(const PlyElement& element, const VertexLayout& layout,
                            std::size_t count) {
        const FixedVertexDecoder decoder(element, layout, reader.Swaps(), scan.hasColors,
                                         scan.hasNormals);
        const unsigned char* block = reader.Take(count * decoder.RecordSize());
        if (block == nullptr) {
            return Fail("the vertices end early");
        }
        if (sink != nullptr) {
            SendFixedVertices(decoder, block, count);
            return true;
        }
        ResizeVertexArrays(count);
        const std::size_t record = decoder.RecordSize();
        ParallelFor(count, kVerticesPerRange, [&](std::size_t begin, std::size_t end) {
            for (std::size_t v = begin; v < end; ++v) {
                decoder.Decode(block + v * record, &scan.positions[v * 3],
                               scan.hasColors ? &scan.colors[v * 3] : nullptr,
                               scan.hasNormals ? &scan.normals[v * 3] : nullptr);
            }
        });
        return true;
    }

    // Each of the sink's runs is decoded on one worker, a few hundred vertices
    // at a time, into buffers that stay in the cache.
    void SendFixedVertices(const FixedVertexDecoder& decoder, const unsigned char* block,
                           std::size_t count) {
        constexpr std::size_t kBlock = 256;
        const std::size_t record = decoder.RecordSize();
        const bool colors = scan.hasColors;
        sink->Start(count, colors);
        RunPieces(
            RunCount(count),
            [&](std::size_t run) {
                double xyz[kBlock * 3];
                double rgb[kBlock * 3];
                const std::size_t runEnd = std::min(count, (run + 1) * PlyVertexSink::kRun);
                for (std::size_t first = run * PlyVertexSink::kRun; first < runEnd;
                     first += kBlock) {
                    const std::size_t last = std::min(runEnd, first + kBlock);
                    for (std::size_t v = first; v < last; ++v) {
                        decoder.Decode(block + v * record, &xyz[(v - first) * 3],
                                       colors ? &rgb[(v - first) * 3] : nullptr, nullptr);
                    }
                    sink->Take(first, last, xyz, colors ? rgb : nullptr);
                }
            },
            PollSink());
    }

    // Vertices read one by one (text, or records with lists) go to the sink
    // from the arrays, which are then let go.
    void HandArraysToSink(std::size_t count) {
        sink->Start(count, scan.hasColors);
        RunPieces(
            RunCount(count),
            [&](std::size_t run) {
                const std::size_t first = run * PlyVertexSink::kRun;
                const std::size_t last = std::min(count, first + PlyVertexSink::kRun);
                sink->Take(first, last, &scan.positions[first * 3],
                           scan.hasColors ? &scan.colors[first * 3] : nullptr);
            },
            PollSink());
        scan.positions = {};
        scan.colors = {};
    }

    std::function<bool(std::size_t)> PollSink() const {
        return [this](std::size_t) {
            sink->Poll();
            return true;
        };
    }

    static std::size_t RunCount(std::size_t count) {
        return (count + PlyVertexSink::kRun - 1) / PlyVertexSink::kRun;
    }

    static bool HasList(const PlyElement& element) {
        for (const PlyProperty& property : element.properties) {
            if (property.isList) {
                return true;
            }
        }
        return false;
    }

    bool ParseFaces(const PlyElement& element) {
        int corners = FindEither(element, "vertex_indices", "vertex_index");
        if (corners < 0 || !element.properties[std::size_t(corners)].isList) {
            return SkipRecords(element);
        }
        const PlyProperty& list = element.properties[std::size_t(corners)];
        // A triangle record takes at least its count and three indices, so
        // this reserves no more than the body could hold.
        const std::size_t smallest = PlyTypeSize(list.countType) + 3 * PlyTypeSize(list.type);
        scan.triangles.reserve(
            3 * std::min<std::uint64_t>(element.count, reader.Remaining() / smallest));
        if (reader.IsBinary() && element.properties.size() == 1 &&
            list.countType == PlyType::UInt8 &&
            (list.type == PlyType::Int32 || list.type == PlyType::UInt32)) {
            return ParseIntFaces(element.count);
        }
        std::vector<std::int32_t> indices;
        for (std::uint64_t f = 0; f < element.count; ++f) {
            for (std::size_t p = 0; p < element.properties.size(); ++p) {
                const PlyProperty& property = element.properties[p];
                if (int(p) == corners) {
                    if (!ReadIndexList(property, indices)) {
                        return Fail("the faces end early or hold a bad list");
                    }
                    AddFan(indices);
                } else if (!SkipValue(property)) {
                    return Fail("the faces end early");
                }
            }
        }
        return true;
    }

    // The faces as nearly every tool writes them (a byte count, then int
    // indices, nothing else), read without a list in between.
    bool ParseIntFaces(std::uint64_t count) {
        const bool swap = reader.Swaps();
        const auto index = [swap](const unsigned char* at) {
            std::uint32_t raw;
            std::memcpy(&raw, at, 4);
            raw = swap ? __builtin_bswap32(raw) : raw;
            // A value past int's range (or a negative int) is no index.
            return raw > std::uint32_t(INT_MAX) ? -1 : static_cast<std::int32_t>(raw);
        };
        if (ParseTriangleRecords(count, index)) {
            return true;
        }
        return ParsePolygonRecords(count, index);
    }

    // Faces of any sizes: one pass over their count bytes checks that they all
    // lie in the body and finds where each run of faces starts and how many
    // triangles it makes; then the runs are fanned on the workers, each
    // straight into its place in the list, in file order.
    template <typename Index>
    bool ParsePolygonRecords(std::uint64_t count, const Index& index) {
        constexpr std::size_t kFacesPerRun = 1 << 16;
        const std::size_t size = reader.Remaining();
        const unsigned char* body = reader.Peek(size);
        if (body == nullptr) {
            return Fail("the faces end early");
        }
        std::vector<std::size_t> runStarts;     // byte offsets in body
        std::vector<std::size_t> runTriangles;  // triangles before each run
        std::size_t at = 0;
        std::size_t triangles = 0;
        for (std::uint64_t f = 0; f < count; ++f) {
            if (f % kFacesPerRun == 0) {
                runStarts.push_back(at);
                runTriangles.push_back(triangles);
            }
            const std::size_t corners = at < size ? body[at] : 0;
            if (at >= size || size - at - 1 < corners * 4) {
                return Fail("the faces end early or hold a bad list");
            }
            at += 1 + corners * 4;
            triangles += corners > 2 ? corners - 2 : 0;
        }
        reader.Take(at);
        const std::size_t before = scan.triangles.size();
        scan.triangles.resize(before + triangles * 3);
        std::int32_t* out = scan.triangles.data() + before;
        RunPieces(runStarts.size(), [&](std::size_t run) {
            const unsigned char* face = body + runStarts[run];
            std::int32_t* fan = out + runTriangles[run] * 3;
            const std::uint64_t end = std::min<std::uint64_t>(count, (run + 1) * kFacesPerRun);
            for (std::uint64_t f = run * kFacesPerRun; f < end; ++f) {
                const std::size_t corners = face[0];
                const unsigned char* items = face + 1;
                for (std::size_t i = 2; i < corners; ++i) {
                    *fan++ = index(items);
                    *fan++ = index(items + (i - 1) * 4);
                    *fan++ = index(items + i * 4);
                }
                face = items + corners * 4;
            }
        });
        return true;
    }

    // Faces that are all triangles are records of 13 bytes, which several
    // threads can read at once; each checks that its records are triangles.
    // False, with nothing taken, when the faces are not all triangles.
    template <typename Index>
    bool ParseTriangleRecords(std::uint64_t count, const Index& index) {
        constexpr std::size_t kRecord = 13;
        const unsigned char* block = reader.Peek(std::size_t(count) * kRecord);
        if (block == nullptr || count > std::uint64_t(INT_MAX)) {
            return false;
        }
        const std::size_t faces = std::size_t(count);
        std::vector<std::int32_t> triangles(faces * 3);
        std::atomic<bool> allTriangles{true};
        ParallelFor(faces, kVerticesPerRange, [&](std::size_t begin, std::size_t end) {
            for (std::size_t f = begin; f < end; ++f) {
                const unsigned char* at = block + f * kRecord;
                if (at[0] != 3) {
                    allTriangles = false;
                    return;
                }
                triangles[f * 3] = index(at + 1);
                triangles[f * 3 + 1] = index(at + 5);
                triangles[f * 3 + 2] = index(at + 9);
            }
        });
        if (!allTriangles) {
            return false;
        }
        reader.Take(faces * kRecord);
        if (scan.triangles.empty()) {
            scan.triangles = std::move(triangles);
        } else {
            scan.triangles.insert(scan.triangles.end(), triangles.begin(), triangles.end());
        }
        return true;
    }

    // A polygon of n corners as n - 2 triangles sharing its first corner; fewer
    // than three corners make none.
    void AddFan(const std::vector<std::int32_t>& corners) {
        for (std::size_t i = 2; i < corners.size(); ++i) {
            scan.triangles.push_back(corners[0]);
            scan.triangles.push_back(corners[i - 1]);
            scan.triangles.push_back(corners[i]);
        }
    }

    // A list of vertex indices; binary items are decoded from one checked block.
    bool ReadIndexList(const PlyProperty& property, std::vector<std::int32_t>& indices) {
        const double count = reader.Value(property.countType);
        if (reader.Failed() || !IsListCount(count, reader.Remaining())) {
            return false;
        }
        const std::size_t size = static_cast<std::size_t>(count);
        indices.resize(size);
        if (reader.IsBinary()) {
            const std::size_t itemSize = PlyTypeSize(property.type);
            const unsigned char* items = reader.Take(size * itemSize);
            if (items == nullptr) {
                return false;
            }
            const bool swap = reader.Swaps();
            if (property.type == PlyType::Int32 || property.type == PlyType::UInt32) {
                // The common case, without the detour through double: a value
                // past int's range (or a negative int) is no index.
                for (std::size_t i = 0; i < size; ++i) {
                    std::uint32_t raw;
                    std::memcpy(&raw, items + i * 4, 4);
                    raw = swap ? __builtin_bswap32(raw) : raw;
                    indices[i] = raw > std::uint32_t(INT_MAX) ? -1 : static_cast<std::int32_t>(raw);
                }
                return true;
            }
            for (std::size_t i = 0; i < size; ++i) {
                indices[i] =
                    AsIndex(PlyBodyReader::Decode(property.type, items + i * itemSize, swap));
            }
            return true;
        }
        for (std::size_t i = 0; i < size; ++i) {
            indices[i] = AsIndex(reader.Value(property.type));
        }
        return !reader.Failed();
    }

    bool ParseEdges(const PlyElement& element) {
        const int first = element.Find("vertex1");
        const int second = element.Find("vertex2");
        if (first < 0 || second < 0 || element.properties[std::size_t(first)].isList ||
            element.properties[std::size_t(second)].isList) {
            return SkipRecords(element);
        }
        std::vector<double> values(element.properties.size());
        for (std::uint64_t e = 0; e < element.count; ++e) {
            if (!ReadRecord(element, values)) {
                return Fail("the edges end early");
            }
            scan.edges.push_back(AsIndex(values[std::size_t(first)]));
            scan.edges.push_back(AsIndex(values[std::size_t(second)]));
        }
        return true;
    }

    // The record's scalar values by property index; lists are passed over.
    bool ReadRecord(const PlyElement& element, std::vector<double>& values) {
        for (std::size_t p = 0; p < element.properties.size(); ++p) {
            const PlyProperty& property = element.properties[p];
            if (property.isList) {
                if (!ReadList(reader, property, nullptr)) {
                    return false;
                }
            } else {
                values[p] = reader.Value(property.type);
            }
        }
        return !reader.Failed();
    }

    bool SkipValue(const PlyProperty& property) {
        if (property.isList) {
            return ReadList(reader, property, nullptr);
        }
        reader.Value(property.type);
        return !reader.Failed();
    }

    bool SkipRecords(const PlyElement& element) {
        for (std::uint64_t r = 0; r < element.count; ++r) {
            for (const PlyProperty& property : element.properties) {
                if (!SkipValue(property)) {
                    return Fail("an element ends early");
                }
            }
        }
        return true;
    }

    // An index that is not a whole number in int's range becomes -1, which
    // the mesh refuses like any other index out of range.
    static std::int32_t AsIndex(double value) {
        if (!(value >= 0.0) || value > double(INT_MAX) ||
            value != static_cast<double>(int(value))) {
            return -1;
        }
        return static_cast<std::int32_t>(value);
    }

    const PlyHeader& header;
    PlyBodyReader reader;
    PlyScan& scan;
    std::string& error;
    bool keepNormals;
    PlyVertexSink* sink;
    bool sawVertices = false;
};

// The whole file in one buffer, left uninitialised (every byte kept is read
// into it): a regular file straight into a buffer of its size, anything else
// (a pipe) in growing steps.
class FileBytes {
  public:
    bool Read(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        struct stat status {};
        std::size_t expected = 1 << 16;
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
            expected = static_cast<std::size_t>(status.st_size);
        }
        // One byte more than the size says, so that a file that grew is
        // noticed without a second buffer.
        Grow(expected + 1);
        int readError = ReadInParallel(fd, expected);
        while (readError == 0) {
            if (size == capacity) {
                Grow(capacity + std::max<std::size_t>(capacity / 2, 1 << 16));
            }
            const ssize_t got = ::read(fd, bytes.data + size, capacity - size);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                readError = got == 0 ? 0 : errno;
                break;
            }
            size += static_cast<std::size_t>(got);
        }
        ::close(fd);
        // The caller reports why the read failed, not how the close went.
        errno = readError;
        return readError == 0;
    }

    std::string_view View() const { return {bytes.data, size}; }

  private:
    // Pieces of a large regular file read on several threads at once (the
    // copy from the page cache and the first touch of the buffer are most of
    // a read's cost); the sequential loop after it reads whatever is left.
    // An errno value, or 0.
    int ReadInParallel(int fd, std::size_t expected) {
        constexpr std::size_t kPiece = std::size_t{8} << 20;
        if (expected < 2 * kPiece) {
            return 0;
        }
        const std::size_t pieces = expected / kPiece;
        std::vector<std::size_t> got(pieces, 0);
        std::atomic<int> failure{0};
        RunPieces(pieces, [&](std::size_t piece) {
            const std::size_t start = piece * kPiece;
            while (got[piece] < kPiece) {
                const ssize_t n = ::pread(fd, bytes.data + start + got[piece], kPiece - got[piece],
                                          static_cast<off_t>(start + got[piece]));
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    failure = n < 0 ? errno : 0;
                    return;
                }
                got[piece] += static_cast<std::size_t>(n);
            }
        });
        // Only the whole run of full pieces counts; a short one (the file
        // shrank) ends it, and the sequential reading goes on from there.
        std::size_t whole = 0;
        while (whole < pieces && got[whole] == kPiece) {
            ++whole;
        }
        size = whole * kPiece;
        if (::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0) {
            return errno;
        }
        return failure;
    }

    // A buffer of the file's size is first touched by the reading, page by
    // page; asking for huge pages makes that a few hundred faults instead of
    // some hundred thousand where the system allows it.
    void Grow(std::size_t newCapacity) {
        void* block = ::mmap(nullptr, newCapacity, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) {
            throw std::bad_alloc();
        }
        ::madvise(block, newCapacity, MADV_HUGEPAGE);
        Mapping grown(static_cast<char*>(block), newCapacity);
        if (size > 0) {
            std::memcpy(grown.data, bytes.data, size);
        }
        bytes = std::move(grown);
        capacity = newCapacity;
    }

    struct Mapping {
        Mapping() = default;
        Mapping(char* data, std::size_t length) : data(data), length(length) {}
        Mapping(Mapping&& other) noexcept { *this = std::move(other); }
        Mapping& operator=(Mapping&& other) noexcept {
            std::swap(data, other.data);
            std::swap(length, other.length);
            return *this;
        }
        ~Mapping() {
            if (data != nullptr) {
                ::munmap(data, length);
            }
        }
        char* data = nullptr;
        std::size_t length = 0;
    };

    Mapping bytes;
    std::size_t size = 0;
    std::size_t capacity = 0;
};

}  // namespace

PlyReadResult ParsePly(std::string_view bytes, PlyScan& scan, std::string& error, bool keepNormals,
                       PlyVertexSink* sink) {
    scan = PlyScan();
    PlyHeader header;
    if (!ParsePlyHeader(bytes, header, error)) {
        return PlyReadResult::Malformed;
    }
    PlyParser parser(header, bytes, scan, error, keepNormals, sink);
    if (!parser.Parse()) {
        scan = PlyScan();
        return PlyReadResult::Malformed;
    }
    return PlyReadResult::Read;
}

PlyReadResult ReadPlyFile(const std::string& path, PlyScan& scan, std::string& error,
                          bool keepNormals, PlyVertexSink* sink) {
    scan = PlyScan();
    FileBytes bytes;
    if (!bytes.Read(path)) {
        error = std::strerror(errno);
        return PlyReadResult::CouldNotOpen;
    }
    return ParsePly(bytes.View(), scan, error, keepNormals, sink);
}

bool HasPlyExtension(std::string_view path) {
    if (path.size() < 4) {
        return false;
    }
    const std::string_view ext = path.substr(path.size() - 4);
    return ext[0] == '.' && (ext[1] == 'p' || ext[1] == 'P') && (ext[2] == 'l' || ext[2] == 'L') &&
           (ext[3] == 'y' || ext[3] == 'Y');
}
