#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace physx::detail {

// Bullet's dynamics world with the bounds a pair of shapes needs to make
// contacts within its contact distance: every object's broadphase bounds reach
// `contactOffset` beyond its shape (a moving body's also cover the step it is
// about to take), so two shapes pair once they come within the sum of their
// offsets. Statics' bounds change only when they are added or moved.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, btScalar contactOffset);

    // Call after adding an object, and after moving a static one.
    void updateBounds(btCollisionObject& object);

private:
    void updateAabbs() override;

    btScalar contactOffset;
};

} // namespace physx::detail
