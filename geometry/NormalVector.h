#pragma once

class Vector3;

// A direction with a cached length and a unit flag. A zero vector can never be
// made: it becomes (1, 0, 0), the system's rule for a normal that cannot be
// computed. Changed only by Normalize.
class NormalVector {
  public:
    NormalVector(double x, double y, double z);
    // The normal (p2 - p1) x (p3 - p1) of the triangle p1, p2, p3; p1 is the apex.
    NormalVector(const Vector3& p1, const Vector3& p2, const Vector3& p3);

    void ComputeLength();
    void Normalize();

    double GetX() const { return x; }
    double GetY() const { return y; }
    double GetZ() const { return z; }
    double GetLength() const { return length; }
    bool IsUnit() const { return isUnit; }

  private:
    void SettleLength();

    double x;
    double y;
    double z;
    bool isUnit = false;
    double length = 0.0;
};
