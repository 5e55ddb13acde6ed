// The checks that keep bad input away from Bullet, and the report of what they refuse.
#pragma once

#include <NxPhysics.h>

#include <source_location>

namespace physics {

// Within these limits every pose and velocity stays finite in single precision.
inline constexpr NxReal MAX_EXTENT = 1e6f; ///< Of a coordinate, a speed or a time.
inline constexpr NxReal MAX_LOAD = 1e9f;   ///< Of a mass, a force or an impulse.
inline constexpr NxReal MIN_MASS = 1e-6f;
inline constexpr NxReal MIN_SIZE = 1e-4f;

/// False for a value that is not a number.
inline bool isBetween(NxReal value, NxReal lowest, NxReal highest)
{
    return value >= lowest && value <= highest;
}

inline bool isBetween(const NxVec3& v, NxReal lowest, NxReal highest)
{
    return isBetween(v.x, lowest, highest) && isBetween(v.y, lowest, highest) &&
           isBetween(v.z, lowest, highest);
}

inline bool isWithin(const NxVec3& v, NxReal limit)
{
    return isBetween(v, -limit, limit);
}

/// Reports on `stream`, or on the runtime's if that is null.
void report(NxUserOutputStream* stream, const char* complaint,
            std::source_location where = std::source_location::current());

/// Returns `holds`, after reporting the complaint if it does not.
inline bool expect(bool holds, const char* complaint,
                   std::source_location where = std::source_location::current())
{
    if (!holds)
        report(nullptr, complaint, where);
    return holds;
}

} // namespace physics
