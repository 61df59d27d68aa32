#include "GardenFixture.h"

#include "tests/support/GardenPlan.h"
#include "tests/support/GlTest.h"
#include "tests/support/OctreeLeaves.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/SceneTestWorld.h"

#include "app/SceneFactories.h"
#include "app/SceneObjects.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace {

class SceneFactoriesTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        resetProcessWideState();
        material = gardenMaterial();
        octree = Octtree(glm::vec3(0.0f), glm::vec3(1000, 100, 1000), 4, 1.0f, 1.0f);
        testing::internal::CaptureStdout();
    }

    void TearDown() override
    {
        testing::internal::GetCapturedStdout();
        GlTest::TearDown();
    }

    std::shared_ptr<BaseMaterial> material;
    const glm::mat4 identity{1.0f};
};

struct SpawnCase {
    const char* what;
    void (*spawner)(unsigned, std::shared_ptr<BaseMaterial>, PhysxSystem);
    const std::vector<glm::vec2>* plan;
    int type;
    unsigned count;
    std::size_t placed;
};

void PrintTo(const SpawnCase& c, std::ostream* os)
{
    *os << c.what << " " << c.count;
}

class SpawnerCount : public SceneFactoriesTest, public testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnerCount, PlacesTheFirstEntriesAndNoMoreThanTheTable)
{
    const SpawnCase& c = GetParam();
    c.spawner(c.count, material, testWorld());
    ASSERT_EQ(staticEntities.size(), 3 * c.placed);
    EXPECT_EQ(leafNodes(octree).size(), c.placed);
    for (std::size_t i = 0; i < c.placed; ++i) {
        const glm::vec2 entry = c.plan->at(i);
        EXPECT_EQ(staticEntities[3 * i]->getPosition(), glm::vec3(entry.x, 0, entry.y)) << "entry " << i;
        EXPECT_EQ(staticEntities[3 * i]->type, c.type);
        EXPECT_EQ(staticEntities[3 * i]->pollinable, c.type == StaticEntityType::Flower);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SpawnerCount,
    testing::Values(SpawnCase{"flowers", spawnFlowers, &plannedFlowers, StaticEntityType::Flower, 5, 5},
                    SpawnCase{"flowers", spawnFlowers, &plannedFlowers, StaticEntityType::Flower, 37, 37},
                    SpawnCase{"flowers", spawnFlowers, &plannedFlowers, StaticEntityType::Flower, 38, 37},
                    SpawnCase{"flowers", spawnFlowers, &plannedFlowers, StaticEntityType::Flower, 1000, 37},
                    SpawnCase{"trees", spawnTrees, &plannedTrees, StaticEntityType::Tree, 0, 0},
                    SpawnCase{"trees", spawnTrees, &plannedTrees, StaticEntityType::Tree, 18, 18},
                    SpawnCase{"trees", spawnTrees, &plannedTrees, StaticEntityType::Tree, 19, 18}));

TEST_F(SceneFactoriesTest, FlowerTableRunsFromItsFirstToItsLastEntry)
{
    spawnFlowers(37, material, testWorld());
    EXPECT_EQ(staticEntities.front()->getPosition(), glm::vec3(-65, 0, -80));
    EXPECT_EQ(staticEntities[108]->getPosition(), glm::vec3(75, 0, 80));
}

TEST_F(SceneFactoriesTest, LodEntityWithOnePathIsOneLevelWithTheCallersFlagAndType)
{
    LODModel model = createLodEntity({"assets/models/fence.obj"}, material, identity, glm::vec3(-70, 0, 86),
                                     testWorld(), true, StaticEntityType::Flower);
    ASSERT_EQ(model.levels.size(), 1u);
    EXPECT_EQ(model.levels[0]->type, StaticEntityType::Flower);
    EXPECT_TRUE(model.levels[0]->pollinable);
    EXPECT_EQ(model.levels[0]->getActor()->getNbShapes(), 3u);
    EXPECT_EQ(model.currentLevel, 0);
    ASSERT_EQ(staticEntities.size(), 1u);
    EXPECT_EQ(staticEntities[0], model.levels[0]);
}

TEST_F(SceneFactoriesTest, LodEntityLevelsAfterTheFirstAreShapelessDefaults)
{
    LODModel model = createLodEntity({"assets/models/Flower_Test.obj", "assets/models/Flower_Test_LOD1.obj",
                                      "assets/models/sphere.obj"},
                                     material, identity, glm::vec3(20, 0, 10), testWorld(), true,
                                     StaticEntityType::Flower);
    ASSERT_EQ(model.levels.size(), 3u);
    EXPECT_EQ(staticEntities, model.levels);
    for (std::size_t level = 0; level < 3; ++level) {
        EXPECT_EQ(model.levels[level]->getPosition(), glm::vec3(20, 0, 10));
        EXPECT_EQ(model.levels[level]->type, level == 0 ? StaticEntityType::Flower : StaticEntityType::Default);
        EXPECT_EQ(model.levels[level]->pollinable, level == 0);
        EXPECT_EQ(model.levels[level]->getActor()->getNbShapes(), level == 0 ? 3u : 0u);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Init:flower, Init:default, Init:default, ");
    testing::internal::CaptureStdout();
}

TEST_F(SceneFactoriesTest, StaticEntityIsPlacedByTheModelMatrixTimesTheTranslation)
{
    const std::shared_ptr<PhysxStaticEntity> straight = createStaticEntity(
        "assets/models/treeStump.obj", material, identity, glm::vec3(30, 0, 0), testWorld(), false,
        StaticEntityType::Stump);
    EXPECT_EQ(straight->getPosition(), glm::vec3(30, 0, 0));
    ASSERT_NE(straight->model, nullptr);

    // A quarter turn about y takes the position's x to -z.
    const glm::mat4 turn = glm::rotate(identity, glm::radians(90.0f), glm::vec3(0, 1, 0));
    const std::shared_ptr<PhysxStaticEntity> turned = createStaticEntity(
        "assets/models/treeStump.obj", material, turn, glm::vec3(10, 0, 0), testWorld(), false,
        StaticEntityType::Stump);
    const glm::vec3 p = turned->getPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_NEAR(p.z, -10.0f, 1e-5f);

    ASSERT_EQ(staticEntities.size(), 2u);
    EXPECT_EQ(staticEntities[0], straight);
    EXPECT_EQ(staticEntities[1], turned);
}

TEST_F(SceneFactoriesTest, DynamicEntityJoinsNoList)
{
    const std::shared_ptr<PhysxDynamicEntity> made =
        createDynamicEntity("assets/models/biene.obj", material, identity, glm::vec3(15, 10, 0), testWorld());
    EXPECT_EQ(made->getPosition(), glm::vec3(15, 10, 0));
    ASSERT_NE(made->model, nullptr);
    EXPECT_TRUE(staticEntities.empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
}

} // namespace
