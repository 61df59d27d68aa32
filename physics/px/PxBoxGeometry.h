#pragma once

#include "PxGeometry.h"
#include "PxVec3.h"

namespace physx {

// A box centred on the shape's origin, given by its half extents along x, y and z.
class PxBoxGeometry : public PxGeometry {
public:
    PxBoxGeometry() : PxGeometry(PxGeometryType::eBOX) {}
    PxBoxGeometry(PxReal hx, PxReal hy, PxReal hz)
        : PxGeometry(PxGeometryType::eBOX), halfExtents(hx, hy, hz)
    {
    }
    explicit PxBoxGeometry(const PxVec3& halfExtents)
        : PxGeometry(PxGeometryType::eBOX), halfExtents(halfExtents)
    {
    }

    bool isValid() const { return halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f; }

    PxVec3 halfExtents;
};

} // namespace physx
