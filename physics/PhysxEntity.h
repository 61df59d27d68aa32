#pragma once

#include <glm/glm.hpp>

#include <memory>

class Camera;
class Model;
class PhysxSystem;
struct DirectionalLight;

namespace physx {
class PxGeometry;
class PxRigidActor;
class PxShape;
class PxTransform;
} // namespace physx

// The common base of the actor-backed scene objects: the model drawn at the
// actor's pose, of which the object holds one share. The actor and its shapes
// belong to the physics layer and stay in the scene until the process ends.
// An object made with an empty model pointer has its actor but draws nothing.
class PhysxEntity {
public:
    explicit PhysxEntity(std::shared_ptr<Model> model);

    std::shared_ptr<Model> model;

protected:
    // Draws the model at the actor's current global pose; needs a current
    // context unless the model is empty.
    void drawAt(const physx::PxRigidActor& actor, Camera* camera, DirectionalLight* light);
    // Sets the actor's global pose (with wake-up) from a matrix that holds a
    // rotation and a translation only.
    static void setActorPose(physx::PxRigidActor& actor, glm::mat4 pose);
    static glm::vec3 positionOf(const physx::PxRigidActor& actor);

    // A shape of the common material with the simulation, scene-query and
    // visualisation flags, attached to the actor at once.
    static physx::PxShape* createShapeAtCreation(PhysxSystem& physics, physx::PxRigidActor& actor,
                                                 const physx::PxGeometry& geometry);
    // The same shape made by the physics object, given its local pose and then
    // attached; it takes the actor's next shape index.
    static physx::PxShape* attachShape(PhysxSystem& physics, physx::PxRigidActor& actor,
                                       const physx::PxGeometry& geometry,
                                       const physx::PxTransform& localPose);
};
