#include "Rules.h"

#include "tests/support/GardenPlan.h"

#include "app/camera/Camera.h"
#include "physics/LODModel.h"
#include "physics/Octtree.h"
#include "physics/OcttreeNode.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "physics/px/PxPhysicsAPI.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

using physx::PxVec3;

namespace {

TEST_F(Rules, ABeeFlownIntoAFlowersHeadPollinatesItOnce)
{
    // In line with the head and above the plate; the camera behind it on +z.
    putBee(glm::vec3(0.0f, 10.0f, 7.0f));
    key(GLFW_KEY_W, GLFW_PRESS);
    ASSERT_TRUE(framesUntil([&] { return body->nearFlower; }));
    EXPECT_EQ(body->latestCollision, flower);
    EXPECT_TRUE(host.shows("Press E to pollinate"));
    EXPECT_EQ(body->score, 0);

    key(GLFW_KEY_W, GLFW_RELEASE);
    key(GLFW_KEY_E, GLFW_PRESS);
    frame(0.02);
    EXPECT_TRUE(host.shows("Press E to pollinate"));
    EXPECT_EQ(body->score, 1);
    EXPECT_FALSE(flower->pollinable);
    for (int i = 0; i < 5; ++i) {
        frame(0.02);
        EXPECT_FALSE(host.shows("Press E to pollinate"));
    }
    EXPECT_EQ(body->score, 1);
    frame(0.02);
    EXPECT_TRUE(host.shows("current progess: 1"));

    // Back off until the touch is lost, then fly in again: no second prompt.
    key(GLFW_KEY_E, GLFW_RELEASE);
    key(GLFW_KEY_S, GLFW_PRESS);
    ASSERT_TRUE(framesUntil([&] { return !body->nearFlower; }));
    key(GLFW_KEY_S, GLFW_RELEASE);
    key(GLFW_KEY_W, GLFW_PRESS);
    key(GLFW_KEY_E, GLFW_PRESS);
    ASSERT_TRUE(framesUntil([&] { return body->nearFlower; }));
    EXPECT_FALSE(host.shows("Press E to pollinate"));
    EXPECT_EQ(body->score, 1);
}

// The touch is reported once when the bee reaches the head, and not again
// while it rests there, whatever the frames' steps.
TEST_F(Rules, ABeeLeftAgainstAFlowersHeadKeepsThePrompt)
{
    // Above the plate, the camera turned by 30 degrees: D flies the bee's
    // flank into the head at a slant.
    gameCamera.yaw = 30.0f;
    putBee(glm::vec3(-6.93f, 10.0f, -4.0f));
    key(GLFW_KEY_D, GLFW_PRESS);
    ASSERT_TRUE(framesUntil([&] { return body->nearFlower; }));
    for (int i = 0; i < 60; ++i)
        frame(0.02);
    key(GLFW_KEY_D, GLFW_RELEASE);
    const double frameSeconds[] = {1.0 / 60.0, 2.0 / 60.0, 3.0 / 60.0};
    for (int i = 0; i < 150; ++i) {
        frame(frameSeconds[i % 3]);
        ASSERT_TRUE(host.shows("Press E to pollinate")) << "frame " << i << " at rest";
    }
}

// The bee put where it touches the flower's head and its plate at once, then
// taken away: both touches are found in one step and lost in one, and the
// frame reads the head in both reports.
TEST_F(Rules, TheHeadTouchedWithThePlateInOneStepShowsThePromptUntilTheBeeLeaves)
{
    putBee(glm::vec3(2.5f, 10.0f, 0.0f));
    frame(0.02);
    EXPECT_EQ(body->latestCollision, flower);
    EXPECT_TRUE(host.shows("Press E to pollinate"));
    putBee(glm::vec3(2.5f, 10.0f, 20.0f));
    frame(0.02);
    EXPECT_FALSE(body->nearFlower);
    EXPECT_FALSE(host.shows("Press E to pollinate"));
}

struct Touch {
    std::string name;
    int type;  // which object of the garden
    unsigned shape;
};

void PrintTo(const Touch& t, std::ostream* os)
{
    *os << t.name;
}

class TouchWithoutPrompt : public Rules, public testing::WithParamInterface<Touch> {
protected:
    PhysxStaticEntity& touched()
    {
        switch (GetParam().type) {
        case StaticEntityType::Tree:
            return *tree;
        case StaticEntityType::Stump:
            return *stump;
        default:
            return *flower;
        }
    }
};

TEST_P(TouchWithoutPrompt, MakesTheObjectTheLatestCollision)
{
    reportContact(touched(), GetParam().shape);
    EXPECT_EQ(body->latestCollision.get(), &touched());
    // Only index 2 toggles: a tree's tall box does, but a tree cannot be pollinated.
    EXPECT_EQ(body->nearFlower, GetParam().shape == 2);
    EXPECT_FALSE(host.shows("Press E to pollinate"));
    EXPECT_TRUE(testWorld().callback.contacts.empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchWithoutPrompt,
                         testing::Values(Touch{"FlowerStem", StaticEntityType::Flower, 0},
                                         Touch{"FlowerPlate", StaticEntityType::Flower, 1},
                                         Touch{"Stump", StaticEntityType::Stump, 0},
                                         Touch{"TreeTallBox", StaticEntityType::Tree, 2}),
                         [](const testing::TestParamInfo<Touch>& info) { return info.param.name; });

// Level flights along the flower's x axis into its head, at heights across a
// band where the head's touch changes in the same step as another shape's. A
// sweep of such flights through the layer (D from 8 away, then A back; heights
// 1 to 12.5 every 0.01 and 10.85 to 10.95 every 0.0002; four to eight starts a
// fraction of a step apart; along the flower's x and z axes and 5 to 45
// degrees off them; speed factors 1 and 1.8) found two bands. The stem's touch
// is found with the head's from 4.97 to 5.35 and lost with it from 4.96 to
// 5.16 (boosted 4.87 to 5.6 and 4.92 to 5.3; up to 6.2 at 45 degrees off the
// axes). The plate's is found with the head's from 10.897 to 10.9 (boosted
// 10.889 to 10.9), along the axes only: the bee's underside is then just
// within reach of the plate's edge, and above 10.9 out of it.
struct Band {
    std::string name;
    float lowest;
    float highest;
    int flights;     // at heights evenly spaced from the lowest to the highest
    bool boosted;
    unsigned shape;  // that changes with the head's
};

void PrintTo(const Band& b, std::ostream* os)
{
    *os << b.name;
}

class FlightAcrossBand : public Rules, public testing::WithParamInterface<Band> {
protected:
    // Keeps the layer's reports on their way to the game's callback.
    void SetUp() override
    {
        Rules::SetUp();
        recorder.next = &testWorld().callback;
        testWorld().getScene()->setSimulationEventCallback(&recorder);
    }
    void TearDown() override { testWorld().getScene()->setSimulationEventCallback(&testWorld().callback); }

    // Frames of a little more than one step each, so that every frame runs
    // exactly one (frames of several steps: ContactReportsTest); expects the
    // prompt exactly while the layer has the head touched.
    void flyFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame(1.001 / 60.0);
            for (; seen < recorder.reports.size(); ++seen) {
                const RecordedReport& report = recorder.reports[seen];
                for (const RecordedPair& pair : report.pairs) {
                    if (pair.shapes[1] == shapeAt(flower->getActor(), 2))
                        headTouched = pair.found;
                    if (report.pairs.size() > 1 && pair.shapes[1] == shapeAt(flower->getActor(), GetParam().shape))
                        metBand = true;
                }
            }
            ASSERT_EQ(host.shows("Press E to pollinate"), headTouched) << "frame " << i;
        }
    }

