/*
 * Holds a 4D float vector that serves as one column of PxMat44, with indexed access, exact
 * comparison and a way to drop w.
 */
#pragma once

#include "PxVec3.h"

namespace physx {

// A 4-component float vector: a column of PxMat44. Default-constructed it is zero.
class PxVec4 {
public:
    constexpr PxVec4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr PxVec4(PxReal nx, PxReal ny, PxReal nz, PxReal nw) : x(nx), y(ny), z(nz), w(nw) {}
    constexpr PxVec4(const PxVec3& v, PxReal nw) : x(v.x), y(v.y), z(v.z), w(nw) {}

    PxReal& operator[](unsigned index)
    {
        assert(index < 4 && "PxVec4::operator[](): index out of range");
        // Same layout rule as PxVec3: x, y, z and w must stay declared together in this order.
        return (&x)[index];
    }
    const PxReal& operator[](unsigned index) const
    {
        assert(index < 4 && "PxVec4::operator[](): index out of range");
        return (&x)[index];
    }

    constexpr bool operator==(const PxVec4& v) const
    {
        return x == v.x && y == v.y && z == v.z && w == v.w;
    }
    constexpr bool operator!=(const PxVec4& v) const { return !(*this == v); }

    // Drops w, so a point column (w = 1) gives its position.
    constexpr PxVec3 getXYZ() const { return PxVec3(x, y, z); }

    PxReal x, y, z, w;
};

} // namespace physx
