#include "document/formats/PngEncoder.h"

#include <png.h>

#include <string_view>

#include "document/formats/ExportedScan.h"

namespace {

using ByteSink = void (*)(void* target, const png_byte* data, std::size_t size);

struct PngTarget {
    ByteSink sink;
    void* target;
};

void WriteToTarget(png_structp png, png_bytep data, png_size_t size) {
    auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
    target->sink(target->target, data, size);
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; this function holds nothing with a
// destructor across the jump, so it skips no clean-up.
bool Encode(const ExportedPicture& picture, png_bytep* rows, PngTarget& target) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &target, WriteToTarget, FlushNothing);
    // A camera picture compresses little beyond the fastest level, which
    // keeps the picture's share of an export small.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(picture.cols), png_uint_32(picture.rows), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool EncodeTo(const ExportedPicture& picture, PngTarget target) {
    const std::size_t rowBytes = std::size_t(picture.cols) * 3;
    if (picture.Empty() || picture.rgb.size() != rowBytes * std::size_t(picture.rows)) {
        return false;
    }
    std::vector<png_bytep> rows(std::size_t(picture.rows));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // libpng takes non-const rows but only reads them when writing.
        rows[y] = const_cast<png_bytep>(picture.rgb.data() + y * rowBytes);
    }
    return Encode(picture, rows.data(), target);
}

}  // namespace

bool WritePngPicture(ExportWriter& out, const ExportedPicture& picture) {
    const ByteSink toWriter = [](void* target, const png_byte* data, std::size_t size) {
        static_cast<ExportWriter*>(target)->Text(
            std::string_view(reinterpret_cast<const char*>(data), size));
    };
    return EncodeTo(picture, {toWriter, &out});
}

bool EncodePngPicture(const ExportedPicture& picture, std::vector<std::uint8_t>& png) {
    png.clear();
    const ByteSink toVector = [](void* target, const png_byte* data, std::size_t size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(target);
        bytes->insert(bytes->end(), data, data + size);
    };
    return EncodeTo(picture, {toVector, &png});
}
