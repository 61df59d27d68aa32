#include "GardenFixture.h"
#include "GlTest.h"
#include "SceneTestWorld.h"

#include <SceneFactories.h>
#include <SceneObjects.h>

#include <PxPhysicsAPI.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace physx;

namespace {

// The garden as the game's start-up builds it from the game's own model files,
// made once per process (the physics world is shared by the process's tests).
class ScenePopulation : public GlTest {
protected:
    static void SetUpTestSuite()
    {
        const std::shared_ptr<BaseMaterial> material = gardenMaterial();
        PhysxSystem& physx = testWorld();
        const glm::mat4 identity(1.0f);

        testing::internal::CaptureStdout();
        bee = createDynamicEntity("assets/models/biene.obj", material, identity, glm::vec3(15, 10, 0), physx);
        createStaticEntity("assets/models/ground.obj", material, identity, glm::vec3(15, 10, 0), physx, false,
                           StaticEntityType::Ground);
        createStaticEntity("assets/models/treeStump.obj", material, identity, glm::vec3(30, 0, 0), physx, false,
                           StaticEntityType::Stump);
        createStaticEntity("assets/models/powerUp.obj", material, identity, glm::vec3(0, 0, -65), physx, false,
                           StaticEntityType::PowerUp);
        octree = Octtree(glm::vec3(0.0f), glm::vec3(1000, 100, 1000), 4, 1.0f, 1.0f);
        spawnTrees(18, material, physx);
        spawnFlowers(37, material, physx);
        octree.insert(OcttreeNode(createLodEntity({"assets/models/gardenHose.obj", "assets/models/gardenHose_LOD1.obj"},
                                                  material, identity, glm::vec3(-7, 0, -9.5f), physx, false,
                                                  StaticEntityType::GardenHose)));
        const std::pair<const char*, glm::vec3> fences[] = {
            {"assets/models/fence.obj", {-70, 0, 86}},
            {"assets/models/fence.obj", {-70, 0, -86}},
            {"assets/models/fenceSide.obj", {-71, 0, -86}},
            {"assets/models/fenceSide.obj", {101, 0, -86}},
        };
        for (const auto& [path, position] : fences) {
            octree.insert(OcttreeNode(
                createLodEntity({path}, material, identity, position, physx, false, StaticEntityType::Default)));
        }
        initOutput = testing::internal::GetCapturedStdout();
    }

    static std::string initOutput;
};

std::string ScenePopulation::initOutput;

struct Expected {
    int type;
    bool pollinable;
};

// The types and flags of staticEntities in order of creation.
std::vector<Expected> expectedOrder()
{
    std::vector<Expected> order = {
        {StaticEntityType::Ground, false}, {StaticEntityType::Stump, false}, {StaticEntityType::PowerUp, false}};
    const Expected later = {StaticEntityType::Default, false};
    for (int i = 0; i < 18; ++i) {
        order.insert(order.end(), {{StaticEntityType::Tree, false}, later, later});
    }
    for (int i = 0; i < 37; ++i) {
        order.insert(order.end(), {{StaticEntityType::Flower, true}, later, later});
    }
    order.insert(order.end(), {{StaticEntityType::GardenHose, false}, later});
    order.insert(order.end(), 4, later);
    return order;
}

std::size_t countLeafNodes(Octtree& cell)
{
    if (!cell.divided) {
        return cell.nodes.size();
    }
    std::size_t count = 0;
    for (Octtree& child : cell.children) {
        count += countLeafNodes(child);
    }
    return count;
}

TEST_F(ScenePopulation, StaticEntitiesHold174ObjectsInOrderOfCreation)
{
    const std::vector<Expected> order = expectedOrder();
    ASSERT_EQ(staticEntities.size(), 174u);
    ASSERT_EQ(order.size(), 174u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(staticEntities[i]->type, order[i].type) << "object " << i;
        EXPECT_EQ(staticEntities[i]->pollinable, order[i].pollinable) << "object " << i;
    }
    EXPECT_EQ(staticEntities[0]->getPosition(), glm::vec3(15, 10, 0));
    EXPECT_EQ(staticEntities[1]->getPosition(), glm::vec3(30, 0, 0));
    EXPECT_EQ(staticEntities[2]->getPosition(), glm::vec3(0, 0, -65));
    EXPECT_EQ(staticEntities[3]->getPosition(), glm::vec3(-60, 0, 10));    // the first tree
    EXPECT_EQ(staticEntities[57]->getPosition(), glm::vec3(-65, 0, -80));  // the first flower
    EXPECT_EQ(staticEntities[165]->getPosition(), glm::vec3(75, 0, 80));   // the last flower
    EXPECT_EQ(staticEntities[168]->getPosition(), glm::vec3(-7, 0, -9.5f));
    EXPECT_EQ(staticEntities[173]->getPosition(), glm::vec3(101, 0, -86));
}

TEST_F(ScenePopulation, DetailLevelsShareTheirObjectsPose)
{
    for (std::size_t first = 3; first < 168; first += 3) {
        for (std::size_t level = 1; level < 3; ++level) {
            EXPECT_EQ(staticEntities[first + level]->getPosition(), staticEntities[first]->getPosition());
            EXPECT_EQ(staticEntities[first + level]->getActor()->getNbShapes(), 0u);
        }
    }
}

TEST_F(ScenePopulation, OctreeHoldsSixtyNodes)
{
    EXPECT_EQ(countLeafNodes(octree), 60u);
    testing::internal::CaptureStdout();
    octree.print();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 60);
}

