/*
 * Encodes 3- or 4-byte pixels as an 8-bit RGB PNG with libpng and hands the bytes to a sink as
 * they come. EncodePng checks the pixels and builds the row table, Encode makes the libpng calls,
 * and the two picture functions supply sinks that append to a writer or a vector. After a failure
 * the sink may already hold part of a PNG.
 */
#include "document/formats/PngEncoder.h"

#include <png.h>

#include <string_view>

#include "document/formats/ExportedScan.h"

namespace {

// libpng calls this for each block of output. png_error does not return: it jumps to the setjmp in
// Encode, which frees the structures and reports false.
void WriteToSink(png_structp png, png_bytep data, png_size_t size) {
    const auto* sink = static_cast<const PngByteSink*>(png_get_io_ptr(png));
    if (!(*sink)(data, size)) {
        png_error(png, "write failed");
    }
}

// Given because libpng's default flush would treat the sink pointer as a FILE.
void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; this function holds nothing with a
// destructor across the jump, so it skips no clean-up.
bool Encode(const PngPixels& pixels, PngCompression compression, png_bytep* rows,
            const PngByteSink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers both failed allocations: if only the info structure failed, png must still be freed.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Has to stand before the calls below, as an error in any of them lands here.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, const_cast<PngByteSink*>(&sink), WriteToSink, FlushNothing);
    if (compression == PngCompression::Fastest) {
        // The Sub filter stores each byte minus the same channel of the pixel to its left, modulo
        // 256: 10 20 30 followed by 12 20 29 stores 2 0 255 for the second pixel. Fixing one
        // filter spares libpng the choice for each row.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    png_set_IHDR(png, info, png_uint_32(pixels.cols), png_uint_32(pixels.rows), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (pixels.bytesPerPixel == 4) {
        // The filler setting makes libpng skip the fourth byte of each pixel.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// A byte count that does not fit the dimensions gives empty pixels, which EncodePng refuses, so no
// row is read past the buffer. A 640 by 480 picture must hold 921600 bytes.
PngPixels PixelsOf(const ExportedPicture& picture) {
    const std::size_t rowBytes = std::size_t(picture.cols) * 3;
    if (picture.Empty() || picture.rgb.size() != rowBytes * std::size_t(picture.rows)) {
        return {};
    }
    return {picture.cols, picture.rows, 3, picture.rgb.data()};
}

}  // namespace

bool EncodePng(const PngPixels& pixels, PngCompression compression, const PngByteSink& sink) {
    if (pixels.cols < 1 || pixels.rows < 1 || pixels.data == nullptr ||
        (pixels.bytesPerPixel != 3 && pixels.bytesPerPixel != 4)) {
        return false;
    }
    // Rows lie back to back without padding: 640 pixels of 4 bytes put row 1 at byte 2560.
    const std::size_t rowBytes = std::size_t(pixels.cols) * std::size_t(pixels.bytesPerPixel);
    std::vector<png_bytep> rows(std::size_t(pixels.rows));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // libpng takes non-const rows but only reads them when writing.
        rows[y] = const_cast<png_bytep>(pixels.data + y * rowBytes);
    }
    // The row table is owned here, outside the function that libpng's jump returns to, so its
    // destructor runs on failure too.
    return Encode(pixels, compression, rows.data(), sink);
}

bool WritePngPicture(ExportWriter& out, const ExportedPicture& picture) {
    return EncodePng(PixelsOf(picture), PngCompression::Fastest,
                     [&out](const std::uint8_t* data, std::size_t size) {
                         out.Text(std::string_view(reinterpret_cast<const char*>(data), size));
                         return true;
                     });
}

bool EncodePngPicture(const ExportedPicture& picture, std::vector<std::uint8_t>& png) {
    // The old content is dropped even if encoding then fails; use png only when the result is
    // true.
    png.clear();
    return EncodePng(PixelsOf(picture), PngCompression::Fastest,
                     [&png](const std::uint8_t* data, std::size_t size) {
                         png.insert(png.end(), data, data + size);
                         return true;
                     });
}
