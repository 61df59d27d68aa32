/*
 * Tests LODModel, which holds a list of level entities (levels) and a currentLevel index. getLod
 * and getCurrentLod look up a level, and setLod stores the level and, in the cases shown, sets the
 * scene-query flag on only the shape whose index equals the level in each level's actor. Every
 * shape stays a simulation shape throughout. The fixture makes three shape-less entities, and
 * gameObject makes a model laid out as the game's objects are.
 */
#include "physics/LODModel.h"
#include "physics/PhysxStaticEntity.h"
#include "tests/support/ActorShapes.h"
#include "tests/support/SceneTestWorld.h"

#include "physics/px/PxPhysicsAPI.h"

#include <gtest/gtest.h>

#include <vector>

using namespace physx;

namespace {

// Which shapes of the actor carry the scene-query flag, by index; and that
// every one of them still collides.
std::vector<bool> sceneQueryFlags(const PxRigidActor& actor)
{
    std::vector<bool> flags;
    for (PxShape* shape : shapesOf(actor)) {
        flags.push_back(shape->getFlags().isSet(PxShapeFlag::eSCENE_QUERY_SHAPE));
        // Checked on every shape, so a setLod that also stopped a shape from colliding would fail
        // here.
        EXPECT_TRUE(shape->getFlags().isSet(PxShapeFlag::eSIMULATION_SHAPE));
    }
    return flags;
}

// For example, onlyIndex(3, 1) gives {false, true, false}. An index outside 0..count-1 gives all
// false.
std::vector<bool> onlyIndex(std::size_t count, int index)
{
    std::vector<bool> flags(count, false);
    if (index >= 0 && std::size_t(index) < count) {
        flags[std::size_t(index)] = true;
    }
    return flags;
}

class LODModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Capturing stdout and dropping it keeps whatever entity creation prints out of the test
        // log.
        testing::internal::CaptureStdout();
        for (int i = 0; i < 3; ++i) {
            levels.push_back(entityAt(glm::vec3(float(i), 0, 0)));
        }
        testing::internal::GetCapturedStdout();
    }

    // A game object's three levels: level 0 of `type` with its shapes, then two
    // shape-less default levels.
    static LODModel gameObject(int type)
    {
        testing::internal::CaptureStdout();
        LODModel model;
        model.addLod(entityAt(glm::vec3(0.0f), type));
        model.addLod(entityAt(glm::vec3(0.0f)));
        model.addLod(entityAt(glm::vec3(0.0f)));
        testing::internal::GetCapturedStdout();
        return model;
    }

    std::vector<std::shared_ptr<PhysxStaticEntity>> levels;
};

TEST_F(LODModelTest, LookupsClampToTheLastLevel)
{
    LODModel model(levels);
    // Indices past the end and negative indices both answer the last level: 3, 100 and -1 all give
    // level 2.
    const std::vector<std::pair<int, int>> lookups = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {100, 2}, {-1, 2}};
    for (const auto& [index, level] : lookups) {
        EXPECT_EQ(model.getLod(index), levels[std::size_t(level)]) << "index " << index;
    }
    EXPECT_EQ(model.currentLevel, 0);
    EXPECT_EQ(model.getCurrentLod(), levels[0]);
}

TEST_F(LODModelTest, OneLevelAnswersEveryIndex)
{
    LODModel model(levels[1]);
    for (int index : {0, 1, 2, -5, 100}) {
        EXPECT_EQ(model.getLod(index), levels[1]) << "index " << index;
    }
}

TEST_F(LODModelTest, AddLodAppendsInOrder)
{
    LODModel model;
    for (const auto& level : levels) {
        model.addLod(level);
    }
    EXPECT_EQ(model.levels, levels);
    EXPECT_EQ(model.currentLevel, 0);
}

// With no levels, lookups give null, draw with null arguments returns without touching anything,
// and setLod still records the level.
TEST_F(LODModelTest, EmptyModelGivesNothingAndOnlyStoresTheLevel)
{
    LODModel model;
    EXPECT_EQ(model.getLod(0), nullptr);
    EXPECT_EQ(model.getLod(-1), nullptr);
    EXPECT_EQ(model.getCurrentLod(), nullptr);
    model.draw(nullptr, nullptr);
    model.draw(nullptr, nullptr, 0);
    model.setLod(2);
    EXPECT_EQ(model.currentLevel, 2);
}

TEST_F(LODModelTest, SetLodFiveOnATreeFlagsOnlyShapeFive)
{
    LODModel tree = gameObject(StaticEntityType::Tree);
    // The tree's level-0 actor has 9 shapes. Level 5 flags shape 5, while getCurrentLod clamps to
    // levels[2].
    tree.setLod(5);
    EXPECT_EQ(tree.currentLevel, 5);
    EXPECT_EQ(tree.getCurrentLod(), tree.levels[2]);
    EXPECT_EQ(sceneQueryFlags(*tree.levels[0]->getActor()), onlyIndex(9, 5));
}

TEST_F(LODModelTest, FlowerLevelsFlagStemPlateAndHeadInTurn)
{
    LODModel flower = gameObject(StaticEntityType::Flower);
    for (int level : {0, 1, 2}) {
        // The flower's 3 shapes are flagged one at a time: level n flags shape n.
        flower.setLod(level);
        EXPECT_EQ(sceneQueryFlags(*flower.levels[0]->getActor()), onlyIndex(3, level)) << "level " << level;
    }
}

TEST_F(LODModelTest, LevelsOutsideEveryShapeListClearEveryFlag)
{
    LODModel tree = gameObject(StaticEntityType::Tree);
    for (int level : {-1, -100, 9, 50}) {
        // Resetting to 0 first gives shape 0 a flag, so the check shows that each out-of-range
        // level clears it rather than leaving old flags in place.
        tree.setLod(0);
        tree.setLod(level);
        EXPECT_EQ(sceneQueryFlags(*tree.levels[0]->getActor()), std::vector<bool>(9, false)) << "level " << level;
    }
}

TEST_F(LODModelTest, EveryLevelsActorIsRewritten)
{
    // Level 1 here has shapes of its own, unlike the game's levels above 0.
    testing::internal::CaptureStdout();
    LODModel model;
    model.addLod(entityAt(glm::vec3(0.0f), StaticEntityType::Flower));
    model.addLod(entityAt(glm::vec3(0.0f), StaticEntityType::GardenHose));
    testing::internal::GetCapturedStdout();
    // One setLod rewrites both actors: index 1 of the flower's 3 shapes and index 1 of the hose's
    // 2.
    model.setLod(1);
    EXPECT_EQ(sceneQueryFlags(*model.levels[0]->getActor()), onlyIndex(3, 1));
    EXPECT_EQ(sceneQueryFlags(*model.levels[1]->getActor()), onlyIndex(2, 1));
}

TEST_F(LODModelTest, CopiesKeepTheirLevelAndShareTheActors)
{
    LODModel flower = gameObject(StaticEntityType::Flower);
    const LODModel copy = flower;
    // The copy shares the same entity pointers, so the original's setLod changes the flags the
    // copy sees while the copy's currentLevel stays 0.
    flower.setLod(2);
    EXPECT_EQ(copy.currentLevel, 0);
    EXPECT_EQ(copy.levels, flower.levels);
    EXPECT_EQ(sceneQueryFlags(*copy.levels[0]->getActor()), onlyIndex(3, 2));

    LODModel assigned;
    assigned = flower;
    EXPECT_EQ(assigned.currentLevel, 2);
    EXPECT_EQ(assigned.levels, flower.levels);
}

} // namespace
