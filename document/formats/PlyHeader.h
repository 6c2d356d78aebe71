#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class PlyFormat { Ascii, BinaryLittleEndian, BinaryBigEndian };

enum class PlyType : std::uint8_t { Int8, UInt8, Int16, UInt16, Int32, UInt32, Float32, Float64 };

// Bytes of one value of the type in a binary file.
std::size_t PlyTypeSize(PlyType type);

struct PlyProperty {
    std::string name;
    PlyType type = PlyType::Float32;  // of the value, or of each item of a list
    bool isList = false;
    PlyType countType = PlyType::UInt8;  // of a list's count
};

struct PlyElement {
    std::string name;
    std::uint64_t count = 0;
    std::vector<PlyProperty> properties;

    // Index of the property of that name, or -1.
    int Find(std::string_view propertyName) const;
    // The fewest bytes one record can take in the file's body: exact for a
    // binary record without lists, a lower bound otherwise.
    std::size_t MinimumRecordBytes(PlyFormat format) const;
};

struct PlyHeader {
    PlyFormat format = PlyFormat::Ascii;
    std::vector<PlyElement> elements;
    std::size_t bodyOffset = 0;  // first byte after "end_header" and its line end

    // The element of that name, or null.
    const PlyElement* Find(std::string_view elementName) const;
};

// Parses the header at the start of bytes. False, with the reason in error,
// for anything that is not a well-formed PLY 1.0 header, or whose element
// counts the rest of the file cannot hold (checked before anyone allocates for
// them).
bool ParsePlyHeader(std::string_view bytes, PlyHeader& header, std::string& error);
