#pragma once

#include "PxGeometry.h"
#include "PxSimpleTypes.h"

namespace physx {

// A sphere centred on the shape's origin.
class PxSphereGeometry : public PxGeometry {
public:
    PxSphereGeometry() : PxGeometry(PxGeometryType::eSPHERE) {}
    explicit PxSphereGeometry(PxReal radius) : PxGeometry(PxGeometryType::eSPHERE), radius(radius) {}

    bool isValid() const { return radius > 0.0f; }

    PxReal radius = 0.0f;
};

} // namespace physx
