#pragma once

#include "PxGeometry.h"

namespace physx {

// The plane x = 0 of the shape's frame; the half-space of negative x is solid.
// Only static actors carry planes (PxCreatePlane).
class PxPlaneGeometry : public PxGeometry {
public:
    PxPlaneGeometry() : PxGeometry(PxGeometryType::ePLANE) {}
};

} // namespace physx
