#include "interaction/PickedPointText.h"

#include <charconv>
#include <cmath>

#include "geometry/PointCloud.h"

namespace {

// To six decimals, as the exports write them, without the trailing zeros, so
// that the line fits the status bar.
std::string Fixed(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc()) {
        return "?";
    }
    std::string fixed(text, result.ptr);
    fixed.erase(fixed.find_last_not_of('0') + 1);
    if (fixed.back() == '.') {
        fixed.pop_back();
    }
    return fixed == "-0" ? "0" : fixed;
}

// Row and column are whole numbers in every file we know; a fraction is
// shown rather than rounded away.
std::string Number(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("?");
}

// The 0 to 255 the file gave: the reader scaled it by 1/255.
std::string Intensity(double component) {
    return Number(std::round(component * 255.0));
}

}  // namespace

std::string DescribePickedPoint(const PointCloud& cloud, int index,
                                const Vector3& centroidBeforeCentring) {
    if (index < 0 || index >= cloud.GetCount()) {
        return std::string();
    }
    const Vector3& p = *cloud.GetPoint(index);
    const Vector3& c = centroidBeforeCentring;
    std::string text = "Point " + std::to_string(index) + ": x " + Fixed(p.x + c.x) + " y " +
                       Fixed(p.y + c.y) + " z " + Fixed(p.z + c.z);
    const PointKind kind = cloud.GetKind(index);
    if (const ColorPoint* color = cloud.GetColorPoint(index)) {
        if (kind == PointKind::Grey) {
            text += "  grey " + Intensity(color->red);
        } else {
            text += "  colour " + Intensity(color->red) + " " + Intensity(color->green) + " " +
                    Intensity(color->blue);
        }
    }
    if (const ImagePoint* image = cloud.GetImagePoint(index)) {
        text += "  camera row " + Number(image->imageRow) + " column " + Number(image->imageColumn);
    }
    return text;
}
