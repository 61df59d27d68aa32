/*
 * Builds the garden's objects. spawnTrees and spawnFlowers take entries from a placement table and
 * pass each through spawn to createLodEntity. createLodEntity makes one static entity per model
 * path through createStaticEntity and collects them into an LODModel, which the octree stores as
 * one node. Every static entity, at every detail level, is also appended to staticEntities, so 18
 * trees add 54 entries. createDynamicEntity builds the bee the same way but lists it nowhere.
 */
#include "SceneFactories.h"

#include "SceneObjects.h"

#include "physics/OcttreeNode.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "render/Model.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace {

// Places the first `count` of `positions` (x, z) on the ground as detail-level
// objects in the octree; a count beyond the table places the whole table.
void spawn(const std::vector<glm::vec2>& positions, unsigned count, const std::vector<std::string>& modelPaths,
           const std::shared_ptr<BaseMaterial>& material, const PhysxSystem& physics, bool pollinable,
           int type)
{
    // Clamps the count to the table, so spawnFlowers(50, ...) places 37 flowers and a count of 0
    // places none.
    const std::size_t placed = std::min<std::size_t>(count, positions.size());
    for (std::size_t i = 0; i < placed; ++i) {
        // Table pairs are (x, z) on the ground: {-60, 10} becomes (-60, 0, 10).
        const glm::vec3 position(positions[i].x, 0.0f, positions[i].y);
        octree.insert(OcttreeNode(
            createLodEntity(modelPaths, material, glm::mat4(1.0f), position, physics, pollinable, type)));
    }
}

} // namespace

std::shared_ptr<PhysxStaticEntity> createStaticEntity(std::string modelPath,
                                                      std::shared_ptr<BaseMaterial> material,
                                                      glm::mat4 modelMatrix, glm::vec3 position,
                                                      PhysxSystem physics, bool pollinable, int type)
{
    auto model = std::make_shared<Model>(modelPath, std::move(material));
    auto entity = std::make_shared<PhysxStaticEntity>(physics, std::move(model), pollinable, type);
    // glm::translate post-multiplies, so position is taken in modelMatrix's frame; with the
    // identity that spawn passes, it is the world position.
    entity->setGlobalPose(glm::translate(modelMatrix, position));
    // Appended only after the pose is set, keeping staticEntities in creation order for the frame
    // loop's lookup.
    staticEntities.push_back(entity);
    return entity;
}

std::shared_ptr<PhysxDynamicEntity> createDynamicEntity(std::string modelPath,
                                                        std::shared_ptr<BaseMaterial> material,
                                                        glm::mat4 modelMatrix, glm::vec3 position,
                                                        PhysxSystem physics)
{
    auto model = std::make_shared<Model>(modelPath, std::move(material));
    auto entity = std::make_shared<PhysxDynamicEntity>(physics, std::move(model));
    // The caller keeps the only list reference; the bee is stored in the global bee, not
    // staticEntities.
    entity->setGlobalPose(glm::translate(modelMatrix, position));
    return entity;
}

LODModel createLodEntity(std::vector<std::string> modelPaths, std::shared_ptr<BaseMaterial> material,
                         glm::mat4 modelMatrix, glm::vec3 position, PhysxSystem physics,
                         bool pollinable, int type)
{
    LODModel models;
    for (std::size_t i = 0; i < modelPaths.size(); ++i) {
        // Only level 0 carries the caller's pollinable flag and type; every later level is
        // non-pollinable and Default. An empty path list yields an empty LODModel.
        if (i == 0) {
            models.addLod(createStaticEntity(modelPaths[i], material, modelMatrix, position, physics,
                                             pollinable, type));
        } else {
            models.addLod(createStaticEntity(modelPaths[i], material, modelMatrix, position, physics,
                                             false, StaticEntityType::Default));
        }
    }
    return models;
}

const std::vector<glm::vec2>& treePositions()
{
    // A function-local static is built on first call, so the table does not depend on the order in
    // which globals are constructed.
    static const std::vector<glm::vec2> positions = {
        {-60, 10}, {-60, 50}, {-25, 70}, {-20, 10}, {-50, -80}, {15, -75}, {45, -80}, {90, -75}, {80, -55},
        {55, -45}, {30, -30}, {80, -30}, {65, 0},   {90, 15},   {45, 10},  {15, 25},  {25, 50},  {5, -45},
    };
    return positions;
}

const std::vector<glm::vec2>& flowerPositions()
{
    static const std::vector<glm::vec2> positions = {
        {-65, -80}, {-40, -80}, {-15, -80}, {-25, -60}, {-50, -65}, {-70, -65}, {-60, -50}, {-35, -45},
        {-50, -35}, {-65, -30}, {-15, -30}, {-35, -5},  {0, -30},   {0, -10},   {30, -15},  {50, -55},
        {95, -40},  {65, -10},  {0, 10},    {-30, 20},  {-65, 30},  {-60, 65},  {-30, 50},  {20, 10},
        {45, 30},   {20, 35},   {10, 60},   {25, 75},   {30, 35},   {40, 55},   {80, 25},   {85, 45},
        {90, 70},   {60, 55},   {70, 65},   {50, 75},   {75, 80},
    };
    return positions;
}

void spawnTrees(unsigned count, std::shared_ptr<BaseMaterial> material, PhysxSystem physics)
{
    // The index in this list is the detail level each model is added at.
    static const std::vector<std::string> treeModelPaths = {
        "assets/models/Lowpoly_tree_sample.obj",
        "assets/models/Lowpoly_tree_sample2.obj",
        "assets/models/sphere.obj",
    };
    // Trees cannot be pollinated.
    spawn(treePositions(), count, treeModelPaths, material, physics, false, StaticEntityType::Tree);
}

void spawnFlowers(unsigned count, std::shared_ptr<BaseMaterial> material, PhysxSystem physics)
{
    static const std::vector<std::string> flowerModelPaths = {
        "assets/models/Flower_Test.obj",
        "assets/models/Flower_Test_LOD1.obj",
        "assets/models/sphere.obj",
    };
    // Flowers are the pollinable objects, tagged with the Flower type code.
    spawn(flowerPositions(), count, flowerModelPaths, material, physics, true, StaticEntityType::Flower);
}
