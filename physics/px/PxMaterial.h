#pragma once

#include "PxSimpleTypes.h"

namespace physx {

// Surface properties of shapes. Where two shapes touch, the dynamic frictions
// and the restitutions of their materials combine as averages. Made by
// PxPhysics::createMaterial, owned by the layer until process exit.
class PxMaterial {
public:
    PxMaterial(const PxMaterial&) = delete;
    PxMaterial& operator=(const PxMaterial&) = delete;

    PxReal getStaticFriction() const { return staticFriction; }
    PxReal getDynamicFriction() const { return dynamicFriction; }
    PxReal getRestitution() const { return restitution; }

private:
    friend class PxPhysics;
    PxMaterial(PxReal staticFriction, PxReal dynamicFriction, PxReal restitution)
        : staticFriction(staticFriction), dynamicFriction(dynamicFriction), restitution(restitution)
    {
    }

    PxReal staticFriction;
    PxReal dynamicFriction;
    PxReal restitution;
};

} // namespace physx
