#include "PhysxStaticEntity.h"

#include "PhysxSystem.h"

#include "physics/px/PxPhysicsAPI.h"

#include <iostream>
#include <vector>

using namespace physx;

namespace {

enum class Geometry { Box, Sphere, Capsule };
// Made with createExclusiveShape, or made by the physics object and attached.
enum class Made { AtCreation, Attached };

struct ShapeDesc {
    Geometry geometry;
    // Box: half extents; sphere: radius in x; capsule: radius in x, half height in y.
    PxVec3 size;
    PxVec3 position;
    // Radians about the actor's z axis.
    float zTurn;
    Made made;
};

struct TypeDesc {
    int type;
    const char* name;
    std::vector<ShapeDesc> shapes;
};

const std::vector<TypeDesc>& typeTable()
{
    static const std::vector<TypeDesc> table = {
        {StaticEntityType::Tree, "tree",
         {
             {Geometry::Box, {1, 5, 1}, {-3, 5, 0}, 0.663225f, Made::Attached},
             {Geometry::Box, {1, 5, 1}, {-5, 13, 0}, 0.05f, Made::Attached},
             {Geometry::Box, {1, 8, 1}, {4.5f, 5, 0}, -0.360305f, Made::Attached},
             {Geometry::Box, {1, 5, 1}, {10, 15, -1}, -0.463225f, Made::Attached},
             {Geometry::Sphere, {8, 0, 0}, {-8, 26, 0}, 0.0f, Made::Attached},
             {Geometry::Sphere, {6, 0, 0}, {-15, 23, -4}, 0.0f, Made::Attached},
             {Geometry::Sphere, {3.4f, 0, 0}, {3, 36, 1}, 0.0f, Made::Attached},
             {Geometry::Sphere, {7, 0, 0}, {15, 30, -2}, 0.0f, Made::Attached},
             // Index 8 repeats the crown of index 5.
             {Geometry::Sphere, {6, 0, 0}, {-15, 23, -4}, 0.0f, Made::Attached},
         }},
        {StaticEntityType::Flower, "flower",
         {
             {Geometry::Box, {0.5f, 8, 0.5f}, {0, 0, 0}, 0.0f, Made::AtCreation},
             {Geometry::Box, {3.5f, 0.2f, 3.5f}, {0, 8.1f, 0}, 0.0f, Made::Attached},
             // The head: the quarter turn stands the capsule upright, heights 6 to 11.
             {Geometry::Capsule, {1, 1.5f, 0}, {0, 8.5f, 0}, 1.570796f, Made::Attached},
         }},
        {StaticEntityType::Stump, "stump",
         {{Geometry::Box, {3.5f, 3.7f, 3.5f}, {0, 0, 0}, 0.0f, Made::AtCreation}}},
        {StaticEntityType::Ground, "ground", {}},
        {StaticEntityType::Default, "default", {}},
        {StaticEntityType::PowerUp, "powerUp",
         {{Geometry::Sphere, {1.6f, 0, 0}, {0, 0, 0}, 0.0f, Made::AtCreation}}},
        {StaticEntityType::GardenHose, "garden hose",
         {
             {Geometry::Box, {0.5f, 9, 0.5f}, {-2, 0, -2}, 0.0f, Made::AtCreation},
             {Geometry::Box, {0.5f, 9, 0.5f}, {0.3f, 0, -5}, 0.0f, Made::Attached},
         }},
    };
    return table;
}

const TypeDesc* typeDescOf(int type)
{
    for (const TypeDesc& desc : typeTable()) {
        if (desc.type == type) {
            return &desc;
        }
    }
    return nullptr;
}

} // namespace

PhysxStaticEntity::PhysxStaticEntity(PhysxSystem& physics, std::shared_ptr<Model> model, bool pollinable,
                                     int type)
    : PhysxEntity(std::move(model)), type(type), pollinable(pollinable),
      actor(physics.getPhysics()->createRigidStatic(PxTransform(PxVec3(0.0f))))
{
    createShapes(physics);
    physics.getScene()->addActor(*actor);
    const char* name = actor->getName();
    std::cout << "Init:" << (name ? name : "") << ", ";
}

void PhysxStaticEntity::createShapes(PhysxSystem& physics)
{
    const TypeDesc* desc = typeDescOf(type);
    if (!desc) {
        return;
    }
    actor->setName(desc->name);
    for (const ShapeDesc& shape : desc->shapes) {
        const PxTransform localPose(shape.position, PxQuat(shape.zTurn, PxVec3(0.0f, 0.0f, 1.0f)));
        const auto add = [&](const PxGeometry& geometry) {
            if (shape.made == Made::AtCreation) {
                createShapeAtCreation(physics, *actor, geometry)->setLocalPose(localPose);
            } else {
                attachShape(physics, *actor, geometry, localPose);
            }
        };
        switch (shape.geometry) {
        case Geometry::Box:
            add(PxBoxGeometry(shape.size));
            break;
        case Geometry::Sphere:
            add(PxSphereGeometry(shape.size.x));
            break;
        case Geometry::Capsule:
            add(PxCapsuleGeometry(shape.size.x, shape.size.y));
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
