#pragma once

#include "physics/px/PxPhysicsAPI.h"

#include <vector>

// The shape at `index` among the actor's shapes, or nullptr past the last.
inline physx::PxShape* shapeAt(const physx::PxRigidActor* actor, physx::PxU32 index)
{
    physx::PxShape* shape = nullptr;
    return actor->getShapes(&shape, 1, index) == 1 ? shape : nullptr;
}

// All of the actor's shapes, in its order.
inline std::vector<physx::PxShape*> shapesOf(const physx::PxRigidActor& actor)
{
    std::vector<physx::PxShape*> shapes(actor.getNbShapes());
    actor.getShapes(shapes.data(), physx::PxU32(shapes.size()), 0);
    return shapes;
}
