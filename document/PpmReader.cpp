#include "document/PpmReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "document/PpmReaderSteps.h"
#include "files/RegularFileReader.h"
#include "geometry/CCharacterClass.h"
#include "geometry/CLocaleScope.h"

namespace {

// The white space that separates tokens, the "C" locale's whatever the
// process locale is, so that it cannot change what a header means. c is a
// byte from getc, never EOF.
bool IsPpmSpace(int c) {
    return IsCSpace(static_cast<char>(c));
}

// The one file is ours alone while it is read, so the unlocked form is safe
// and keeps a text-form read of a large picture fast.
int NextChar(std::FILE* file) {
    return getc_unlocked(file);
}

// Raw samples are read in chunks of whole pixels through a buffer on the
// stack: the file is read in large pieces, yet each sample still goes
// straight to its place in the pixel buffer.
constexpr std::size_t RAW_CHUNK_BYTES = 3 * 4096;

// rows x cols, computed in 64 bits, where no two positive 32-bit sizes can
// overflow.
std::uint64_t PixelCount(std::int32_t rows, std::int32_t cols) {
    return std::uint64_t{static_cast<std::uint32_t>(rows)} * static_cast<std::uint32_t>(cols);
}

// Closes the file on every path out of ReadPpmFile.
struct FileCloser {
    std::FILE* file;
    ~FileCloser() { std::fclose(file); }
};

}  // namespace

int ReadPpmImage(const std::string& path, TextureImage& image) {
    char comment[PPM_COMMENT_SIZE] = {};
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    unsigned char* pixels = nullptr;
    if (!ReadPpmFile(path, comment, rows, cols, pixels)) {
        return 0;
    }
    ParsePpmTimeStamp(comment, image.seconds, image.microseconds);
    image.kind = 1;
    image.rows = rows;
    image.cols = cols;
    image.rowBytes = cols * 4;
    image.buffers[0] = pixels;
    return 1;
}

int FreeTextureImage(TextureImage& image) {
    switch (image.kind) {
        case 1:
            std::free(image.buffers[0]);
            return 1;
        case 2:
            for (unsigned char* buffer : image.buffers) {
                std::free(buffer);
            }
            return 1;
        default:
            return 0;
    }
}

bool ReadPpmFile(const std::string& path, char* comment, std::int32_t& rows, std::int32_t& cols,
                 unsigned char*& pixels) {
    // Only a regular file: a FIFO would hang the open, a device the reads.
    std::FILE* file = OpenRegularFileForReading(path, "rb");
    if (file == nullptr) {
        return false;
    }
    FileCloser closer{file};
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t maxValue = 0;
    bool textForm = false;
    if (!ReadPpmHeader(file, comment, height, width, maxValue, textForm) || maxValue > 255) {
        return false;
    }
    if (!FileCanHoldPixels(file, height, width, textForm)) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(PixelCount(height, width) * 4);
    // Zeroed, so that the fourth byte of each pixel, which the reader never
    // writes, is not left undefined on its way into the texture.
    auto* buffer = static_cast<unsigned char*>(std::calloc(bytes, 1));
    if (buffer == nullptr) {
        // The header is checked against the file's size, so this is a real
        // picture that finds no room: the Open reports it, as for any other
        // lack of memory, rather than going on without the texture.
        throw std::bad_alloc();
    }
    const bool read = textForm ? ReadAsciiPixels(file, height, width, buffer)
                               : ReadBinaryPixels(file, height, width, buffer);
    if (!read) {
        std::free(buffer);
        return false;
    }
    rows = height;
    cols = width;
    pixels = buffer;
    return true;
}

bool ReadPpmHeader(std::FILE* file, char* comment, std::int32_t& rows, std::int32_t& cols,
                   std::int32_t& maxValue, bool& textForm) {
    if (NextChar(file) != 'P') {
        return false;
    }
    const int form = NextChar(file);
    if (form != '3' && form != '6') {
        return false;
    }
    textForm = form == '3';
    // A file without a first comment is as good as one with it.
    ReadPpmComment(file, comment);
    if (!ReadHeaderInt(file, cols) || !ReadHeaderInt(file, rows)) {
        return false;
    }
    // A negative size would only poison the size arithmetic that follows. The
    // maximum value is never used beyond its upper bound, so a negative one is
    // as good as any other.
    return cols > 0 && rows > 0 && ReadHeaderInt(file, maxValue);
}

