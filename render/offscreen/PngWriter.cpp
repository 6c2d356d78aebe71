#include "render/offscreen/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <vector>

#include "document/MessageTexts.h"
#include "files/SafeFile.h"

namespace {

// libpng's output goes through the safe writer; a refused block ends the
// encoding at once, and the writer keeps the reason.
void WriteToSafeFile(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<SafeFile*>(png_get_io_ptr(png));
    if (!file->Write(data, length)) {
        png_error(png, "write failed");
    }
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; this function holds nothing with a
// destructor, so the jump skips no clean-up.
bool EncodePng(SafeFile& file, const RgbaImage& image, png_bytep* rows) {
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
    png_set_write_fn(png, &file, WriteToSafeFile, FlushNothing);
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
    SafeFile file;
    if (!file.Create(path)) {
        error = DescribeFileFailure(kCouldNotOpenFileMessage, path, file.GetFailure());
        return false;
    }
    std::vector<png_bytep> rows(std::size_t(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // libpng takes non-const rows but only reads them when writing.
        rows[y] = const_cast<png_bytep>(image.pixels.data() + y * rowBytes);
    }
    if (!EncodePng(file, image, rows.data())) {
        FileFailure failure = file.GetFailure();
        if (!failure.Failed()) {
            // The encoder itself gave up: it found no memory for its state.
            failure.errorNumber = ENOMEM;
        }
        file.Discard();
        error = DescribeFileFailure(kCouldNotWriteFileMessage, path, failure);
        return false;
    }
    if (!file.Commit()) {
        error = DescribeFileFailure(kCouldNotWriteFileMessage, path, file.GetFailure());
        return false;
    }
    return true;
}
