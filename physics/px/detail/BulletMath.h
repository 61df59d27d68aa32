/*
 * Converts vectors, quaternions and transforms to and from Bullet's types, component by component.
 */
#pragma once

#include "physics/px/PxTransform.h"

#include <LinearMath/btTransform.h>

// Conversions between the layer's value types and Bullet's.
namespace physx::detail {

inline btVector3 toBullet(const PxVec3& v)
{
    return btVector3(v.x, v.y, v.z);
}

inline btQuaternion toBullet(const PxQuat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline btTransform toBullet(const PxTransform& t)
{
    return btTransform(toBullet(t.q), toBullet(t.p));
}

inline PxVec3 toPx(const btVector3& v)
{
    return PxVec3(v.x(), v.y(), v.z());
}

inline PxQuat toPx(const btQuaternion& q)
{
    return PxQuat(q.x(), q.y(), q.z(), q.w());
}

inline PxTransform toPx(const btTransform& t)
{
    // Bullet keeps a rotation matrix, so getRotation rebuilds a quaternion. It may be the negation
    // of the one passed in, which is the same rotation.
    return PxTransform(toPx(t.getOrigin()), toPx(t.getRotation()));
}

} // namespace physx::detail
