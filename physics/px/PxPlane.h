#pragma once

#include "PxVec3.h"

namespace physx {

// The plane of the points v with n.dot(v) + d = 0; n is a unit normal.
class PxPlane {
public:
    constexpr PxPlane(PxReal nx, PxReal ny, PxReal nz, PxReal distance) : n(nx, ny, nz), d(distance) {}
    constexpr PxPlane(const PxVec3& normal, PxReal distance) : n(normal), d(distance) {}

    constexpr PxReal distance(const PxVec3& p) const { return p.dot(n) + d; }
    constexpr PxVec3 pointInPlane() const { return n * -d; }

    PxVec3 n;
    PxReal d;
};

} // namespace physx
