#pragma once

class Vector3;

// A direction with its length and a unit flag. A zero vector can never be
// made: it becomes (1, 0, 0), the system's rule for a normal that cannot be
// computed. Changed only by Normalize.
//
// The length is not stored: a mesh keeps a normal for each of a million
// vertices. It is 1 exactly once Normalize (or the stand-in) has made it so,
// and else the components' Euclidean length, worked out again when asked for:
// the components change only where the flag is set, so that gives the same
// bits every time.
class NormalVector {
  public:
    NormalVector(double x, double y, double z);
    // The normal (p2 - p1) x (p3 - p1) of the triangle p1, p2, p3; p1 is the apex.
    NormalVector(const Vector3& p1, const Vector3& p2, const Vector3& p3);

    // The length becomes the components' Euclidean length again, also for a
    // unit vector, whose may round to other than 1.
    void ComputeLength();
    void Normalize();

    double GetX() const { return x; }
    double GetY() const { return y; }
    double GetZ() const { return z; }
    double GetLength() const;
    bool IsUnit() const { return isUnit; }

  private:
    void SettleLength();

    double x;
    double y;
    double z;
    bool isUnit = false;
    bool lengthIsOne = false;
};
