#pragma once

#include "PxRigidActor.h"
#include "PxVec3.h"

#include <memory>

class btEmptyShape;
class btRigidBody;

namespace physx {

// A moving actor of mass 1, as PhysX gives a body whose mass nobody set.
// Contacts move it but never turn it: it keeps the rotation its pose was given.
// It carries one shape at most, and its centre of mass is that shape's centre
// (the actor's origin when the shape's local pose has no translation). It
// never falls asleep.
class PxRigidBody : public PxRigidActor {
public:
    ~PxRigidBody() override;

    PxTransform getGlobalPose() const override;

    // Actors of the layer never sleep, so autowake changes nothing.
    void setLinearVelocity(const PxVec3& velocity, bool autowake = true);
    PxVec3 getLinearVelocity() const;

    void setActorFlag(PxActorFlag::Enum flag, bool value) override;

protected:
    PxRigidBody(PxPhysics& physics, PxU32 creationIndex, const PxTransform& pose);

private:
    void moveTo(const PxTransform& pose) override;
    void shapeAttached(PxShape& shape) override;
    void shapeMoved(PxShape& shape, const PxTransform& previousLocalPose) override;
    void addToWorld(detail::DynamicsWorld& world) override;
    // The body's frame relative to the actor's: its shape's local pose.
    PxTransform bodyLocalPose() const;
    void applyGravityFlag();

    // Until a shape is attached the body collides with nothing.
    std::unique_ptr<btEmptyShape> emptyShape;
    std::unique_ptr<btRigidBody> body;
};

} // namespace physx
