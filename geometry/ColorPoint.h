#pragma once

#include "geometry/Vector3.h"

// A position with red, green and blue intensities, normally 0 to 1.
class ColorPoint : public Vector3 {
  public:
    ColorPoint(double x, double y, double z, double red, double green, double blue)
        : Vector3(x, y, z), red(red), green(green), blue(blue) {}
    // A grey point: the one intensity goes into all three channels.
    ColorPoint(double x, double y, double z, double grey)
        : Vector3(x, y, z), red(grey), green(grey), blue(grey) {}

    void SetColor(double newRed, double newGreen, double newBlue) {
        red = newRed;
        green = newGreen;
        blue = newBlue;
    }
    double GetRed() const { return red; }
    double GetGreen() const { return green; }
    double GetBlue() const { return blue; }

    double red;
    double green;
    double blue;
};
