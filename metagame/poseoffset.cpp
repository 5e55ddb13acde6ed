/*
 * Splits a root frame's matrix into a scale and a scale-free offset from the capsule, and joins
 * them again for a new pose.
 */
#include "metagame/poseoffset.h"

#include "metagame/ixml.h"
#include "metagame/metagame.h"

PoseOffset::PoseOffset(const Matrix4f& from, const Matrix4f& to) : scale(extractScale(to))
{
    Matrix4f fm = from;
    Matrix4f tm = to;
    normalizeRows(tm);
    normalizeRows(fm);
    const Matrix4f ifm = Metagame::_iEngine->invert(fm);
    matrix = Metagame::_iEngine->multiply(tm, ifm);
}

Matrix4f PoseOffset::apply(const Matrix4f& pose) const
{
    Matrix4f result = Metagame::_iEngine->multiply(matrix, pose);
    // Scales rows 0 to 2 only, so row 3 keeps its values.
    for (int axis = 0; axis < 3; ++axis) {
        for (int column = 0; column < 3; ++column)
            result[axis][column] *= scale[axis];
    }
    return result;
}

Vector3f PoseOffset::extractScale(Matrix4f m)
{
    return {m.right().length(), m.up().length(), m.at().length()};
}
