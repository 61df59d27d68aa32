#pragma once

#include "physics/px/PxSimulationEventCallback.h"

// The scene's simulation-event callback. Its contact record is the only way
// collisions reach the game rules: the frame loop reads it after each frame's
// physics steps and clears it. The other notifications only print their names.
class GamePhysxCallback : public physx::PxSimulationEventCallback {
public:
    void onConstraintBreak(physx::PxConstraintInfo* constraints, physx::PxU32 count) override;
    void onWake(physx::PxActor** actors, physx::PxU32 count) override;
    void onSleep(physx::PxActor** actors, physx::PxU32 count) override;
    // Keeps the report's second actor and its first pair's second shape, whatever
    // the report says, replacing the previous report.
    void onContact(const physx::PxContactPairHeader& pairHeader, const physx::PxContactPair* pairs,
                   physx::PxU32 nbPairs) override;
    void onTrigger(physx::PxTriggerPair* pairs, physx::PxU32 count) override;
    void onAdvance(const physx::PxRigidBody* const* bodyBuffer, const physx::PxTransform* poseBuffer,
                   const physx::PxU32 count) override;

    // Both null at construction and after the frame loop has consumed them.
    physx::PxRigidActor* lastContactActor = nullptr;
    physx::PxShape* lastContactShape = nullptr;
};
