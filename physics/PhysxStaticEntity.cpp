/*
 * Builds a static actor from its type code's entry in staticShapes, adds it to the scene, and
 * passes drawing, posing and position on to the shared helpers. The constructor makes the actor at
 * the origin before its body runs, because createShapes needs it. createShapes then adds the
 * entry's shapes in list order, and after that the actor joins the scene.
 */
#include "PhysxStaticEntity.h"

#include "PhysxSystem.h"
#include "StaticEntityShapes.h"

#include "physics/px/PxPhysicsAPI.h"

#include <iostream>

using namespace physx;

namespace {

PxVec3 toPx(const staticShapes::Vector& v)
{
    return PxVec3(float(v.x), float(v.y), float(v.z));
}

} // namespace

PhysxStaticEntity::PhysxStaticEntity(PhysxSystem& physics, std::shared_ptr<Model> model, bool pollinable,
                                     int type)
    : PhysxEntity(std::move(model)), type(type), pollinable(pollinable),
      actor(physics.getPhysics()->createRigidStatic(PxTransform(PxVec3(0.0f))))
{
    createShapes(physics);
    physics.getScene()->addActor(*actor);
    // getName is null for a code without an entry, so an empty string is printed instead.
    const char* name = actor->getName();
    std::cout << "Init:" << (name ? name : "") << ", ";
}

void PhysxStaticEntity::createShapes(PhysxSystem& physics)
{
    const staticShapes::Type* desc = staticShapes::typeOf(type);
    if (!desc) {
        return;
    }
    actor->setName(desc->name);
    for (const staticShapes::Shape& shape : desc->shapes) {
        // The centre and the turn about z make the local pose; the flower head, centred at (0,
        // 8.5, 0) and turned 1.570796, stands its x-axis capsule upright.
        const PxTransform localPose(toPx(shape.position), PxQuat(float(shape.zTurn), PxVec3(0.0f, 0.0f, 1.0f)));
        // Both branches attach the shape during this pass, so each pass takes the next shape index
        // and the indices match the list's positions.
        const auto add = [&](const PxGeometry& geometry) {
            if (shape.made == staticShapes::Made::AtCreation) {
                createShapeAtCreation(physics, *actor, geometry)->setLocalPose(localPose);
            } else {
                attachShape(physics, *actor, geometry, localPose);
            }
        };
        switch (shape.geometry) {
        case staticShapes::Geometry::Box:
            add(PxBoxGeometry(toPx(shape.size)));
            break;
        case staticShapes::Geometry::Sphere:
            add(PxSphereGeometry(float(shape.radius())));
            break;
        case staticShapes::Geometry::Capsule:
            add(PxCapsuleGeometry(float(shape.radius()), float(shape.halfHeight())));
            break;
        }
    }
}

void PhysxStaticEntity::draw(Camera* camera, DirectionalLight* light)
{
    drawAt(*actor, camera, light);
}

void PhysxStaticEntity::setGlobalPose(glm::mat4 pose)
{
    setActorPose(*actor, pose);
}

glm::vec3 PhysxStaticEntity::getPosition()
{
    return positionOf(*actor);
}

PxRigidStatic* PhysxStaticEntity::getActor()
{
    return actor;
}
