#pragma once

// A position in the units of the point file. A plain value class without
// virtual functions: a point held as a Vector3 carries no record of its kind
// (ask the PointCloud that holds it).
class Vector3 {
  public:
    Vector3() = default;
    Vector3(double x, double y, double z) : x(x), y(y), z(z) {}

    void Set(double newX, double newY, double newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    double GetX() const { return x; }
    double GetY() const { return y; }
    double GetZ() const { return z; }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
