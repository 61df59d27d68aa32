#include "PxRigidBody.h"

#include "PxScene.h"
#include "PxShape.h"

#include "physics/px/detail/BulletMath.h"
#include "physics/px/detail/DynamicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>

namespace physx {

PxRigidBody::PxRigidBody(PxPhysics& physics, PxU32 creationIndex, const PxTransform& pose)
    : PxRigidActor(physics, creationIndex), emptyShape(std::make_unique<btEmptyShape>())
{
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, emptyShape.get(), btVector3(1, 1, 1));
    info.m_startWorldTransform = detail::toBullet(pose);
    body = std::make_unique<btRigidBody>(info);
    body->setActivationState(DISABLE_DEACTIVATION);
    // The game sets the bee's rotation after every frame, so a turn that the
    // solver gave the body would be thrown away, and with it most of a
    // contact's push: at a capsule's end, 2 to 3 units from the centre, a push
    // turns the body four to nine times as much as it moves it, and the body
    // sank into what it touched. So contacts move a body but never turn it.
    body->setAngularFactor(0.0f);
}

PxRigidBody::~PxRigidBody() = default;

PxTransform PxRigidBody::bodyLocalPose() const
{
    return getShapeList().empty() ? PxTransform() : getShapeList().front()->getLocalPose();
}

PxTransform PxRigidBody::getGlobalPose() const
{
    return detail::toPx(body->getWorldTransform()) * bodyLocalPose().getInverse();
}

void PxRigidBody::moveTo(const PxTransform& pose)
{
    const btTransform transform = detail::toBullet(pose * bodyLocalPose());
    body->setWorldTransform(transform);
    body->setInterpolationWorldTransform(transform);
}

void PxRigidBody::shapeAttached(PxShape& shape)
{
    assert(getShapeList().size() == 1 && "PxRigidActor::attachShape(): a dynamic actor carries one shape");
    // Until now the body's frame was the actor's.
    const PxTransform pose = detail::toPx(body->getWorldTransform());
    detail::DynamicsWorld* world = getScene() ? &getScene()->bulletWorld() : nullptr;
    // Bullet sorts a body into its broadphase by its shape, so it leaves the world meanwhile.
    if (world)
        world->removeRigidBody(body.get());
    shape.bindObject(*body);
    moveTo(pose);
    if (world)
        addToWorld(*world);
}

void PxRigidBody::shapeMoved(PxShape&, const PxTransform& previousLocalPose)
{
    moveTo(detail::toPx(body->getWorldTransform()) * previousLocalPose.getInverse());
}

void PxRigidBody::addToWorld(detail::DynamicsWorld& world)
{
    world.addRigidBody(body.get());
    world.updateBounds(*body);
    applyGravityFlag();
}

void PxRigidBody::setLinearVelocity(const PxVec3& velocity, bool)
{
    body->setLinearVelocity(detail::toBullet(velocity));
}

PxVec3 PxRigidBody::getLinearVelocity() const
{
    return detail::toPx(body->getLinearVelocity());
}

void PxRigidBody::setActorFlag(PxActorFlag::Enum flag, bool value)
{
    PxActor::setActorFlag(flag, value);
    applyGravityFlag();
}

void PxRigidBody::applyGravityFlag()
{
    if (getActorFlags().isSet(PxActorFlag::eDISABLE_GRAVITY)) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    } else {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (getScene())
            body->setGravity(getScene()->bulletWorld().getGravity());
    }
}

} // namespace physx
