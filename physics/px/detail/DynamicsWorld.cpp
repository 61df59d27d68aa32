/*
 * Widens Bullet's bound update so each non-static body's broadphase box spans both its current
 * pose and its predicted end pose, then grows the box by the contact offset on every side. The
 * per-step pass and callers that add or move objects share updateBounds.
 */
#include "DynamicsWorld.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace physx::detail {

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration,
                             btScalar contactOffset)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), contactOffset(contactOffset)
{
}

void DynamicsWorld::updateBounds(btCollisionObject& object)
{
    btVector3 lower;
    btVector3 upper;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lower, upper);
    if (!object.isStaticObject()) {
        // During a step Bullet keeps the body's predicted end pose here.
        btVector3 endLower;
        btVector3 endUpper;
        object.getCollisionShape()->getAabb(object.getInterpolationWorldTransform(), endLower, endUpper);
        lower.setMin(endLower);
        upper.setMax(endUpper);
    }
    // Example: with contactOffset 0.02, a shape whose box spans -0.5 to 0.5 on each axis gets
    // broadphase bounds from -0.52 to 0.52.
    const btVector3 reach(contactOffset, contactOffset, contactOffset);
    getBroadphase()->setAabb(object.getBroadphaseHandle(), lower - reach, upper + reach, getDispatcher());
}

void DynamicsWorld::updateAabbs()
{
    // Only non-static bodies are refreshed on each step; statics keep whatever updateBounds last
    // gave them.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        updateBounds(*m_nonStaticRigidBodies[i]);
}

} // namespace physx::detail
