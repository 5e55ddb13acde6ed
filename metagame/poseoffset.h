#pragma once

#include "foundation/math.h"

/// Where a model's root frame stands relative to the capsule that carries it. Engine units.
struct PoseOffset {
    PoseOffset() = default;
    /// `from` is the capsule's transform, `to` the root frame's world matrix at the same moment.
    PoseOffset(const Matrix4f& from, const Matrix4f& to);

    /// The root frame's matrix for a pose of the capsule.
    Matrix4f apply(const Matrix4f& pose) const;

    /// The lengths of the three axes.
    static Vector3f extractScale(Matrix4f m);

    /// The root frame's own scale, which `matrix` leaves out.
    Vector3f scale{0, 0, 0};
    Matrix4f matrix = identity4f;
};
