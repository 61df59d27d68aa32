#pragma once

#include "PxFiltering.h"
#include "PxTransform.h"

namespace physx {

class PxActor;
class PxRigidActor;
class PxRigidBody;
class PxShape;
struct PxConstraintInfo;
struct PxTriggerPair;

// The two actors of a contact report: actors[0] is the dynamic one and actors[1]
// the static one (of two dynamic actors, the older first).
struct PxContactPairHeader {
    PxRigidActor* actors[2];
};

// One shape pair of a report: shapes[i] belongs to the header's actors[i];
// events holds eNOTIFY_TOUCH_FOUND or eNOTIFY_TOUCH_LOST.
struct PxContactPair {
    PxShape* shapes[2];
    PxPairFlags events;
};

// The scene's notifications, all delivered inside PxScene::fetchResults on its
// caller's thread. The layer raises only onContact: it has no constraints, no
// triggers, no sleeping actors and no pose previews.
class PxSimulationEventCallback {
public:
    virtual void onConstraintBreak(PxConstraintInfo* constraints, PxU32 count) = 0;
    virtual void onWake(PxActor** actors, PxU32 count) = 0;
    virtual void onSleep(PxActor** actors, PxU32 count) = 0;
    // One call per actor pair that found or lost a touch in the step, in the
    // actors' creation order; the pairs run from the highest shape index of
    // actors[1] down, then of actors[0]. The arrays live until the call returns.
    virtual void onContact(const PxContactPairHeader& pairHeader, const PxContactPair* pairs,
                           PxU32 nbPairs) = 0;
    virtual void onTrigger(PxTriggerPair* pairs, PxU32 count) = 0;
    virtual void onAdvance(const PxRigidBody* const* bodyBuffer, const PxTransform* poseBuffer,
                           const PxU32 count) = 0;
    virtual ~PxSimulationEventCallback() = default;
};

} // namespace physx
