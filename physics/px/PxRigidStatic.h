#pragma once

#include "PxRigidActor.h"

namespace physx {

// An actor that the simulation never moves; only setGlobalPose does.
class PxRigidStatic final : public PxRigidActor {
public:
    PxActorType::Enum getType() const override { return PxActorType::eRIGID_STATIC; }
    PxTransform getGlobalPose() const override { return pose; }

private:
    friend class PxPhysics;
    PxRigidStatic(PxPhysics& physics, PxU32 creationIndex, const PxTransform& pose)
        : PxRigidActor(physics, creationIndex), pose(pose)
    {
    }

    void moveTo(const PxTransform& newPose) override;
    void shapeAttached(PxShape& shape) override;
    void shapeMoved(PxShape& shape, const PxTransform& previousLocalPose) override;
    void addToWorld(detail::DynamicsWorld& world) override;
    // Puts the shape's object at the actor's pose and updates its bounds in the scene.
    void place(PxShape& shape);

    PxTransform pose;
};

} // namespace physx
