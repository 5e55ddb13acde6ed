/*
 * Helps tests compare and print vectors, and capture what a piece of work throws or writes to
 * standard error.
 */
#pragma once

#include "foundation/core.h"
#include "foundation/math.h"

#include <NxMath.h>

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>
#include <string>

inline void PrintTo(const Vector3f& v, std::ostream* out)
{
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline void PrintTo(const NxVec3& v, std::ostream* out)
{
    PrintTo(Vector3f(v.x, v.y, v.z), out);
}

MATCHER_P4(IsNear, x, y, z, tolerance, "")
{
    // The limits are inclusive and hold for each axis by itself: with a tolerance of 0.5, (1.5,
    // 1.5, 0) is near (1, 1, 0).
    return std::abs(arg.x - x) <= tolerance && std::abs(arg.y - y) <= tolerance &&
           std::abs(arg.z - z) <= tolerance;
}

/// Matches a vector of the engine or of the physics runtime.
inline auto IsAt(double x, double y, double z, double tolerance = 1e-3)
{
    return IsNear(x, y, z, tolerance);
}

/// The message of the `ccor::Exception` that `work` throws.
std::string failureOf(auto work)
{
    // Only ccor::Exception is caught; other types pass on to the caller.
    try {
        work();
    } catch (const ccor::Exception& exception) {
        return exception.message;
    }
    return "(nothing was thrown)";
}

std::string standardErrorOf(auto work)
{
    testing::internal::CaptureStderr();
    work();
    return testing::internal::GetCapturedStderr();
}
