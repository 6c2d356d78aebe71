#pragma once

#include <cstdint>

// What a point of a cloud is, recorded by the cloud beside the point itself
// (the point classes have no virtual functions and cannot tell).
//   Plain: a Vector3 only.
//   Grey:  a ColorPoint whose three channels came from one grey value.
//   Color: a ColorPoint.
//   Image: an ImagePoint (colour and camera pixel).
enum class PointKind : std::uint8_t { Plain, Grey, Color, Image };

inline bool HasColor(PointKind kind) {
    return kind != PointKind::Plain;
}
inline bool HasImagePixel(PointKind kind) {
    return kind == PointKind::Image;
}
