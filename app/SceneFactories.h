#pragma once

#include "physics/LODModel.h"
#include "physics/PhysxSystem.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

class BaseMaterial;
class PhysxDynamicEntity;
class PhysxStaticEntity;

// The scene population. Each factory imports its model files (a current
// context is needed; a file that cannot be imported ends the process) and
// takes the physics-world record by value: the copy shares the one world's
// objects and is used only while the actors are built. Objects start at
// glm::translate(modelMatrix, position), which must be a rotation and a
// translation only.

// A static object of the StaticEntityType code `type`, appended to staticEntities.
std::shared_ptr<PhysxStaticEntity> createStaticEntity(std::string modelPath,
                                                      std::shared_ptr<BaseMaterial> material,
                                                      glm::mat4 modelMatrix, glm::vec3 position,
                                                      PhysxSystem physics, bool pollinable, int type);
// A dynamic object (the bee); appended to no list.
std::shared_ptr<PhysxDynamicEntity> createDynamicEntity(std::string modelPath,
                                                        std::shared_ptr<BaseMaterial> material,
                                                        glm::mat4 modelMatrix, glm::vec3 position,
                                                        PhysxSystem physics);
// One static object per path at one pose, level 0 first, all in staticEntities:
// level 0 has the given flag and type, every later level is a shape-less
// StaticEntityType::Default object that cannot be pollinated.
LODModel createLodEntity(std::vector<std::string> modelPaths, std::shared_ptr<BaseMaterial> material,
                         glm::mat4 modelMatrix, glm::vec3 position, PhysxSystem physics,
                         bool pollinable, int type);

// The garden's placement tables, (x, z) pairs: entry i places object i at (x, 0, z).
const std::vector<glm::vec2>& treePositions();
const std::vector<glm::vec2>& flowerPositions();

// Place the first `count` entries of the placement tables (18 trees, 37
// flowers) into octree, each as three detail levels; a count beyond the table
// places the whole table.
void spawnTrees(unsigned count, std::shared_ptr<BaseMaterial> material, PhysxSystem physics);
void spawnFlowers(unsigned count, std::shared_ptr<BaseMaterial> material, PhysxSystem physics);
