/*
 * Keeps a static actor's pose and gives each of its shapes a Bullet collision object of its own,
 * owned by the shape and placed at the actor's pose composed with the shape's local pose. Objects
 * join the world when a shape is attached to an actor already in a scene, or all at once when the
 * actor is added; moving the actor re-places every shape.
 */
#include "PxRigidStatic.h"

#include "PxScene.h"
#include "PxShape.h"

#include "physics/px/detail/BulletMath.h"
#include "physics/px/detail/DynamicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace physx {

namespace {

void addObject(detail::DynamicsWorld& world, btCollisionObject& object)
{
    // Static objects never pair with one another.
    world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    world.updateBounds(object);
}

} // namespace

void PxRigidStatic::moveTo(const PxTransform& newPose)
{
    pose = newPose;
    for (PxShape* shape : getShapeList())
        place(*shape);
}

void PxRigidStatic::place(PxShape& shape)
{
    // The local pose is applied first: an unrotated actor at (0,5,0) with an unrotated shape at
    // (1,0,0) puts the object at (1,5,0).
    shape.object->setWorldTransform(detail::toBullet(pose * shape.localPose));
    if (getScene())
        getScene()->bulletWorld().updateBounds(*shape.object);
}

void PxRigidStatic::shapeAttached(PxShape& shape)
{
    shape.staticObject = std::make_unique<btCollisionObject>();
    shape.bindObject(*shape.staticObject);
    shape.object->setWorldTransform(detail::toBullet(pose * shape.localPose));
    if (getScene())
        addObject(getScene()->bulletWorld(), *shape.object);
}

void PxRigidStatic::shapeMoved(PxShape& shape, const PxTransform&)
{
    place(shape);
}

void PxRigidStatic::addToWorld(detail::DynamicsWorld& world)
{
    for (PxShape* shape : getShapeList())
        addObject(world, *shape->object);
}

} // namespace physx
