// Between the runtime's value types and Bullet's.
#pragma once

#include <NxMath.h>

#include <LinearMath/btTransform.h>

namespace physics {

inline btVector3 toBullet(const NxVec3& v)
{
    return {v.x, v.y, v.z};
}

inline btTransform toBullet(const NxMat34& pose)
{
    const NxMat33& m = pose.M;
    // Both matrix types are built from rows and map column vectors, so nothing is transposed. The
    // values are not checked here.
    const btMatrix3x3 basis(toBullet(m.getRow(0)), toBullet(m.getRow(1)), toBullet(m.getRow(2)));
    return btTransform(basis, toBullet(pose.t));
}

inline NxVec3 toNx(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

inline NxMat34 toNx(const btTransform& pose)
{
    const btMatrix3x3& basis = pose.getBasis();
    // Indexing a Bullet matrix gives a row, which makes this the reverse of toBullet.
    return {NxMat33(toNx(basis[0]), toNx(basis[1]), toNx(basis[2])), toNx(pose.getOrigin())};
}

} // namespace physics
