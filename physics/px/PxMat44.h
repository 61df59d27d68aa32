#pragma once

#include "PxTransform.h"
#include "PxVec4.h"

namespace physx {

// A 4x4 float matrix stored column by column: the 16 floats from front() are
// column 0 (rows 0 to 3), then column 1, and so on, as GL expects them.
// Default-constructed it is the identity.
class PxMat44 {
public:
    constexpr PxMat44()
        : column0(1.0f, 0.0f, 0.0f, 0.0f), column1(0.0f, 1.0f, 0.0f, 0.0f),
          column2(0.0f, 0.0f, 1.0f, 0.0f), column3(0.0f, 0.0f, 0.0f, 1.0f)
    {
    }
    constexpr explicit PxMat44(PxIDENTITY) : PxMat44() {}
    constexpr PxMat44(const PxVec4& col0, const PxVec4& col1, const PxVec4& col2, const PxVec4& col3)
        : column0(col0), column1(col1), column2(col2), column3(col3)
    {
    }
    // The rotation of t in the upper-left 3x3 block, its translation in column 3.
    constexpr explicit PxMat44(const PxTransform& t)
        : column0(t.q.getBasisVector0(), 0.0f), column1(t.q.getBasisVector1(), 0.0f),
          column2(t.q.getBasisVector2(), 0.0f), column3(t.p, 1.0f)
    {
    }

    PxVec4& operator[](unsigned column)
    {
        assert(column < 4 && "PxMat44::operator[](): column out of range");
        return (&column0)[column];
    }
    const PxVec4& operator[](unsigned column) const
    {
        assert(column < 4 && "PxMat44::operator[](): column out of range");
        return (&column0)[column];
    }
    PxReal& operator()(unsigned row, unsigned column) { return (*this)[column][row]; }
    PxReal operator()(unsigned row, unsigned column) const { return (*this)[column][row]; }

    bool operator==(const PxMat44& m) const
    {
        return column0 == m.column0 && column1 == m.column1 && column2 == m.column2 &&
               column3 == m.column3;
    }
    bool operator!=(const PxMat44& m) const { return !(*this == m); }

    PxReal* front() { return &column0.x; }
    const PxReal* front() const { return &column0.x; }

    constexpr PxVec3 getPosition() const { return column3.getXYZ(); }

    PxVec4 column0, column1, column2, column3;
};

static_assert(sizeof(PxMat44) == 16 * sizeof(PxReal), "PxMat44 must be 16 packed floats");

inline PxTransform::PxTransform(const PxMat44& m) : p(m.getPosition())
{
    // mRC: row R, column C of the rotation block.
    const PxReal m00 = m.column0.x, m10 = m.column0.y, m20 = m.column0.z;
    const PxReal m01 = m.column1.x, m11 = m.column1.y, m21 = m.column1.z;
    const PxReal m02 = m.column2.x, m12 = m.column2.y, m22 = m.column2.z;
    const PxReal trace = m00 + m11 + m22;
    // Divide by the largest of the four candidates, so that no division loses precision.
    if (trace > 0.0f) {
        const PxReal s = std::sqrt(trace + 1.0f) * 2.0f;
        q = PxQuat((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s);
    } else if (m00 > m11 && m00 > m22) {
        const PxReal s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = PxQuat(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    } else if (m11 > m22) {
        const PxReal s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = PxQuat((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
    } else {
        const PxReal s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = PxQuat((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
    }
    q = q.getNormalized();
}

} // namespace physx
