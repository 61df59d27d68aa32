#pragma once

#include "PxRigidBody.h"

namespace physx {

// A dynamic actor, moved by the simulation.
class PxRigidDynamic final : public PxRigidBody {
public:
    PxActorType::Enum getType() const override { return PxActorType::eRIGID_DYNAMIC; }

private:
    friend class PxPhysics;
    PxRigidDynamic(PxPhysics& physics, PxU32 creationIndex, const PxTransform& pose)
        : PxRigidBody(physics, creationIndex, pose)
    {
    }
};

} // namespace physx
