#include "PhysxDynamicEntity.h"

#include "PhysxSystem.h"

#include "physics/px/PxPhysicsAPI.h"

using namespace physx;

PhysxDynamicEntity::PhysxDynamicEntity(PhysxSystem& physics, std::shared_ptr<Model> model)
    : PhysxEntity(std::move(model)), actor(physics.getPhysics()->createRigidDynamic(PxTransform(PxVec3(0.0f))))
{
    // Capsules lie along their local x axis; the quarter turn about y lays the
    // bee's along z, 6 units long and 2 thick.
    PxShape* capsule = createShapeAtCreation(physics, *actor, PxCapsuleGeometry(1.0f, 2.0f));
    capsule->setLocalPose(PxTransform(PxQuat(1.570796f, PxVec3(0.0f, 1.0f, 0.0f))));
    actor->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, false);
    actor->setName("Player");
    physics.getScene()->addActor(*actor);
}

void PhysxDynamicEntity::draw(Camera* camera, DirectionalLight* light)
{
    drawAt(*actor, camera, light);
}

void PhysxDynamicEntity::setGlobalPose(glm::mat4 pose)
{
    setActorPose(*actor, pose);
}

glm::vec3 PhysxDynamicEntity::getPosition()
{
    return positionOf(*actor);
}

PxRigidDynamic* PhysxDynamicEntity::getActor()
{
    return actor;
}