    ForwardingRecorder recorder;
    std::size_t seen = 0;
    bool headTouched = false;
    // The band's shape changed with the head in one report.
    bool metBand = false;
};

TEST_P(FlightAcrossBand, ShowsThePromptExactlyWhileTheHeadIsTouched)
{
    const Band& band = GetParam();
    // Long enough to reach the flower's middle, then to fly back out of reach.
    const int legFrames = band.boosted ? 40 : 70;
    int inBand = 0;
    for (int flight = 0; flight < band.flights; ++flight) {
        const float height = band.lowest + (band.highest - band.lowest) * float(flight) / float(band.flights - 1);
        SCOPED_TRACE("at height " + std::to_string(height));
        metBand = false;
        if (band.boosted)
            body->boostTimer = 20.0f;
        putBee(glm::vec3(-8.0f, height, 0.0f));
        key(GLFW_KEY_D, GLFW_PRESS);
        ASSERT_NO_FATAL_FAILURE(flyFrames(legFrames));
        key(GLFW_KEY_D, GLFW_RELEASE);
        key(GLFW_KEY_A, GLFW_PRESS);
        ASSERT_NO_FATAL_FAILURE(flyFrames(legFrames + 20));
        key(GLFW_KEY_A, GLFW_RELEASE);
        ASSERT_FALSE(headTouched);
        inBand += metBand;
    }
    EXPECT_GE(inBand, band.flights / 2);
}

