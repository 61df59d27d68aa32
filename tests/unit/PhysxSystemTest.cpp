/*
 * Tests PhysxSystem, the GamePhysxCallback it installs and gameFilterShader. Each world test
 * builds a PhysxSystem and hands its physics, scene and material to a PxTestScene through sceneOf.
 * It places and drives bodies with that scene's helpers, then reads world.callback.contacts, the
 * record the world's callback fills while the scene steps. The flower cases swap a
 * RecordingCallback in for one test and set the world's own callback back before the test ends.
 * GamePhysxCallback and gameFilterShader are also called directly with hand-built headers, pairs
 * and attributes, so no simulation is needed for those cases.
 */
#include "PxTestWorld.h"

#include "physics/GameFilterShader.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "physics/PhysxSystem.h"
#include "physics/StaticEntityType.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace physx;

// Reports are equal when they name the same actor and shape pointers, so EXPECT_EQ can compare
// whole vectors of them in order. No other field takes part.
bool operator==(const ContactReport& a, const ContactReport& b)
{
    return a.actor == b.actor && a.shape == b.shape;
}

// gtest prints failing reports through this. It prints the actor's name, or "?" when the actor or
// its name is null, followed by the shape pointer.
void PrintTo(const ContactReport& r, std::ostream* os)
{
    *os << (r.actor && r.actor->getName() ? r.actor->getName() : "?") << " shape " << r.shape;
}

namespace {

// Copies the world's three pointers into a test scene, so that every actor the scene's helpers
// make lives in this world's scene and uses its material.
PxTestScene sceneOf(const PhysxSystem& world)
{
    PxTestScene scene;
    scene.physics = world.getPhysics();
    scene.scene = world.getScene();
    scene.material = world.getMaterial();
    return scene;
}

// Whatever listens on port 5425 belongs to others on a shared machine, so the
// debugger link's time-out is proven on the link itself (PxPvdTest).
TEST(PhysxSystem, BuildsTheWorld)
{
    // Built with the default constructor. Everything below is what that constructor alone sets up.
    const PhysxSystem world;
    EXPECT_NE(world.getFoundation(), nullptr);
    EXPECT_NE(world.getPhysics(), nullptr);
    EXPECT_NE(world.getScene(), nullptr);
    // The world makes no cooking object, so the getter is expected to give null.
    EXPECT_EQ(world.getCooking(), nullptr);
    EXPECT_TRUE(world.callback.contacts.empty());
    ASSERT_NE(world.getMaterial(), nullptr);
    EXPECT_EQ(world.getMaterial()->getStaticFriction(), 0.5f);
    EXPECT_EQ(world.getMaterial()->getDynamicFriction(), 0.5f);
    EXPECT_EQ(world.getMaterial()->getRestitution(), 0.6f);
    // The tolerance scale is pinned exactly, length 40 and speed 981, so any change to these
    // values fails here.
    EXPECT_EQ(world.getPhysics()->getTolerancesScale().length, 40.0f);
    EXPECT_EQ(world.getPhysics()->getTolerancesScale().speed, 981.0f);
    // The scene must have a debugger client, and its flags must be these three and no others.
    PxPvdSceneClient* client = world.getScene()->getScenePvdClient();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->getScenePvdFlags(), PxPvdSceneFlag::eTRANSMIT_CONSTRAINTS | PxPvdSceneFlag::eTRANSMIT_CONTACTS |
                                              PxPvdSceneFlag::eTRANSMIT_SCENEQUERIES);
}

// The parameter is where the bee starts before it is driven down onto the ground.
class PhysxSystemGround : public testing::TestWithParam<PxVec3> {};

