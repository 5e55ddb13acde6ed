// Between the engine's vectors and poses and those of the physics runtime.
#pragma once

#include "foundation/math.h"

#include <NxMath.h>

// One physics unit is 100 engine units.
inline constexpr float TO_PHYSICS_UNITS = 0.01f;
inline constexpr float TO_ENGINE_UNITS = 100.0f;

NxVec3 toNxVec3(const Vector3f& v);
Vector3f toVector3f(const NxVec3& v);

/// Makes each column of the rotation block unit length, which removes a uniform scale.
NxMat34 toNxMat34(const Matrix4f& m);
Matrix4f toMatrix4f(const NxMat34& pose);