INSTANTIATE_TEST_SUITE_P(Heights, FlightAcrossBand,
                         testing::Values(Band{"StemAndHead", 4.9f, 5.4f, 26, false, 0},
                                         Band{"StemAndHeadBoosted", 4.9f, 5.4f, 26, true, 0},
                                         Band{"PlateAndHead", 10.896f, 10.8999f, 14, false, 1},
                                         Band{"PlateAndHeadBoosted", 10.886f, 10.8999f, 15, true, 1}),
                         [](const testing::TestParamInfo<Band>& info) { return info.param.name; });

TEST_F(Rules, EveryReportOfAHeadTogglesNearFlower)
{
    reportContact(*flower, 2);
    EXPECT_TRUE(body->nearFlower);
    EXPECT_TRUE(host.shows("Press E to pollinate"));
    reportContact(*flower, 2);
    EXPECT_FALSE(body->nearFlower);
    EXPECT_FALSE(host.shows("Press E to pollinate"));
}

TEST_F(Rules, AReportOfAnActorOutsideTheListChangesNothing)
{
    reportContact(*stump, 0);
    testWorld().callback.contacts.push_back({bee->getActor(), nullptr});
    frame(0.0);
    EXPECT_EQ(body->latestCollision, stump);
    EXPECT_FALSE(body->nearFlower);
    EXPECT_EQ(body->score, 0);
}

TEST_F(Rules, ThePowerUpGivesTwentySecondsOfBoostAndRespawns)
{
    // The program never seeds the generator; seed 1 is the unseeded sequence.
    std::srand(1);
    const glm::vec2 respawnPoint = plannedRespawnPoints[std::rand() % 8];
    std::srand(1);

    frame(0.5);
    EXPECT_EQ(host.powerUpDraws, 1);
    report(*powerUp, 0);
    frame(0.5);
    EXPECT_EQ(host.textStrings(), (std::vector<std::string>{"current progess: 0", "countdown: 44", "boosted: 19"}));
    EXPECT_EQ(host.texts.back().x, 550.0f);
    EXPECT_EQ(host.texts.back().y, 25.0f);
    EXPECT_EQ(host.texts.back().colour, glm::vec3(1.0f, 0.12f, 0.3f));
    EXPECT_EQ(speedFactor, 1.8f);
    EXPECT_EQ(body->latestCollision, nullptr);
    EXPECT_EQ(positionOf(powerUp->getActor()), glm::vec3(0.0f, -10.0f, 0.0f));

    for (int shown = 18; shown >= 0; --shown) {
        frame(1.0);
        EXPECT_TRUE(host.shows("boosted: " + std::to_string(shown))) << shown;
        EXPECT_EQ(host.powerUpDraws, 1);
    }
    // 0.5 s past the end: still hidden, the boost text truncated to 0.
    frame(1.0);
    EXPECT_LT(body->boostTimer, 0.0f);
    EXPECT_TRUE(host.shows("boosted: 0"));
    EXPECT_EQ(speedFactor, 1.0f);

    frame(0.02);
    EXPECT_EQ(body->boostTimer, 0.0f);
    EXPECT_EQ(host.powerUpDraws, 2);
    const glm::vec3 p = positionOf(powerUp->getActor());
    EXPECT_EQ(glm::vec2(p.x, p.z), respawnPoint);
    EXPECT_NEAR(p.y, std::sin(body->elapsedTime) * 4.0f + 10.0f, 1e-5f);
}

