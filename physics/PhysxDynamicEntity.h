#pragma once

#include "PhysxEntity.h"

namespace physx {
class PxRigidDynamic;
}

// The bee: a dynamic actor named "Player" with one capsule (radius 1, half
// height 2) lying along the actor's z axis, moved by setting its velocity.
// Released as its own class, never through a PhysxEntity pointer (no virtual
// destructor). Use it between physics steps, on the frame loop's thread.
class PhysxDynamicEntity final : public PhysxEntity {
public:
    // Creates the actor at the origin and adds it to the scene; the record is
    // used during the call only.
    PhysxDynamicEntity(PhysxSystem& physics, std::shared_ptr<Model> model);

    // Draws the model at the actor's pose; camera and light are only passed on.
    virtual void draw(Camera* camera, DirectionalLight* light);
    // pose holds a rotation and a translation only.
    virtual void setGlobalPose(glm::mat4 pose);
    virtual glm::vec3 getPosition();

    physx::PxRigidDynamic* getActor();

private:
    physx::PxRigidDynamic* actor;
};
