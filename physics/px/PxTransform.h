#pragma once

#include "PxQuat.h"

namespace physx {

class PxMat44;

// A rigid transform: the rotation q, then the translation p. Default-constructed
// it is the identity.
class PxTransform {
public:
    constexpr PxTransform() : q(), p() {}
    constexpr explicit PxTransform(PxIDENTITY) : q(), p() {}
    constexpr explicit PxTransform(const PxVec3& position) : q(), p(position) {}
    constexpr explicit PxTransform(const PxQuat& orientation) : q(orientation), p() {}
    constexpr PxTransform(PxReal x, PxReal y, PxReal z, const PxQuat& orientation = PxQuat())
        : q(orientation), p(x, y, z)
    {
    }
    constexpr PxTransform(const PxVec3& position, const PxQuat& orientation)
        : q(orientation), p(position)
    {
    }
    // The rotation of m's upper-left 3x3 block and the translation of its fourth
    // column; m must hold a rotation and a translation only (defined in PxMat44.h).
    inline explicit PxTransform(const PxMat44& m);

    constexpr bool operator==(const PxTransform& t) const { return q == t.q && p == t.p; }
    constexpr bool operator!=(const PxTransform& t) const { return !(*this == t); }

    constexpr PxVec3 transform(const PxVec3& v) const { return q.rotate(v) + p; }
    constexpr PxVec3 transformInv(const PxVec3& v) const { return q.rotateInv(v - p); }

    // Applies t first, then this transform.
    constexpr PxTransform operator*(const PxTransform& t) const
    {
        return PxTransform(q.rotate(t.p) + p, q * t.q);
    }
    constexpr PxTransform getInverse() const
    {
        return PxTransform(q.rotateInv(-p), q.getConjugate());
    }

    PxQuat q;
    PxVec3 p;
};

} // namespace physx