TEST_F(Rules, ThePowerUpRespawnsAtTheEightPointsInTheUnseededOrder)
{
    // The generator's sequence as the program, never seeding it, draws it.
    std::vector<int> order;
    for (int i = 0; i < 32; ++i)
        order.push_back(std::rand() % 8);
    std::srand(1);
    std::set<int> visited;
    for (const int index : order) {
        body->boostTimer = -1.0f;
        frame(0.0);
        const glm::vec3 p = positionOf(powerUp->getActor());
        EXPECT_EQ(glm::vec2(p.x, p.z), plannedRespawnPoints[std::size_t(index)]);
        visited.insert(index);
    }
    EXPECT_EQ(visited.size(), 8u);
}

TEST_F(Rules, ABoostEndingOnExactlyZeroSkipsTheRespawn)
{
    report(*powerUp, 0);
    frame(0.5);
    ASSERT_EQ(body->boostTimer, 19.5f);
    frame(19.5);
    ASSERT_EQ(body->boostTimer, 0.0f);
    const int drawsBefore = host.powerUpDraws;
    frame(0.25);
    EXPECT_EQ(host.powerUpDraws, drawsBefore + 1);
    const glm::vec3 p = positionOf(powerUp->getActor());
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_NEAR(p.y, std::sin(20.25f) * 4.0f + 10.0f, 1e-5f);
}

TEST_F(Rules, TimeZeroEndsTheGameInTheFirstFrame)
{
    startBody(0, 3.0f);
    frame(0.01);
    EXPECT_TRUE(body->gameOver);
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0].text, "you scored: 0");
    EXPECT_EQ(host.texts[0].x, 200.0f);
    EXPECT_EQ(host.texts[0].y, 200.0f);
    EXPECT_EQ(host.texts[0].scale, 2.0f);
    EXPECT_EQ(host.texts[0].colour, glm::vec3(0.5f, 0.8f, 0.2f));
    EXPECT_EQ(host.sceneryDraws, 0);
    EXPECT_EQ(host.particleDraws, 0);
    EXPECT_EQ(host.powerUpDraws, 0);
}

TEST_F(Rules, WithTheHudOffOnlyThePromptIsDrawn)
{
    showHud = false;
    report(*powerUp, 0);
    frame(0.5);
    EXPECT_TRUE(host.texts.empty());
    reportContact(*flower, 2);
    EXPECT_EQ(host.textStrings(), std::vector<std::string>{"Press E to pollinate"});
    startBody(0, 0.0f);
    frame(0.5);
    EXPECT_TRUE(host.texts.empty());
}

TEST_F(Rules, AFlowerPollinatedAfterTheEndStillCounts)
{
    startBody(1, 0.0f);
    frame(1.0);
    ASSERT_TRUE(body->gameOver);
    key(GLFW_KEY_E, GLFW_PRESS);
    reportContact(*flower, 2);
    frame(0.0);
    EXPECT_EQ(host.textStrings(), std::vector<std::string>{"you scored: 1"});
}

struct Countdown {
    std::string name;
    int time;
    float frameSeconds;
    std::string shown;  // empty: the game is over
};

void PrintTo(const Countdown& c, std::ostream* os)
{
    *os << c.name;
}

class CountdownTable : public Rules, public testing::WithParamInterface<Countdown> {};

