/*
 * Checks the picture, streams its PNG encoding into a SafeFile and commits that once the encoder
 * has finished, turning a failure at any step into a message.
 */
#include "render/offscreen/PngWriter.h"

#include <cerrno>
#include <cstdint>

#include "document/MessageTexts.h"
#include "document/formats/PngEncoder.h"
#include "files/SafeFile.h"

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    const std::size_t rowBytes = std::size_t(image.width) * 4;
    // The encoder gets a bare pointer without a length, so the buffer must match the size exactly:
    // 3x2 pixels need 24 bytes.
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
    const PngPixels pixels{image.width, image.height, 4, image.pixels.data()};
    const bool encoded = EncodePng(
        pixels, PngCompression::Default,
        [&file](const std::uint8_t* data, std::size_t size) { return file.Write(data, size); });
    if (!encoded) {
        // Fetched before Discard, so that the message describes the failed write.
        FileFailure failure = file.GetFailure();
        if (!failure.Failed()) {
            // The encoder itself gave up: it found no memory for its state.
            failure.errorNumber = ENOMEM;
        }
        file.Discard();
        error = DescribeFileFailure(kCouldNotWriteFileMessage, path, failure);
        return false;
    }
    // Success is reported only after Commit, which can still fail when every write went through.
    if (!file.Commit()) {
        error = DescribeFileFailure(kCouldNotWriteFileMessage, path, file.GetFailure());
        return false;
    }
    return true;
}