// The world has no gravity: the bee is driven down onto the plane.
TEST_P(PhysxSystemGround, IsAPlaneNamedGroundThatStopsTheBeeAtZero)
{
    PhysxSystem world;
    PxTestScene scene = sceneOf(world);
    PxRigidDynamic* bee = scene.bee(GetParam());
    // Drives the bee at -8 along y for 120 steps. Because there is no gravity, only the plane can
    // stop it.
    scene.drive(bee, PxVec3(0, -8, 0), 120);
    // The bee's centre comes to rest at y = 1 within 0.05, whatever its starting height.
    EXPECT_NEAR(bee->getGlobalPose().p.y, 1.0f, 0.05f);
    // Exactly one report: the plane is the only thing touched, and it is touched once while the
    // bee stays against it.
    ASSERT_EQ(world.callback.contacts.size(), 1u);
    const ContactReport& ground = world.callback.contacts[0];
    EXPECT_STREQ(ground.actor->getName(), "ground");
    EXPECT_EQ(ground.actor->getType(), PxActorType::eRIGID_STATIC);
    EXPECT_EQ(ground.shape->getGeometryType(), PxGeometryType::ePLANE);
}

// The second place lies thousands of units from the origin, which checks that the plane still
// catches the bee far away.
INSTANTIATE_TEST_SUITE_P(Places, PhysxSystemGround,
                         testing::Values(PxVec3(15, 10, 0), PxVec3(-3000, 4, 7000)));

TEST(PhysxSystem, CopiesShareTheWorldButOnlyTheConstructedRecordHearsReports)
{
    PhysxSystem world;
    // The copy constructor gives a second PhysxSystem, and its getters return the same pointers as
    // the original.
    const PhysxSystem copy(world);
    EXPECT_EQ(copy.getFoundation(), world.getFoundation());
    EXPECT_EQ(copy.getPhysics(), world.getPhysics());
    EXPECT_EQ(copy.getScene(), world.getScene());
    EXPECT_EQ(copy.getMaterial(), world.getMaterial());

    PxTestScene scene = sceneOf(copy);
    PxRigidStatic* flower = scene.box(PxVec3(0, 20, 0), PxVec3(1, 1, 1));
    // The bee starts 5 to the left of the box and is driven at +8 along x for 60 steps, far enough
    // to reach the box.
    scene.drive(scene.bee(PxVec3(-5, 20, 0)), PxVec3(8, 0, 0), 60);
    const std::vector<ContactReport> touched = {{flower, shapeAt(flower, 0)}};
    // The actors were added through the copy's pointers, yet the report lands in the original's
    // record, because the scene reports to that record.
    EXPECT_EQ(world.callback.contacts, touched);
    EXPECT_TRUE(copy.callback.contacts.empty());

    // A copy keeps the record as it was when copied.
    const PhysxSystem later(world);
    // The original's record is cleared after the copy was made, yet `later` still holds the
    // report: the copy took the vector as it was at that moment.
    world.callback.contacts.clear();
    EXPECT_EQ(later.callback.contacts, touched);
}

// Two flowers touched in one step give two reports, and the record keeps both,
// in the actors' creation order, over as many steps as the frame loop lets
// pass before it consumes them.
TEST(PhysxSystem, RecordKeepsEveryReportOfTheStepsInOrder)
{
    PhysxSystem world;
    PxTestScene scene = sceneOf(world);
    // The two flowers sit 2 either side of z = 0 at the bee's height. The bee flies between them
    // and touches both in the same step.
    PxRigidStatic* first = scene.box(PxVec3(0, 20, 2), PxVec3(1, 1, 1));
    PxRigidStatic* second = scene.box(PxVec3(0, 20, -2), PxVec3(1, 1, 1));
    PxRigidDynamic* bee = scene.bee(PxVec3(-5, 20, 0));
    scene.drive(bee, PxVec3(8, 0, 0), 60);
    // The expected order is the order in which the two boxes were created, not the order in which
    // they were touched.
    const std::vector<ContactReport> both = {{first, shapeAt(first, 0)}, {second, shapeAt(second, 0)}};
    EXPECT_EQ(world.callback.contacts, both);

    // Driving the bee back loses both touches. The record stores no found or lost flag, so the
    // same two reports are appended again.
    scene.drive(bee, PxVec3(-8, 0, 0), 60);
    std::vector<ContactReport> foundAndLost = both;
    foundAndLost.insert(foundAndLost.end(), both.begin(), both.end());
    EXPECT_EQ(world.callback.contacts, foundAndLost);

    // The frame loop clears the record; a step without reports leaves it clear.
    world.callback.contacts.clear();
    // With nothing in touch, a further step adds no report.
    scene.step();
    EXPECT_TRUE(world.callback.contacts.empty());
}

