#pragma once

#include "physics/px/PxSimulationEventCallback.h"

#include <vector>

// One contact report as the game rules read it: the report's second actor (of
// a dynamic and a static actor, the static one) and the second shape of its
// first contact pair, whether the touch was found or lost.
struct ContactReport {
    physx::PxRigidActor* actor;
    physx::PxShape* shape;
};

// The scene's simulation-event callback. Its contact record is the only way
// collisions reach the game rules: the frame loop reads it after each frame's
// physics steps and clears it. The other notifications only print their names.
class GamePhysxCallback : public physx::PxSimulationEventCallback {
public:
    void onConstraintBreak(physx::PxConstraintInfo* constraints, physx::PxU32 count) override;
    void onWake(physx::PxActor** actors, physx::PxU32 count) override;
    void onSleep(physx::PxActor** actors, physx::PxU32 count) override;
    // Keeps the report's second actor and its first pair's second shape, whatever
    // the report says, after the reports kept before.
    void onContact(const physx::PxContactPairHeader& pairHeader, const physx::PxContactPair* pairs,
                   physx::PxU32 nbPairs) override;
    void onTrigger(physx::PxTriggerPair* pairs, physx::PxU32 count) override;
    void onAdvance(const physx::PxRigidBody* const* bodyBuffer, const physx::PxTransform* poseBuffer,
                   const physx::PxU32 count) override;

    // Every report since the frame loop last consumed them, in the order the
    // scene delivered them: a frame may hold several physics steps, a step
    // several reports, and the rules read each in turn. Empty at construction.
    std::vector<ContactReport> contacts;
};
