#pragma once

#include "physics/PhysxStaticEntity.h"
#include "physics/PhysxSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

// The physics world of a test process: PhysX objects are never released, so
// every test of the process shares one world.
inline PhysxSystem& testWorld()
{
    static PhysxSystem world;
    return world;
}

// A static scene object of `type` without a model, moved to `position`.
inline std::shared_ptr<PhysxStaticEntity> entityAt(glm::vec3 position, int type = StaticEntityType::Default)
{
    auto entity = std::make_shared<PhysxStaticEntity>(testWorld(), nullptr, false, type);
    entity->setGlobalPose(glm::translate(glm::mat4(1.0f), position));
    return entity;
}