// One flower-touch case: its name doubles as the test name, followed by the bee's place and the
// flower shape indices in the order they are reported.
struct FlowerTouch {
    const char* name;
    PxVec3 beeAt;
    // The flower's shapes in the order of the reports.
    std::vector<int> shapes;
};

void PrintTo(const FlowerTouch& t, std::ostream* os)
{
    *os << t.name;
}

class PhysxSystemFlowerTouch : public testing::TestWithParam<FlowerTouch> {};

// The bee put beside a flower, both as the game builds them, and taken away
// again: its touches of several of the flower's shapes change in one step, and
// the report lists the head first, the pair the game's callback keeps.
TEST_P(PhysxSystemFlowerTouch, ReportsTheHeadFirst)
{
    PhysxSystem world;
    PxTestScene scene = sceneOf(world);
    // The recorder takes the scene's reports for this test only. Its steps pointer lets it number
    // each report with the step it came from.
    RecordingCallback recorder;
    recorder.steps = &scene.steps;
    world.getScene()->setSimulationEventCallback(&recorder);
    const auto flower = std::make_shared<PhysxStaticEntity>(world, nullptr, true, StaticEntityType::Flower);
    const auto bee = std::make_shared<PhysxDynamicEntity>(world, nullptr);

    // The first step places the bee at the case's point, where it touches the flower and reports
    // the touch as found.
    bee->getActor()->setGlobalPose(PxTransform(GetParam().beeAt));
    scene.step();
    // Moving the bee 20 along z takes it clear of the flower, so the second step reports the same
    // touches as lost.
    bee->getActor()->setGlobalPose(PxTransform(GetParam().beeAt + PxVec3(0.0f, 0.0f, 20.0f)));
    scene.step();
    // Builds the text describe is expected to give. For the HeadAndPlate case, with shapes {2, 1},
    // the found line reads "1: Player flower found 0 2 found 0 1".
    std::string found = "1: Player flower";
    std::string lost = "2: Player flower";
    for (int shape : GetParam().shapes) {
        found += " found 0 " + std::to_string(shape);
        lost += " lost 0 " + std::to_string(shape);
    }
    EXPECT_EQ(describe(recorder.reports), found + "\n" + lost + "\n");
    // Hands the scene back to the world's own callback. `recorder` is destroyed when the test
    // returns, so the scene must not keep pointing at it.
    world.getScene()->setSimulationEventCallback(&world.callback);
}

// The bee's capsule lies along z; its gaps to the head, the plate and the stem.
INSTANTIATE_TEST_SUITE_P(
    Places, PhysxSystemFlowerTouch,
    testing::Values(FlowerTouch{"HeadAndPlate", PxVec3(2.5f, 10.0f, 0.0f), {2, 1}},  // 0.5, 0.7, 1.83
                    FlowerTouch{"HeadAndStem", PxVec3(2.0f, 5.0f, 0.0f), {2, 0}},    // 0.83, 1.9, 0.5
                    FlowerTouch{"AllThree", PxVec3(3.0f, 6.5f, 0.0f), {2, 1, 0}}),   // 1.04, 0.4, 1.5
    [](const auto& info) { return std::string(info.param.name); });

