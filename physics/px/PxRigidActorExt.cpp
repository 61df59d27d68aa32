/*
 * Makes an exclusive shape through the actor's own physics object and attaches it at once, so the
 * caller never holds it unattached.
 */
#include "PxRigidActorExt.h"

#include "PxPhysics.h"
#include "PxRigidActor.h"

namespace physx {

PxShape* PxRigidActorExt::createExclusiveShape(PxRigidActor& actor, const PxGeometry& geometry,
                                               const PxMaterial& material, PxShapeFlags shapeFlags)
{
    PxShape* shape = actor.getPhysics().createShape(geometry, material, true, shapeFlags);
    actor.attachShape(*shape);
    return shape;
}

} // namespace physx