TEST_F(ScenePopulation, EveryStaticObjectWroteItsInitEntry)
{
    std::string expected = "Init:ground, Init:stump, Init:powerUp, ";
    for (int i = 0; i < 18; ++i) {
        expected += "Init:tree, Init:default, Init:default, ";
    }
    for (int i = 0; i < 37; ++i) {
        expected += "Init:flower, Init:default, Init:default, ";
    }
    expected += "Init:garden hose, Init:default, ";
    for (int i = 0; i < 4; ++i) {
        expected += "Init:default, ";
    }
    EXPECT_EQ(initOutput, expected);
}

TEST_F(ScenePopulation, BeeStandsAtItsStartAndIsNoStaticObject)
{
    ASSERT_NE(bee, nullptr);
    EXPECT_EQ(bee->getPosition(), glm::vec3(15, 10, 0));
    for (const auto& entity : staticEntities) {
        EXPECT_NE(static_cast<PxRigidActor*>(entity->getActor()), static_cast<PxRigidActor*>(bee->getActor()));
    }
}

TEST_F(ScenePopulation, BeeFlyingIntoAFlowersHeadReportsThatFlowersHead)
{
    // The flower at (95, 0, -40) stands alone on its east side; the bee comes
    // from there into the top of the head, beyond the contact distance (1.6)
    // of the plate below it.
    const std::shared_ptr<PhysxStaticEntity> flower = staticEntities[57 + 16 * 3];
    ASSERT_EQ(flower->getPosition(), glm::vec3(95, 0, -40));
    PxShape* head = nullptr;
    ASSERT_EQ(flower->getActor()->getShapes(&head, 1, 2), 1u);

    PhysxSystem& physx = testWorld();
    bee->setGlobalPose(glm::translate(glm::mat4(1.0f), glm::vec3(100, 11.5f, -40)));
    bee->getActor()->setLinearVelocity(PxVec3(-8, 0, 0), true);
    physx.callback.lastContactActor = nullptr;
    physx.callback.lastContactShape = nullptr;
    int steps = 0;
    while (!physx.callback.lastContactActor && steps < 120) {
        physx.getScene()->simulate(1.0f / 60.0f);
        physx.getScene()->fetchResults(true);
        ++steps;
    }
    ASSERT_LT(steps, 120) << "no contact report";
    EXPECT_EQ(physx.callback.lastContactActor, static_cast<PxRigidActor*>(flower->getActor()));
    EXPECT_EQ(physx.callback.lastContactShape, head);

    // What the frame loop finds for that report: the flower's level 0.
    std::vector<std::shared_ptr<PhysxStaticEntity>> matches;
    for (const auto& entity : staticEntities) {
        if (entity->getActor() == physx.callback.lastContactActor) {
            matches.push_back(entity);
        }
    }
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0], flower);
    EXPECT_EQ(matches[0]->type, StaticEntityType::Flower);
    EXPECT_TRUE(matches[0]->pollinable);
}

} // namespace