// No simulation runs here: the header and pairs are built by hand, and the bee is kept 50 above
// the flower.
TEST(GamePhysxCallback, KeepsTheSecondActorAndTheFirstPairsSecondShapeOfAnyReport)
{
    PhysxSystem world;
    PxTestScene scene = sceneOf(world);
    // The flower is one static actor with two box shapes, one at its origin and one 8 above it.
    // Its shapes 0 and 1 are those two boxes.
    PxRigidStatic* flower = scene.boxes(PxVec3(), {PxVec3(), PxVec3(0, 8, 0)}, PxVec3(1, 1, 1));
    PxRigidDynamic* bee = scene.bee(PxVec3(0, 50, 0));
    const PxContactPairHeader header{{bee, flower}};
    // The first pair is a lost touch on the flower's shape 1, and the second is a found touch on
    // its shape 0.
    const PxContactPair pairs[] = {{{shapeAt(bee, 0), shapeAt(flower, 1)}, PxPairFlag::eNOTIFY_TOUCH_LOST},
                                   {{shapeAt(bee, 0), shapeAt(flower, 0)}, PxPairFlag::eNOTIFY_TOUCH_FOUND}};
    GamePhysxCallback callback;
    // This call passes both pairs but adds one report, taken from the first pair's second shape. A
    // second call starting at the second pair then adds shape 0.
    callback.onContact(header, pairs, 2);
    callback.onContact(header, pairs + 1, 1);
    const std::vector<ContactReport> kept = {{flower, shapeAt(flower, 1)}, {flower, shapeAt(flower, 0)}};
    // The kept actor is always the header's second actor, and a lost pair is kept just like a
    // found one.
    EXPECT_EQ(callback.contacts, kept);
}

struct NotificationCase {
    const char* text;
    std::function<void(GamePhysxCallback&)> notify;
};

class GamePhysxCallbackNotification : public testing::TestWithParam<NotificationCase> {};

// Each non-contact notification prints its own name and a newline to stdout and records no
// contact. Null or zero arguments are enough to trigger it.
TEST_P(GamePhysxCallbackNotification, PrintsItsName)
{
    GamePhysxCallback callback;
    testing::internal::CaptureStdout();
    GetParam().notify(callback);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().text);
    EXPECT_TRUE(callback.contacts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Notifications, GamePhysxCallbackNotification,
    testing::Values(NotificationCase{"onConstraintBreak\n", [](auto& c) { c.onConstraintBreak(nullptr, 0); }},
                    NotificationCase{"onWake\n", [](auto& c) { c.onWake(nullptr, 0); }},
                    NotificationCase{"onSleep\n", [](auto& c) { c.onSleep(nullptr, 0); }},
                    NotificationCase{"onTrigger\n", [](auto& c) { c.onTrigger(nullptr, 0); }},
                    NotificationCase{"onAdvance\n", [](auto& c) { c.onAdvance(nullptr, nullptr, 0); }}));

// One filter case: the two objects' attributes and filter data, and the raw pair flags the shader
// must set.
struct FilterCase {
    const char* name;
    PxFilterObjectAttributes attributes0;
    PxFilterData data0;
    PxFilterObjectAttributes attributes1;
    PxFilterData data1;
    PxU16 pairFlags;
};

void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameFilterShaderPair : public testing::TestWithParam<FilterCase> {};

TEST_P(GameFilterShaderPair, SolvesAndReportsTouchesOrOnlyReportsForATrigger)
{
    const FilterCase& c = GetParam();
    PxPairFlags flags;
    // Every case must return eDEFAULT; the cases differ only in the pair flags.
    EXPECT_EQ(gameFilterShader(c.attributes0, c.data0, c.attributes1, c.data1, flags, nullptr, 0),
              PxFilterFlag::eDEFAULT);
    // The flags are compared as a raw 16-bit value, so any bit that is added or dropped fails the
    // case.
    EXPECT_EQ(PxU16(flags), c.pairFlags);
}

constexpr PxFilterObjectAttributes dynamicActor = PxFilterObjectType::eRIGID_DYNAMIC;
constexpr PxFilterObjectAttributes staticActor = PxFilterObjectType::eRIGID_STATIC;
// A trigger is a static actor carrying the trigger flag as well.
constexpr PxFilterObjectAttributes trigger = PxFilterObjectType::eRIGID_STATIC | PxFilterObjectFlag::eTRIGGER;

INSTANTIATE_TEST_SUITE_P(
    Pairs, GameFilterShaderPair,
    testing::Values(FilterCase{"Shapes", dynamicActor, {}, staticActor, {}, 1045},
                    FilterCase{"NamingEachOther", dynamicActor, {1, 2, 0, 0}, staticActor, {2, 1, 0, 0}, 1045},
                    FilterCase{"TriggerFirst", trigger, {}, dynamicActor, {}, 1044},
                    FilterCase{"TriggerSecond", dynamicActor, {}, trigger, {}, 1044}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
