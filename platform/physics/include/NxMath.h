// The value types of the physics runtime. Lengths are metres; matrices map column vectors.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

using NxU8 = std::uint8_t;
using NxU16 = std::uint16_t;
using NxU32 = std::uint32_t;
using NxF32 = float;
using NxF64 = double;
using NxReal = float;

struct NxVec3 {
    NxReal x = 0, y = 0, z = 0;

    constexpr NxVec3() = default;
    constexpr NxVec3(NxReal x, NxReal y, NxReal z) : x(x), y(y), z(z) {}

    NxReal operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    NxVec3 operator*(NxReal s) const { return {x * s, y * s, z * s}; }

    NxReal dot(const NxVec3& v) const { return x * v.x + y * v.y + z * v.z; }
    NxReal magnitude() const { return std::sqrt(dot(*this)); }

    NxVec3 cross(const NxVec3& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }

    /// Returns the length that the vector had. A zero vector stays zero.
    NxReal normalize()
    {
        const NxReal length = magnitude();
        if (length != 0)
            *this = {x / length, y / length, z / length};
        return length;
    }
};

class NxMat33 {
public:
    /// The identity.
    NxMat33() = default;
    NxMat33(const NxVec3& row0, const NxVec3& row1, const NxVec3& row2) : _rows{row0, row1, row2} {}

    NxVec3 getRow(int row) const { return _rows[row]; }
    NxVec3 getColumn(int c) const { return {_rows[0][c], _rows[1][c], _rows[2][c]}; }

private:
    NxVec3 _rows[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

/// A pose: the columns of `M` are the axes, `t` is the position.
struct NxMat34 {
    NxMat33 M;
    NxVec3 t;
};

/// A box along the world's axes; empty at first.
struct NxBounds3 {
    static constexpr NxReal LARGEST = std::numeric_limits<NxReal>::max();

    NxVec3 min{LARGEST, LARGEST, LARGEST};
    NxVec3 max{-LARGEST, -LARGEST, -LARGEST};
};
