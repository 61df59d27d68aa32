/*
 * Holds a 3D float vector with componentwise arithmetic, dot and cross products, and length and
 * normalization, all by value.
 */
#pragma once

#include "PxSimpleTypes.h"

#include <cassert>
#include <cmath>

namespace physx {

// A 3-component float vector; a default-constructed one is zero.
class PxVec3 {
public:
    constexpr PxVec3() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr explicit PxVec3(PxReal a) : x(a), y(a), z(a) {}
    constexpr PxVec3(PxReal nx, PxReal ny, PxReal nz) : x(nx), y(ny), z(nz) {}

    PxReal& operator[](unsigned index)
    {
        assert(index < 3 && "PxVec3::operator[](): index out of range");
        // Reads the fields as an array starting at x, so x, y and z must stay declared together in
        // this order. The bound is checked only by the assertion.
        return (&x)[index];
    }
    const PxReal& operator[](unsigned index) const
    {
        assert(index < 3 && "PxVec3::operator[](): index out of range");
        return (&x)[index];
    }

    constexpr bool operator==(const PxVec3& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const PxVec3& v) const { return !(*this == v); }

    constexpr PxVec3 operator-() const { return PxVec3(-x, -y, -z); }
    constexpr PxVec3 operator+(const PxVec3& v) const { return PxVec3(x + v.x, y + v.y, z + v.z); }
    constexpr PxVec3 operator-(const PxVec3& v) const { return PxVec3(x - v.x, y - v.y, z - v.z); }
    constexpr PxVec3 operator*(PxReal f) const { return PxVec3(x * f, y * f, z * f); }
    constexpr PxVec3 operator/(PxReal f) const { return PxVec3(x / f, y / f, z / f); }
    PxVec3& operator+=(const PxVec3& v) { return *this = *this + v; }
    PxVec3& operator-=(const PxVec3& v) { return *this = *this - v; }
    PxVec3& operator*=(PxReal f) { return *this = *this * f; }

    constexpr PxReal dot(const PxVec3& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr PxVec3 cross(const PxVec3& v) const
    {
        // Example: (1,0,0) × (0,1,0) = (0·0−0·1, 0·0−1·0, 1·1−0·0) = (0,0,1).
        return PxVec3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    constexpr PxReal magnitudeSquared() const { return dot(*this); }
    PxReal magnitude() const { return std::sqrt(magnitudeSquared()); }
    // The zero vector stays zero.
    PxVec3 getNormalized() const
    {
        const PxReal m = magnitudeSquared();
        // Testing the squared length avoids dividing by zero. Example: (3,0,4) gives m = 25, a
        // scale of 0.2 and (0.6,0,0.8).
        return m > 0.0f ? *this * (1.0f / std::sqrt(m)) : PxVec3();
    }

    PxReal x, y, z;
};

constexpr PxVec3 operator*(PxReal f, const PxVec3& v) { return v * f; }

} // namespace physx
