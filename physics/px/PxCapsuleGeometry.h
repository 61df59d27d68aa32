#pragma once

#include "PxGeometry.h"
#include "PxSimpleTypes.h"

namespace physx {

// A capsule along the shape's local x axis: a cylinder of 2 x halfHeight between
// two hemispheres of the radius.
class PxCapsuleGeometry : public PxGeometry {
public:
    PxCapsuleGeometry() : PxGeometry(PxGeometryType::eCAPSULE) {}
    PxCapsuleGeometry(PxReal radius, PxReal halfHeight)
        : PxGeometry(PxGeometryType::eCAPSULE), radius(radius), halfHeight(halfHeight)
    {
    }

    bool isValid() const { return radius > 0.0f && halfHeight >= 0.0f; }

    PxReal radius = 0.0f;
    PxReal halfHeight = 0.0f;
};

} // namespace physx
