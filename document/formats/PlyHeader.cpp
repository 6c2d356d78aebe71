/*
 * Reads the text header at the start of a PLY file into a PlyHeader and checks that the file is
 * long enough for what the header declares. ParsePlyHeader cuts the bytes into lines and feeds
 * them to a HeaderParser, which keeps the order rules and fills in the format, the elements and
 * their properties. After end_header, CountsFit weighs the element counts against the remaining
 * bytes, using the smallest size a record can have. The first failure stops the parse and leaves
 * its reason in the error string.
 */
#include "document/formats/PlyHeader.h"

#include <charconv>
#include <limits>

namespace {

// A header is a few dozen lines; anything this long is not one.
constexpr std::size_t kMaxHeaderBytes = 1 << 16;

struct TypeName {
    std::string_view name;
    PlyType type;
};

// The older and the sized spellings of a type lead to the same PlyType, so later code need not
// know which one the file used. Matching is exact, including case.
constexpr TypeName kTypeNames[] = {
    {"char", PlyType::Int8},       {"int8", PlyType::Int8},       {"uchar", PlyType::UInt8},
    {"uint8", PlyType::UInt8},     {"short", PlyType::Int16},     {"int16", PlyType::Int16},
    {"ushort", PlyType::UInt16},   {"uint16", PlyType::UInt16},   {"int", PlyType::Int32},
    {"int32", PlyType::Int32},     {"uint", PlyType::UInt32},     {"uint32", PlyType::UInt32},
    {"float", PlyType::Float32},   {"float32", PlyType::Float32}, {"double", PlyType::Float64},
    {"float64", PlyType::Float64},
};

// On an unknown name, type keeps its former value, so callers must look at the result first.
bool ParseType(std::string_view name, PlyType& type) {
    for (const TypeName& entry : kTypeNames) {
        if (entry.name == name) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

// Used for the count type of a list, which has to be a whole number.
bool IsIntegerType(PlyType type) {
    return type != PlyType::Float32 && type != PlyType::Float64;
}

// The words of one header line, split at blanks and tabs.
std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into the line, not copies; what outlives the parse must be copied into a
    // string, as Element and Property do with names.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        // Blanks at the end of a line leave an empty stretch here, which must not become a word. A
        // blank line therefore gives an empty list.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Holds the state between header lines. It writes straight into the caller's header and error,
// which must outlive it, and after a failure the header keeps whatever was read before the bad
// line.
class HeaderParser {
  public:
    HeaderParser(PlyHeader& header, std::string& error) : header(header), error(error) {}

    // One line without its line end; false on an error. done turns true at
    // "end_header".
    bool Line(std::string_view line, bool& done) {
        // Lines are cut at '\n', so a file with "\r\n" line ends still has the '\r' here; left in
        // place it would stick to the last word and make "1.0" or a count fail.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            return true;
        }
        const std::string_view keyword = words[0];
        if (keyword == "comment" || keyword == "obj_info") {
            return true;
        }
        if (keyword == "format") {
            return Format(words);
        }
        // Tested before the other keywords, so end_header cannot be reached without a format
        // either, and CountsFit can rely on header.format. Comments and blank lines may still come
        // before the format line.
        if (!sawFormat) {
            return Fail("the header has no format line");
        }
        if (keyword == "element") {
            return Element(words);
        }
        if (keyword == "property") {
            return Property(words);
        }
        if (keyword == "end_header") {
            done = true;
            return true;
        }
        return Fail("the header has an unknown line");
    }

  private:
    // Returns false so that a caller can record the reason and leave in one statement.
    bool Fail(const char* reason) {
        error = reason;
        return false;
    }

    bool Format(const std::vector<std::string_view>& words) {
        // A second format line is refused too, since it could change how the body is read halfway
        // through the header.
        if (sawFormat || words.size() != 3 || words[2] != "1.0") {
            return Fail("the header's format line is not PLY 1.0");
        }
        if (words[1] == "ascii") {
            header.format = PlyFormat::Ascii;
        } else if (words[1] == "binary_little_endian") {
            header.format = PlyFormat::BinaryLittleEndian;
        } else if (words[1] == "binary_big_endian") {
            header.format = PlyFormat::BinaryBigEndian;
        } else {
            return Fail("the header names an unknown format");
        }
        sawFormat = true;
        return true;
    }

    bool Element(const std::vector<std::string_view>& words) {
        PlyElement element;
        if (words.size() != 3) {
            return Fail("an element line is not 'element NAME COUNT'");
        }
        const std::string_view count = words[2];
        const auto [end, status] =
            std::from_chars(count.data(), count.data() + count.size(), element.count);
        // The whole word has to be consumed: "12x" parses as 12 but stops at the x and is refused.
        // A number too large for the count is reported through status.
        if (status != std::errc() || end != count.data() + count.size()) {
            return Fail("an element count is not a number");
        }
        element.name = std::string(words[1]);
        header.elements.push_back(std::move(element));
        return true;
    }

    bool Property(const std::vector<std::string_view>& words) {
        // A property belongs to the element declared last, so the order of the lines carries the
        // structure and there must already be an element.
        if (header.elements.empty()) {
            return Fail("a property comes before any element");
        }
        PlyProperty property;
        // The word count separates the two forms: "property float x" has three words, "property
        // list uchar int vertex_indices" has five. For a list, countType is the type of the length
        // and type that of the entries. An unknown type in either form ends in the last branch.
        if (words.size() == 3 && ParseType(words[1], property.type)) {
            property.name = std::string(words[2]);
        } else if (words.size() == 5 && words[1] == "list" &&
                   ParseType(words[2], property.countType) && IsIntegerType(property.countType) &&
                   ParseType(words[3], property.type)) {
            property.isList = true;
            property.name = std::string(words[4]);
        } else {
            return Fail("a property line is not understood");
        }
        header.elements.back().properties.push_back(std::move(property));
        return true;
    }

    PlyHeader& header;
    std::string& error;
    bool sawFormat = false;
};

// Whether the body after the header can hold what the elements claim.
bool CountsFit(const PlyHeader& header, std::size_t bodyBytes, std::string& error) {
    // The sum of the smallest sizes of the elements accepted so far. Lists count as empty, so
    // passing this check does not prove that the body is complete.
    std::uint64_t needed = 0;
    for (const PlyElement& element : header.elements) {
        const std::size_t record = element.MinimumRecordBytes(header.format);
        if (record == 0) {
            // An element with no property takes no bytes; only its count can
            // make a reader loop, so it must stay within reason too.
            if (element.count > bodyBytes) {
                error = "an element without properties claims more records than the file has bytes";
                return false;
            }
            continue;
        }
        // Dividing first keeps count * record from overflowing on a huge claimed count; a zero
        // record has already been dealt with above. The + 1 stands for a missing last separator:
        // two ASCII records of three values need 2 * 6 = 12, and "1 2 3", a line end and "4 5 6"
        // make 11 bytes, which passes, while a count of three fails as 12 / 6 is 2.
        if (element.count > (bodyBytes + 1) / record ||
            needed + element.count * record > bodyBytes + 1) {
            error = "the header claims more data than the file holds";
            return false;
        }
        needed += element.count * record;
    }
    return true;
}

}  // namespace

std::size_t PlyTypeSize(PlyType type) {
    switch (type) {
        case PlyType::Int8:
        case PlyType::UInt8:
            return 1;
        case PlyType::Int16:
        case PlyType::UInt16:
            return 2;
        case PlyType::Int32:
        case PlyType::UInt32:
        case PlyType::Float32:
            return 4;
        case PlyType::Float64:
            return 8;
    }
    // Reached only for a value outside the cases above. The size is never zero, so a binary record
    // with a property never has a minimum of zero.
    return 1;
}

// Returns the index of the first property with that name, or -1. Repeated names are not refused by
// the parser, and a later one is not found here.
int PlyElement::Find(std::string_view propertyName) const {
    for (std::size_t i = 0; i < properties.size(); ++i) {
        if (properties[i].name == propertyName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::size_t PlyElement::MinimumRecordBytes(PlyFormat format) const {
    std::size_t bytes = 0;
    for (const PlyProperty& property : properties) {
        if (format == PlyFormat::Ascii) {
            // A value is at least one character and a separator (the last
            // value of the file may lack the separator: see CountsFit).
            bytes += 2;
        } else {
            // A list may be empty, so only its length is certain to be there. In a binary file,
            // three floats and a list with a uchar length give 3 * 4 + 1 = 13 bytes; in ASCII the
            // same four properties give 8.
            bytes += PlyTypeSize(property.isList ? property.countType : property.type);
        }
    }
    return bytes;
}

// The pointer leads into this header's own elements, so it must not be used after the header is
// parsed again or destroyed. It is null when no element has the name.
const PlyElement* PlyHeader::Find(std::string_view elementName) const {
    for (const PlyElement& element : elements) {
        if (element.name == elementName) {
            return &element;
        }
    }
    return nullptr;
}

// bytes must reach to the end of the file, not just cover the header, because its size is what the
// counts are checked against. The header is reset first, so nothing from an earlier parse remains;
// error is written only on failure.
bool ParsePlyHeader(std::string_view bytes, PlyHeader& header, std::string& error) {
    header = PlyHeader();
    if (bytes.substr(0, 4) != "ply\n" && bytes.substr(0, 5) != "ply\r\n") {
        error = "not a PLY file";
        return false;
    }
    // The test above guarantees a fourth byte, which tells the two line ends apart: the next line
    // starts at 4 after "ply\n" and at 5 after "ply\r\n".
    std::size_t position = bytes[3] == '\r' ? 5 : 4;
    HeaderParser parser(header, error);
    bool done = false;
    while (!done) {
        const std::size_t end = bytes.find('\n', position);
        // end is an offset from the start of the file, so the limit covers the header as a whole
        // rather than one line. A last line without '\n' is refused as well, even if it reads
        // end_header.
        if (end == std::string_view::npos || end > kMaxHeaderBytes) {
            error = "the header has no end_header line";
            return false;
        }
        if (!parser.Line(bytes.substr(position, end - position), done)) {
            return false;
        }
        position = end + 1;
    }
    // position is now just past the line end of end_header, the first byte of the body. It is at
    // most bytes.size(), so the subtraction below cannot wrap, and an empty body gives 0.
    header.bodyOffset = position;
    return CountsFit(header, bytes.size() - position, error);
}
