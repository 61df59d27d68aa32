#include "ContactDispatcher.h"

#include "physics/px/PxRigidActor.h"
#include "physics/px/PxShape.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <tuple>

namespace physx::detail {

namespace {

PxShape* shapeOf(const btBroadphaseProxy* proxy)
{
    return static_cast<PxShape*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

bool isDynamic(const PxActor& actor)
{
    return actor.getType() == PxActorType::eRIGID_DYNAMIC;
}

PxFilterObjectAttributes attributesOf(const PxActor& actor)
{
    return isDynamic(actor) ? PxFilterObjectType::eRIGID_DYNAMIC : PxFilterObjectType::eRIGID_STATIC;
}

bool simulates(const PxShape& shape)
{
    return shape.getFlags().isSet(PxShapeFlag::eSIMULATION_SHAPE);
}

void combineMaterials(btPersistentManifold& manifold)
{
    const btCollisionObject* a = manifold.getBody0();
    const btCollisionObject* b = manifold.getBody1();
    const btScalar friction = (a->getFriction() + b->getFriction()) * 0.5f;
    const btScalar restitution = (a->getRestitution() + b->getRestitution()) * 0.5f;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        btManifoldPoint& point = manifold.getContactPoint(i);
        point.m_combinedFriction = friction;
        point.m_combinedRestitution = restitution;
    }
}

} // namespace

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* configuration,
                                     PxSimulationFilterShader filterShader,
                                     const void* filterShaderData, PxU32 filterShaderDataSize,
                                     btScalar contactDistance)
    : btCollisionDispatcher(configuration), filterShader(filterShader),
      filterShaderData(filterShaderData), filterShaderDataSize(filterShaderDataSize),
      contactDistance(contactDistance)
{
    setNearCallback(&ContactDispatcher::nearCallback);
}

void ContactDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info)
{
    static_cast<ContactDispatcher&>(dispatcher).collide(pair, info);
}

// Bullet visits every pair of its broadphase once per step, so a pair that was
// not visited in a step has left the broadphase.
void ContactDispatcher::collide(btBroadphasePair& broadphasePair, const btDispatcherInfo& info)
{
    PxShape* shape0 = shapeOf(broadphasePair.m_pProxy0);
    PxShape* shape1 = shapeOf(broadphasePair.m_pProxy1);
    // A dynamic actor without a shape has no shape behind its body.
    if (!shape0 || !shape1 || !simulates(*shape0) || !simulates(*shape1))
        return;
    const PxActor& actor0 = *shape0->actor;
    const PxActor& actor1 = *shape1->actor;
    const bool inOrder = isDynamic(actor0) != isDynamic(actor1)
                             ? isDynamic(actor0)
                             : actor0.creationIndex < actor1.creationIndex;
    if (!inOrder)
        std::swap(shape0, shape1);

    Pair& pair = pairOf(*shape0, *shape1);
    pair.seenInStep = step;
    pair.touchingInStep = false;
    if (pair.dropped || !pair.flags.isSet(PxPairFlag::eDETECT_DISCRETE_CONTACT))
        return;

    btCollisionDispatcher::defaultNearCallback(broadphasePair, *this, info);
    if (!broadphasePair.m_algorithm)
        return;
    manifolds.resize(0);
    broadphasePair.m_algorithm->getAllContactManifolds(manifolds);
    const bool solve = pair.flags.isSet(PxPairFlag::eSOLVE_CONTACT);
    for (int i = 0; i < manifolds.size(); ++i) {
        btPersistentManifold& manifold = *manifolds[i];
        pair.touchingInStep = pair.touchingInStep || manifold.getNumContacts() > 0;
        // The solver skips points farther apart than this threshold: all of them.
        if (!solve)
            manifold.setContactProcessingThreshold(-BT_LARGE_FLOAT);
        combineMaterials(manifold);
    }
}

// Bullet's narrow phase makes points out to a manifold's breaking threshold.
// The solver takes a point at a positive distance as a speculative contact: the
// body may close the gap within the step, but not pass it, so shapes meet at
// distance 0 and are never pushed apart early.
btPersistentManifold* ContactDispatcher::getNewManifold(const btCollisionObject* body0,
                                                        const btCollisionObject* body1)
{
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(body0, body1);
    manifold->setContactBreakingThreshold(contactDistance);
    return manifold;
}

ContactDispatcher::Pair& ContactDispatcher::pairOf(PxShape& shape0, PxShape& shape1)
{
    const std::uint64_t key = std::uint64_t(shape0.id) << 32 | shape1.id;
    const auto [entry, isNew] = pairs.try_emplace(key);
    Pair& pair = entry->second;
    if (isNew) {
        PxPairFlags flags;
        const PxFilterFlags filterFlags =
            filterShader(attributesOf(*shape0.actor), shape0.filterData, attributesOf(*shape1.actor),
                         shape1.filterData, flags, filterShaderData, filterShaderDataSize);
        pair = Pair{{&shape0, &shape1},
                    flags,
                    bool(filterFlags & (PxFilterFlag::eKILL | PxFilterFlag::eSUPPRESS)),
                    false,
                    false,
                    step};
    }
    return pair;
}

const std::vector<PxContactPair>& ContactDispatcher::collectTouchEvents()
{
    events.clear();
    for (auto entry = pairs.begin(); entry != pairs.end();) {
        Pair& pair = entry->second;
        const bool seen = pair.seenInStep == step;
        const bool touching = seen && pair.touchingInStep;
        if (touching != pair.touching) {
            pair.touching = touching;
            const PxPairFlag::Enum event =
                touching ? PxPairFlag::eNOTIFY_TOUCH_FOUND : PxPairFlag::eNOTIFY_TOUCH_LOST;
            if (pair.flags.isSet(event))
                events.push_back(PxContactPair{{pair.shapes[0], pair.shapes[1]}, event});
        }
        entry = seen ? std::next(entry) : pairs.erase(entry);
    }
    // Actor pairs in their actors' creation order; within one, the second
    // actor's shapes from the highest index down, then the first actor's. A
    // flower's head is its last shape, so when its touch changes in the same
    // step as the plate's or the stem's, the head's pair comes first, where
    // the game's callback reads a report.
    const auto order = [](const PxContactPair& p) {
        return std::make_tuple(p.shapes[0]->actor->creationIndex, p.shapes[1]->actor->creationIndex,
                               -std::int64_t(p.shapes[1]->index), -std::int64_t(p.shapes[0]->index));
    };
    std::sort(events.begin(), events.end(),
              [&](const PxContactPair& a, const PxContactPair& b) { return order(a) < order(b); });
    ++step;
    return events;
}

} // namespace physx::detail
