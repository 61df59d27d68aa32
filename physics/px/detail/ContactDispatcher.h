#pragma once

#include "physics/px/PxFiltering.h"
#include "physics/px/PxSimulationEventCallback.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace physx::detail {

// Bullet's dispatcher with the scene's pair rules. The filter shader decides each
// new pair of shapes once, when their bounds begin to overlap; its pair flags
// rule whether the pair collides (eDETECT_DISCRETE_CONTACT), is solved
// (eSOLVE_CONTACT) and is reported. A pair touches while its contact manifold
// holds a point. Frictions and restitutions of touching shapes combine as averages.
class ContactDispatcher : public btCollisionDispatcher {
public:
    // Two shapes make contacts within `contactDistance` of each other.
    ContactDispatcher(btCollisionConfiguration* configuration, PxSimulationFilterShader filterShader,
                      const void* filterShaderData, PxU32 filterShaderDataSize, btScalar contactDistance);

    // Called once after each Bullet step: the reported pairs whose touch was found
    // or lost in it, ordered by the creation of their actors; within an actor
    // pair by the second actor's shape index, highest first, then by the first
    // actor's, highest first. Valid until the next call.
    const std::vector<PxContactPair>& collectTouchEvents();

    btPersistentManifold* getNewManifold(const btCollisionObject* body0, const btCollisionObject* body1) override;

private:
    struct Pair {
        PxShape* shapes[2];
        PxPairFlags flags;
        bool dropped;
        bool touching;
        bool touchingInStep;
        PxU32 seenInStep;
    };

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    void collide(btBroadphasePair& broadphasePair, const btDispatcherInfo& info);
    Pair& pairOf(PxShape& shape0, PxShape& shape1);

    PxSimulationFilterShader filterShader;
    const void* filterShaderData;
    PxU32 filterShaderDataSize;
    btScalar contactDistance;
    // Every shape pair in the broadphase, keyed by the two shapes' ids.
    std::unordered_map<std::uint64_t, Pair> pairs;
    btManifoldArray manifolds;
    std::vector<PxContactPair> events;
    PxU32 step = 0;
};

} // namespace physx::detail
