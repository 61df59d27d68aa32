#pragma once

#include "PhysxEntity.h"
#include "StaticEntityType.h"

namespace physx {
class PxRigidStatic;
}

// A static scene object: a static actor whose type code (StaticEntityType)
// decides its name and its collision shapes, in a fixed index order (a flower's
// head capsule and a tree's tall box are shape 2), as StaticEntityShapes.h
// lists them. Released as its own class, never through a PhysxEntity pointer
// (no virtual destructor). Use it on the frame loop's thread, between physics
// steps.
class PhysxStaticEntity final : public PhysxEntity {
public:
    // Creates the actor at the origin with the type's name and shapes, adds it to
    // the scene and writes "Init:", the name and ", " to standard output. A code
    // without an entry in staticShapes::types gives an unnamed actor without
    // shapes ("Init:, "). The record is used during the call only.
    PhysxStaticEntity(PhysxSystem& physics, std::shared_ptr<Model> model, bool pollinable, int type);

    // Draws the model at the actor's pose; camera and light are only passed on.
    virtual void draw(Camera* camera, DirectionalLight* light);
    // pose holds a rotation and a translation only.
    virtual void setGlobalPose(glm::mat4 pose);
    virtual glm::vec3 getPosition();

    physx::PxRigidStatic* getActor();

    // A StaticEntityType code; read by the frame loop.
    int type;
    // A flower not yet pollinated; cleared by the frame loop when it is.
    bool pollinable;

private:
    void createShapes(PhysxSystem& physics);

    physx::PxRigidStatic* actor;
};