TEST_P(CountdownTable, ShowsTheWholeSecondsLeft)
{
    const Countdown& c = GetParam();
    startBody(c.time, 0.0f);
    frame(c.frameSeconds);
    EXPECT_EQ(body->gameOver, c.shown.empty());
    if (!c.shown.empty()) {
        ASSERT_EQ(host.texts.size(), 2u);
        EXPECT_EQ(host.texts[0].text, "current progess: 0");
        EXPECT_EQ(host.texts[0].x, 25.0f);
        EXPECT_EQ(host.texts[0].y, 25.0f);
        EXPECT_EQ(host.texts[1].text, c.shown);
        EXPECT_EQ(host.texts[1].x, 230.0f);
        EXPECT_EQ(host.texts[1].y, 550.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Times, CountdownTable,
    testing::Values(Countdown{"FortyFourPointNineLeft", 45, 0.1f, "countdown: 44"},
                    Countdown{"LastSecond", 1, 0.25f, "countdown: 0"},
                    Countdown{"ExactlyNoTimeLeft", 1, 1.0f, ""},
                    Countdown{"LongestRound", INT_MAX, 0.5f, "countdown: " + std::to_string(INT_MAX)}),
    [](const testing::TestParamInfo<Countdown>& info) { return info.param.name; });

struct Steps {
    std::string name;
    double frameSeconds;
    int steps;
    float carried;
};

void PrintTo(const Steps& s, std::ostream* os)
{
    *os << s.name;
}

class StepTable : public Rules, public testing::WithParamInterface<Steps> {};

TEST_P(StepTable, RunsWholeStepsAndCarriesTheRest)
{
    const Steps& s = GetParam();
    // Gliding at 6 units a second, the bee shows how many steps ran.
    bee->getActor()->setLinearVelocity(PxVec3(6.0f, 0.0f, 0.0f));
    const float x = positionOf(bee->getActor()).x;
    frame(s.frameSeconds);
    EXPECT_NEAR(positionOf(bee->getActor()).x - x, 0.1f * s.steps, 0.01f);
    EXPECT_NEAR(body->physicsAccumulator, s.carried, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Frames, StepTable,
                         testing::Values(Steps{"FortyMilliseconds", 0.04, 2, 0.04f - 2.0f / 60.0f},
                                         Steps{"TenMilliseconds", 0.01, 0, 0.01f}),
                         [](const testing::TestParamInfo<Steps>& info) { return info.param.name; });

TEST_F(Rules, TheFirstFrameCountsFromTheStartUpsReading)
{
    startBody(roundTime, 100.0f);
    frame(0.04);
    EXPECT_NEAR(body->deltaTime, 0.04f, 1e-5f);
    EXPECT_NEAR(body->elapsedTime, 0.04f, 1e-5f);
}

// Records the level in use of the octree's one node when the ground and the
// stump are drawn, and when the octree is.
class LevelWatchingHost : public RecordingHost {
public:
    int levelAtGround = -1;
    int levelAtOctree = -1;

    void drawGroundAndStump() override { levelAtGround = octree.nodes.at(0).getModel()->currentLevel; }
    void drawOctree() override { levelAtOctree = octree.nodes.at(0).getModel()->currentLevel; }
};

TEST_F(Rules, TheGroundAndTheStumpAreDrawnBeforeTheOctreeTakesItsLevels)
{
    // One node 150 from the bee, with detail distances that make it level 2.
    std::vector<std::shared_ptr<PhysxStaticEntity>> levels;
    for (int level = 0; level < 3; ++level)
        levels.push_back(std::make_shared<PhysxStaticEntity>(testWorld(), nullptr, false, StaticEntityType::Default));
    for (const std::shared_ptr<PhysxStaticEntity>& level : levels)
        level->setGlobalPose(glm::translate(glm::mat4(1.0f), origin));
    octree = Octtree(origin, glm::vec3(1000.0f, 100.0f, 1000.0f), 4, 10.0f, 40.0f);
    octree.insert(OcttreeNode(LODModel(levels)));

    LevelWatchingHost watching;
    watching.clock = host.clock + 0.02;
    body->run(watching);
    EXPECT_EQ(watching.levelAtGround, 0);
    EXPECT_EQ(watching.levelAtOctree, 2);
}

TEST_F(Rules, TheCameraFollowsTheBee)
{
    frame(0.0);
    const glm::vec3 beePosition = positionOf(bee->getActor());
    EXPECT_EQ(gameCamera.target, beePosition);
    EXPECT_NEAR(gameCamera.position.z, beePosition.z + 15.0f, 1e-4f);
}

} // namespace
