#include "render/offscreen/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// libpng reports errors by longjmp; this function holds nothing with a
// destructor, so the jump skips no clean-up.
bool EncodePng(std::FILE* file, const RgbaImage& image, png_bytep* rows, char* message,
               std::size_t messageSize) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(message, messageSize, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::snprintf(message, messageSize, "the PNG encoder failed");
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The rows hold RGBA; the filler setting makes libpng skip the fourth byte.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    const std::size_t rowBytes = std::size_t(image.width) * 4;
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != rowBytes * std::size_t(image.height)) {
        error = "no picture to write";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<png_bytep> rows(std::size_t(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // libpng takes non-const rows but only reads them when writing.
        rows[y] = const_cast<png_bytep>(image.pixels.data() + y * rowBytes);
    }
    char message[128] = "";
    bool written = EncodePng(file, image, rows.data(), message, sizeof message);
    // A full disk may show only when the buffered rest is flushed.
    if (std::ferror(file) != 0 && written) {
        written = false;
        std::snprintf(message, sizeof message, "%s", std::strerror(errno));
    }
    if (std::fclose(file) != 0 && written) {
        written = false;
        std::snprintf(message, sizeof message, "%s", std::strerror(errno));
    }
    if (!written) {
        std::remove(path.c_str());
        error = "cannot write " + path + ": " + message;
    }
    return written;
}
