#pragma once

#include "PxShape.h"

namespace physx {

class PxGeometry;
class PxMaterial;
class PxRigidActor;

class PxRigidActorExt {
public:
    // A shape made by the actor's physics object and attached to the actor at once.
    static PxShape* createExclusiveShape(PxRigidActor& actor, const PxGeometry& geometry,
                                         const PxMaterial& material,
                                         PxShapeFlags shapeFlags = PxShapeFlag::eVISUALIZATION |
                                                                   PxShapeFlag::eSCENE_QUERY_SHAPE |
                                                                   PxShapeFlag::eSIMULATION_SHAPE);
};

} // namespace physx