bool ReadPpmComment(std::FILE* file, char* comment) {
    if (comment == nullptr) {
        return true;
    }
    int c = NextChar(file);
    while (c != EOF && IsPpmSpace(c)) {
        c = NextChar(file);
    }
    if (c != '#') {
        std::ungetc(c, file);
        return false;
    }
    // A line read of at most PPM_COMMENT_SIZE - 1 characters, newline kept
    // when it fits; the rest of a longer line stays for the header.
    int length = 0;
    while (length < PPM_COMMENT_SIZE - 1) {
        c = NextChar(file);
        if (c == EOF) {
            break;
        }
        comment[length++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    comment[length] = '\0';
    return true;
}

bool ReadHeaderInt(std::FILE* file, std::int32_t& value) {
    char token[PPM_TOKEN_SIZE];
    if (ReadToken(file, token, PPM_TOKEN_SIZE) == 0) {
        return false;
    }
    std::int32_t number = 0;
    // A number beyond 32 bits is refused rather than wrapped into a small one.
    if (!ParseLeadingInt(token, number) || number == 0) {
        return false;
    }
    value = number;
    return true;
}

int ReadToken(std::FILE* file, char* buffer, int size) {
    int c = NextChar(file);
    while (true) {
        if (c == EOF) {
            return 0;
        }
        if (c == '#') {
            if (!SkipLine(file)) {
                return 0;
            }
        } else if (!IsPpmSpace(c)) {
            break;
        }
        c = NextChar(file);
    }
    int length = 0;
    while (c != EOF && !IsPpmSpace(c)) {
        buffer[length++] = static_cast<char>(c);
        if (length >= size - 1) {
            return 0;
        }
        c = NextChar(file);
    }
    buffer[length] = '\0';
    return length;
}

bool SkipLine(std::FILE* file) {
    int c = NextChar(file);
    while (c != EOF && c != '\n') {
        c = NextChar(file);
    }
    return c == '\n';
}

bool ReadAsciiSample(std::FILE* file, unsigned char& sample) {
    char token[PPM_TOKEN_SIZE];
    if (ReadToken(file, token, PPM_TOKEN_SIZE) == 0) {
        return false;
    }
    std::int32_t value = 0;
    // A sample out of range keeps the low 8 bits of its saturated value.
    ParseLeadingInt(token, value);
    sample = static_cast<unsigned char>(value);
    return true;
}

bool ReadAsciiPixels(std::FILE* file, std::int32_t rows, std::int32_t cols, unsigned char* pixels) {
    const std::size_t count = static_cast<std::size_t>(PixelCount(rows, cols));
    for (std::size_t i = 0; i < count; ++i, pixels += 4) {
        if (!ReadAsciiSample(file, pixels[2]) || !ReadAsciiSample(file, pixels[1]) ||
            !ReadAsciiSample(file, pixels[0])) {
            return false;
        }
    }
    return true;
}

bool ReadBinaryPixels(std::FILE* file, std::int32_t rows, std::int32_t cols,
                      unsigned char* pixels) {
    std::size_t remaining = static_cast<std::size_t>(PixelCount(rows, cols) * 3);
    unsigned char chunk[RAW_CHUNK_BYTES];
    while (remaining > 0) {
        const std::size_t bytes = std::min(remaining, RAW_CHUNK_BYTES);
        if (std::fread(chunk, 1, bytes, file) != bytes) {
            return false;
        }
        for (std::size_t i = 0; i < bytes; i += 3, pixels += 4) {
            pixels[2] = chunk[i];
            pixels[1] = chunk[i + 1];
            pixels[0] = chunk[i + 2];
        }
        remaining -= bytes;
    }
    return true;
}

bool ParseLeadingInt(const char* text, std::int32_t& value) {
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    // Accumulate the magnitude up to one past the 32-bit range, so that
    // INT32_MIN is exact and anything larger saturates.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    bool fits = true;
    for (; IsDecimalDigit(*text); ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > limit) {
            magnitude = limit;
            fits = false;
        }
    }
    if (negative) {
        value = static_cast<std::int32_t>(-magnitude);
        return fits;
    }
    if (magnitude == limit) {
        value = std::numeric_limits<std::int32_t>::max();
        return false;
    }
    value = static_cast<std::int32_t>(magnitude);
    return fits;
}

bool FileCanHoldPixels(std::FILE* file, std::int32_t rows, std::int32_t cols, bool textForm) {
    if (rows <= 0 || cols <= 0) {
        return false;
    }
    const std::uint64_t pixelCount = PixelCount(rows, cols);
    if (pixelCount * 4 > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    const long position = std::ftell(file);
    if (position < 0 || status.st_size < position) {
        return false;
    }
    const std::uint64_t remaining = static_cast<std::uint64_t>(status.st_size - position);
    // A raw sample is one byte. A text sample is at least one digit, and all
    // but the last need a white-space character after them.
    const std::uint64_t samples = pixelCount * 3;
    const std::uint64_t needed = textForm ? samples * 2 - 1 : samples;
    return remaining >= needed;
}

void ParsePpmTimeStamp(const char* comment, std::int32_t& seconds, std::int32_t& microseconds) {
    seconds = 0;
    microseconds = 0;
    double t = 0.0;
    int converted = 0;
    {
        // The C library's own scan, in the "C" locale whatever the process
        // locale is, so that "12.5" is twelve and a half everywhere. Without
        // that locale there is no time stamp rather than a misread one.
        const CLocaleScope cLocale;
        if (!cLocale.IsActive()) {
            return;
        }
        converted = std::sscanf(comment, " time = %lf", &t);
    }
    if (converted != 1 || !std::isfinite(t)) {
        return;
    }
    const double whole = std::floor(t);
    if (whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max()) {
        return;
    }
    seconds = static_cast<std::int32_t>(whole);
    const double fraction = (t - seconds) * 1e6;
    microseconds = std::min(static_cast<std::int32_t>(fraction), std::int32_t{999999});
}
