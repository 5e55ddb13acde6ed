/*
 * Checks vector arithmetic in place and the conversion of poses between engine and physics, where
 * rows become columns, scale is dropped and 100 engine units become 1.
 */
#include "foundation/math.h"
#include "foundation/units.h"

#include "tests/support/matchers.h"

static_assert(sizeof(Vector3f) == 12 && sizeof(Matrix4f) == 64 && sizeof(Matrix3d) == 72);

TEST(Vector3f, NormalizeGivesTheOldLengthAndLeavesZeroAlone)
{
    Vector3f v(3, 0, 4);
    EXPECT_EQ(v.normalize(), 5);
    EXPECT_THAT(v, IsAt(0.6, 0, 0.8));

    v.set(0, 0, 0);
    EXPECT_EQ(v.normalize(), 0);
    EXPECT_THAT(v, IsAt(0, 0, 0));
}

TEST(Vector3f, CrossMayOverwriteItsOwnOperand)
{
    Vector3f a(1, 2, 3), b(4, 5, 6);
    // `b` is both operand and target. Writing x = -3 before y is worked out would give y = 3 * -3
    // - 1 * 6 = -15.
    b.cross(a, b);
    EXPECT_THAT(b, IsAt(-3, 6, -3));
    a.cross(a, {4, 5, 6});
    EXPECT_THAT(a, IsAt(-3, 6, -3));
}

TEST(Units, PosesTurnRowsIntoColumnsAndComeBackWithoutTheirScale)
{
    const NxMat34 pose =
        toNxMat34(Matrix4f::fromAxes({0, 2, 0}, {0, 0, 2}, {2, 0, 0}, {100, -250, 0.5f}));
    EXPECT_THAT(pose.M.getColumn(0), IsAt(0, 1, 0));
    EXPECT_THAT(pose.M.getColumn(1), IsAt(0, 0, 1));
    EXPECT_THAT(pose.t, IsAt(1, -2.5, 0.005, 1e-6));

    const Matrix4f back = toMatrix4f(pose);
    EXPECT_THAT(back.right(), IsAt(0, 1, 0));
    EXPECT_THAT(back.at(), IsAt(1, 0, 0));
    EXPECT_THAT(back.position(), IsAt(100, -250, 0.5));
    EXPECT_EQ(back[3][3], 1);
}

TEST(Units, ColumnsAreNormalisedNotAxes)
{
    const NxMat34 pose = toNxMat34(Matrix4f::fromAxes({3, 0, 0}, {4, 1, 0}, {0, 0, 0}, {0, 0, 0}));
    // The x parts 3, 4 and 0 have length 5, which gives 0.6, 0.8 and 0. Normalising each axis
    // instead would give 1, 0.97 and 0.
    EXPECT_THAT(pose.M.getRow(0), IsAt(0.6, 0.8, 0));
    EXPECT_THAT(pose.M.getRow(2), IsAt(0, 0, 0));
}
