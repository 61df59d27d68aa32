/*
 * Shared helpers of the actor-backed objects: each subclass passes its own actor in, and these
 * convert poses between glm and PhysX matrices and make shapes with the system's common material
 * and the flag set below.
 */
#include "PhysxEntity.h"

#include "MatrixConversion.h"
#include "PhysxSystem.h"

#include "physics/px/PxPhysicsAPI.h"
#include "render/Model.h"

using namespace physx;

namespace {

const PxShapeFlags shapeFlags =
    PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE | PxShapeFlag::eVISUALIZATION;

} // namespace

PhysxEntity::PhysxEntity(std::shared_ptr<Model> model) : model(std::move(model)) {}

void PhysxEntity::drawAt(const PxRigidActor& actor, Camera* camera, DirectionalLight* light)
{
    if (!model) {
        return;
    }
    glm::mat4 pose;
    // The actor's transform is widened to a 4x4 matrix first, since the model draws from a glm
    // matrix.
    toGlmMat4(PxMat44(actor.getGlobalPose()), pose);
    model->draw(pose, camera, light);
}

void PhysxEntity::setActorPose(PxRigidActor& actor, glm::mat4 pose)
{
    PxMat44 matrix;
    toPxMat44(pose, matrix);
    actor.setGlobalPose(PxTransform(matrix), true);
}

glm::vec3 PhysxEntity::positionOf(const PxRigidActor& actor)
{
    const PxVec3 p = actor.getGlobalPose().p;
    return glm::vec3(p.x, p.y, p.z);
}

PxShape* PhysxEntity::createShapeAtCreation(PhysxSystem& physics, PxRigidActor& actor,
                                            const PxGeometry& geometry)
{
    // An exclusive shape is created already attached, so it belongs to this actor alone.
    return PxRigidActorExt::createExclusiveShape(actor, geometry, *physics.getMaterial(), shapeFlags);
}

PxShape* PhysxEntity::attachShape(PhysxSystem& physics, PxRigidActor& actor, const PxGeometry& geometry,
                                  const PxTransform& localPose)
{
    // The true argument makes the shape exclusive, so it too can be attached to this one actor
    // only.
    PxShape* shape = physics.getPhysics()->createShape(geometry, *physics.getMaterial(), true, shapeFlags);
    shape->setLocalPose(localPose);
    actor.attachShape(*shape);
    return shape;
}
