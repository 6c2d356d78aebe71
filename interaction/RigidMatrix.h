#pragma once

#include "alignment/RigidTransform.h"
#include "interaction/Matrix4.h"

// Whether the matrix only turns and shifts: last row 0 0 0 1 and a 3 x 3 part
// whose rows are unit length, at right angles and right-handed, to within the
// rounding of numbers written with six decimals.
bool IsRigidMatrix(const Matrix4& matrix);

// The turn and shift of a rigid matrix, its turn made exactly orthonormal
// (rows taken in order, each made square to those before), so that rounding
// in a hand-written file does not carry into the aligner.
RigidTransform RigidTransformOf(const Matrix4& matrix);
Matrix4 MatrixOf(const RigidTransform& transform);
