/*
 * Scales positions by a factor of 100 and transposes rotations between the engine's row vectors
 * and the runtime's column vectors.
 */
#include "foundation/units.h"

NxVec3 toNxVec3(const Vector3f& v)
{
    return NxVec3(v.x, v.y, v.z) * TO_PHYSICS_UNITS;
}

Vector3f toVector3f(const NxVec3& v)
{
    return Vector3f(v.x, v.y, v.z) * TO_ENGINE_UNITS;
}

NxMat34 toNxMat34(const Matrix4f& m)
{
    // Takes element `c` of each axis row. `NxMat33` stores these as its rows, so engine axis 0
    // becomes physics column 0, where `toMatrix4f` reads it.
    const auto unitColumn = [&](int c) {
        NxVec3 column(m[0][c], m[1][c], m[2][c]);
        column.normalize();
        return column;
    };
    return {NxMat33(unitColumn(0), unitColumn(1), unitColumn(2)), toNxVec3(m.position())};
}

Matrix4f toMatrix4f(const NxMat34& pose)
{
    const auto axis = [&](int c) {
        const NxVec3 column = pose.M.getColumn(c);
        return Vector3f(column.x, column.y, column.z);
    };
    return Matrix4f::fromAxes(axis(0), axis(1), axis(2), toVector3f(pose.t));
}
