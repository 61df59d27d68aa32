#pragma once

#include "PxPlane.h"

namespace physx {

class PxMaterial;
class PxPhysics;
class PxRigidStatic;

// A static actor with one plane shape: the half-space behind the plane's normal
// is solid. The actor's pose puts the shape's x axis on the normal.
PxRigidStatic* PxCreatePlane(PxPhysics& sdk, const PxPlane& plane, PxMaterial& material);

} // namespace physx
