/*
 * Tests the math types: PxMat44 storage and conversions, quaternion rotation, and transform
 * composition and inversion. expectNear compares vectors within 1e-5. expectSameRotation treats q
 * and -q as the same rotation, because both turn vectors identically.
 */
#include "physics/px/PxMat44.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace physx;

namespace {

constexpr float halfPi = 1.5707963f;
constexpr float pi = 3.1415927f;

void expectNear(const PxVec3& a, const PxVec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// The same rotation whatever the sign of the quaternion.
void expectSameRotation(const PxQuat& a, const PxQuat& b)
{
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // For unit quaternions, |dot| is 1 exactly when they are equal up to sign.
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
}

TEST(PxMat44, StoresSixteenFloatsColumnByColumn)
{
    const PxMat44 m(PxVec4(1, 2, 3, 4), PxVec4(5, 6, 7, 8), PxVec4(9, 10, 11, 12),
                    PxVec4(13, 14, 15, 16));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.front()[i], float(i + 1));
    // The first index picks a column and the second a row, while operator() takes row then column;
    // so m[1][2] and m(2, 1) both read 7.
    EXPECT_EQ(m[1][2], 7.0f);
    EXPECT_EQ(m(2, 1), 7.0f);
    // A default-constructed matrix is the identity, not zero-filled.
    EXPECT_EQ(PxMat44(), PxMat44(PxIdentity));
    EXPECT_EQ(PxMat44().front()[0], 1.0f);
    EXPECT_EQ(PxMat44().front()[1], 0.0f);
}

TEST(PxMat44, FromTransformHoldsRotationColumnsAndTranslation)
{
    const PxMat44 m(PxTransform(PxVec3(1, 2, 3), PxQuat(halfPi, PxVec3(0, 0, 1))));
    // A quarter turn about z maps x to y and y to -x, and these images become the first two
    // columns.
    expectNear(m.column0.getXYZ(), PxVec3(0, 1, 0));
    expectNear(m.column1.getXYZ(), PxVec3(-1, 0, 0));
    expectNear(m.column2.getXYZ(), PxVec3(0, 0, 1));
    // The translation fills column 3 with w = 1, while the rotation columns have w = 0.
    EXPECT_EQ(m.column3, PxVec4(1, 2, 3, 1));
    EXPECT_EQ(m.column0.w, 0.0f);
    EXPECT_EQ(m.getPosition(), PxVec3(1, 2, 3));
}

struct RotationCase {
    float angle;
    PxVec3 axis;
};

class PxTransformFromMatrix : public testing::TestWithParam<RotationCase> {};

// Half turns about each axis take every branch of the matrix-to-quaternion conversion.
TEST_P(PxTransformFromMatrix, GivesBackTheTransform)
{
    const PxTransform t(PxVec3(-4, 5, 6), PxQuat(GetParam().angle, GetParam().axis));
    const PxTransform back(PxMat44{t});
    expectSameRotation(back.q, t.q);
    // The position must come back exactly, because it is copied rather than computed.
    EXPECT_EQ(back.p, t.p);
}

INSTANTIATE_TEST_SUITE_P(Rotations, PxTransformFromMatrix,
                         testing::Values(RotationCase{0.0f, PxVec3(1, 0, 0)},
                                         RotationCase{0.663225f, PxVec3(0, 0, 1)},
                                         RotationCase{-0.360305f, PxVec3(0, 0, 1)},
                                         RotationCase{pi, PxVec3(1, 0, 0)},
                                         RotationCase{pi, PxVec3(0, 1, 0)},
                                         RotationCase{pi, PxVec3(0, 0, 1)},
                                         RotationCase{2.5f, PxVec3(0.6f, 0.0f, 0.8f)}));

TEST(PxQuat, RotatesByAngleAboutAxis)
{
    // A capsule along x turned a quarter about y lies along z; about z it stands upright.
    expectNear(PxQuat(halfPi, PxVec3(0, 1, 0)).rotate(PxVec3(1, 0, 0)), PxVec3(0, 0, -1));
    expectNear(PxQuat(halfPi, PxVec3(0, 0, 1)).rotate(PxVec3(1, 0, 0)), PxVec3(0, 1, 0));
    const PxQuat q(0.7f, PxVec3(0, 1, 0));
    // Multiplying q by itself adds the angles: 0.7 + 0.7 = 1.4 about the same axis.
    expectNear((q * q).rotate(PxVec3(1, 0, 0)), PxQuat(1.4f, PxVec3(0, 1, 0)).rotate(PxVec3(1, 0, 0)));
    expectNear(q.rotateInv(q.rotate(PxVec3(1, 2, 3))), PxVec3(1, 2, 3));
}

TEST(PxTransform, ComposesAndInverts)
{
    const PxTransform actor(PxVec3(10, 0, 0), PxQuat(halfPi, PxVec3(0, 1, 0)));
    const PxTransform local(PxVec3(0, 0, 2));
    // Worked example: the local offset (0,0,2), turned a quarter about y, becomes (2,0,0); adding
    // the actor's 10 gives (12,0,0).
    expectNear((actor * local).p, PxVec3(12, 0, 0));
    expectNear((actor * local).transform(PxVec3(0, 0, 0)), actor.transform(local.p));
    const PxTransform identity = actor * actor.getInverse();
    expectNear(identity.p, PxVec3(0, 0, 0));
    expectSameRotation(identity.q, PxQuat(PxIdentity));
    expectNear(actor.transformInv(actor.transform(PxVec3(1, 2, 3))), PxVec3(1, 2, 3));
}

} // namespace
