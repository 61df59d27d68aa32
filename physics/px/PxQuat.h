#pragma once

#include "PxVec3.h"

namespace physx {

// A rotation as a unit quaternion (x, y, z imaginary, w real). Default-constructed
// it is the identity.
class PxQuat {
public:
    constexpr PxQuat() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr explicit PxQuat(PxIDENTITY) : PxQuat() {}
    constexpr PxQuat(PxReal nx, PxReal ny, PxReal nz, PxReal nw) : x(nx), y(ny), z(nz), w(nw) {}

    // A rotation by angleRadians about unitAxis (right-handed), which must have length 1.
    PxQuat(PxReal angleRadians, const PxVec3& unitAxis)
    {
        assert(std::fabs(unitAxis.magnitudeSquared() - 1.0f) < 1e-3f &&
               "PxQuat::PxQuat(): the axis must be a unit vector");
        const PxReal s = std::sin(angleRadians * 0.5f);
        x = unitAxis.x * s;
        y = unitAxis.y * s;
        z = unitAxis.z * s;
        w = std::cos(angleRadians * 0.5f);
    }

    constexpr bool operator==(const PxQuat& q) const
    {
        return x == q.x && y == q.y && z == q.z && w == q.w;
    }
    constexpr bool operator!=(const PxQuat& q) const { return !(*this == q); }

    constexpr PxQuat getConjugate() const { return PxQuat(-x, -y, -z, w); }
    PxQuat getNormalized() const
    {
        const PxReal m = std::sqrt(x * x + y * y + z * z + w * w);
        return PxQuat(x / m, y / m, z / m, w / m);
    }

    // Applies this rotation after q.
    constexpr PxQuat operator*(const PxQuat& q) const
    {
        return PxQuat(w * q.x + q.w * x + y * q.z - q.y * z, w * q.y + q.w * y + z * q.x - q.z * x,
                      w * q.z + q.w * z + x * q.y - q.x * y, w * q.w - x * q.x - y * q.y - z * q.z);
    }

    constexpr PxVec3 rotate(const PxVec3& v) const
    {
        const PxVec3 u(x, y, z);
        const PxVec3 t = u.cross(v) * 2.0f;
        return v + t * w + u.cross(t);
    }
    constexpr PxVec3 rotateInv(const PxVec3& v) const { return getConjugate().rotate(v); }

    // The images of the x, y and z axes: the columns of the rotation matrix.
    constexpr PxVec3 getBasisVector0() const
    {
        return PxVec3(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y));
    }
    constexpr PxVec3 getBasisVector1() const
    {
        return PxVec3(2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x));
    }
    constexpr PxVec3 getBasisVector2() const
    {
        return PxVec3(2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y));
    }

    PxReal x, y, z, w;
};

} // namespace physx
