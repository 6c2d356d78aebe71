#pragma once

#include "interaction/Matrix4.h"
#include "render/ViewState.h"

// The matrices the frame drawing builds from the view record, composed call
// for call the same way: translate(t) * translate(c) * rotX * rotY * rotZ *
// translate(-c), with c the rotation centre and the angles in degrees (so a
// vertex is turned about Z first, then Y, then X).

// Under which the whole scene is drawn: G.
Matrix4 GlobalTransformMatrix(const ViewState& view);
// Under which, inside G, the first cloud is drawn: R.
Matrix4 RelativeTransformMatrix(const ViewState& view);

// Maps the first scan's own file coordinates onto the second scan's: the
// view draws the first cloud centred (its file points minus
// firstCloudCentroid) under R, and the second cloud as read, so the
// alignment is R * translate(-firstCloudCentroid).
Matrix4 AlignmentMatrix(const ViewState& view, const Vector3& firstCloudCentroid);

// Sets the view's relative translation and angles so that
// RelativeTransformMatrix gives relative (a turn and a shift) about the view's
// rotation centre, which stays. The angles come out in [-180, 180], y within
// [-90, 90]; at y = +-90, where only x + z or x - z is fixed, z is 0.
void SetRelativeTransform(ViewState& view, const Matrix4& relative);
