/*
 * Prints the name of each simulation event except contacts, which are appended to contacts for the
 * frame loop to read and clear.
 */
#include "GamePhysxCallback.h"

#include <iostream>

using namespace physx;

void GamePhysxCallback::onConstraintBreak(PxConstraintInfo*, PxU32)
{
    std::cout << "onConstraintBreak\n";
}

void GamePhysxCallback::onWake(PxActor**, PxU32)
{
    std::cout << "onWake\n";
}

void GamePhysxCallback::onSleep(PxActor**, PxU32)
{
    std::cout << "onSleep\n";
}

void GamePhysxCallback::onContact(const PxContactPairHeader& pairHeader, const PxContactPair* pairs, PxU32)
{
    // Reads only actors[1] and pairs[0], so it relies on at least one pair; any further pairs of
    // the same report are not kept.
    contacts.push_back({pairHeader.actors[1], pairs[0].shapes[1]});
}

void GamePhysxCallback::onTrigger(PxTriggerPair*, PxU32)
{
    std::cout << "onTrigger\n";
}

void GamePhysxCallback::onAdvance(const PxRigidBody* const*, const PxTransform*, const PxU32)
{
    std::cout << "onAdvance\n";
}
