/*
 * Tests how contact reports and the filter shader behave as a capsule-shaped bee flies into boxes
 * and back out again. A PxTestWorld builds each scene, and its drive and step calls advance the
 * simulation. Its callback gathers RecordedReport entries, which the tests check field by field or
 * turn into text with describe. The filter tests install scriptedFilter, which is given a
 * FilterScript through the scene's constant block. The filter copies each call into that script
 * and returns the answer the script holds, so every test must keep its script alive for as long as
 * its world.
 */
#include "PxTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace physx;

namespace {

// Bee speed without a boost, in units per second.
constexpr float beeSpeed = 8.0f;
// The pair's contact distance in the game's world: two contact offsets of 0.02 x 40.
constexpr float contactDistance = 1.6f;

// One run of the touch test: how many boxes the static actor holds, which one of them the bee
// flies at, and whether the boxes keep their scene-query flag.
struct TouchCase {
    const char* name;
    int shapeCount;
    int target;
    bool sceneQueryFlag;
};

// Prints only the case name, so gtest output shows "OneBox" instead of a raw byte dump of the
// struct.
void PrintTo(const TouchCase& c, std::ostream* os)
{
    *os << c.name;
}

class PxTouch : public testing::TestWithParam<TouchCase> {};

// Boxes 20 units apart on the static actor; the bee flies at the target's height.
TEST_P(PxTouch, IsFoundOnceAndLostOnceNamingTheTouchedShape)
{
    const TouchCase& c = GetParam();
    PxTestWorld world;
    std::vector<PxVec3> locals;
    // Shape i sits at y = 20 * i, so a bee flying at the target's height passes only that one box.
    for (int i = 0; i < c.shapeCount; ++i)
        locals.emplace_back(0.0f, 20.0f * float(i), 0.0f);
    PxRigidStatic* target = world.boxes(PxVec3(), locals, PxVec3(1, 1, 1));
    for (PxU32 i = 0; i < target->getNbShapes(); ++i)
        shapeAt(target, i)->setFlag(PxShapeFlag::eSCENE_QUERY_SHAPE, c.sceneQueryFlag);
    // The bee starts at x = -5 with radius 1, so its surface is at x = -4, 3 units from the box
    // face at x = -1.
    PxRigidDynamic* bee = world.bee(PxVec3(-5.0f, 20.0f * float(c.target), 0.0f));

    world.drive(bee, PxVec3(beeSpeed, 0, 0), 60);
    // Exactly one report while flying in: contact that goes on for many steps is reported once, as
    // found.
    ASSERT_EQ(world.callback.reports.size(), 1u);
    world.drive(bee, PxVec3(-beeSpeed, 0, 0), 60);
    ASSERT_EQ(world.callback.reports.size(), 2u);

    // Report 0 must be the found report and report 1 the lost report; both name the bee's first
    // shape and the target's shape at index c.target.
    for (int i = 0; i < 2; ++i) {
        const RecordedReport& report = world.callback.reports[i];
        EXPECT_EQ(report.actors[0], bee);
        EXPECT_EQ(report.actors[1], target);
        ASSERT_EQ(report.pairs.size(), 1u);
        EXPECT_EQ(report.pairs[0].shapes[0], shapeAt(bee, 0));
        EXPECT_EQ(report.pairs[0].shapes[1], shapeAt(target, PxU32(c.target)));
        EXPECT_EQ(report.pairs[0].found, i == 0);
    }
    // Found in the first step that starts with the bee, 3 units from the box at
    // first, within the contact distance of it.
    EXPECT_EQ(world.callback.reports[0].step, 1 + int(std::ceil((3.0f - contactDistance) / (beeSpeed / 60.0f))));
    // After driving back, the bee must lie left of x = -2.5, so the contact did not hold it
    // against the box.
    EXPECT_LT(bee->getGlobalPose().p.x, -2.5f);
}

// The test name for each case comes from its name field, so a failing case is easy to identify.
INSTANTIATE_TEST_SUITE_P(Shapes, PxTouch,
                         testing::Values(TouchCase{"OneBox", 1, 0, true},
                                         TouchCase{"ThirdOfThree", 3, 2, true},
                                         TouchCase{"NoSceneQueryFlag", 3, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two boxes of one actor and one box of another, all with their faces at x = -1:
// the bee, which spans z from -3 to 3, meets all three in the same step.
std::string touchThreeBoxes()
{
    PxTestWorld world;
    // The shape at y = 50 is out of the bee's reach; the shapes at z = 2 and z = -2 both lie
    // within the bee's capsule span.
    world.boxes(PxVec3(), {PxVec3(0, 0, 2), PxVec3(0, 50, 0), PxVec3(0, 0, -2)}, PxVec3(1, 1, 1))->setName("first");
    world.box(PxVec3(), PxVec3(1, 1, 1))->setName("second");
    world.drive(world.bee(PxVec3(-5, 0, 0)), PxVec3(beeSpeed, 0, 0), 40);
    // The bee is created after both boxes, so the creation order of the actors decides the
    // grouping that describe shows.
    return describe(world.callback.reports);
}

TEST(PxContactReports, GroupPairsByActorInCreationOrderHighestShapeFirstAndRepeat)
{
    const std::string reports = touchThreeBoxes();
    // The step number depends on the solver, so it is read from the first report and spliced into
    // the expected text.
    const std::string step = reports.substr(0, reports.find(':'));
    // The first actor's pairs are listed with shape 2 ahead of shape 0, and the second actor gets
    // its own separate report line.
    EXPECT_EQ(reports, step + ": bee first found 0 2 found 0 0\n" + step + ": bee second found 0 0\n");
    // A fresh world must give byte-identical text, so the order of the reports is deterministic
    // across runs.
    EXPECT_EQ(touchThreeBoxes(), reports);
}

TEST(PxContactReports, FollowTheDynamicShapesLocalPose)
{
    PxTestWorld world;
    // The bee's capsule lies along z, reaching to z = 3 and to x = 1: 1 from
    // the box ahead, 1.9 from the one beside, beyond the contact distance.
    world.box(PxVec3(0, 0, 5.0f), PxVec3(1, 1, 1))->setName("ahead");
    world.box(PxVec3(3.9f, 0, 0), PxVec3(1, 1, 1))->setName("beside");
    world.bee(PxVec3());
    // One step is enough: "ahead" is already within the contact distance at the start, and
    // "beside" never comes within it.
    world.step();
    EXPECT_EQ(describe(world.callback.reports), "1: bee ahead found 0 0\n");
}

TEST(PxContactReports, StaticActorMovedBySetGlobalPoseTouchesOnlyAtItsNewPlace)
{
    PxTestWorld world;
    // The local shapes at y = 0 and y = 10 line up with the "low" and "high" bees once the actor
    // has moved.
    PxRigidStatic* moved = world.boxes(PxVec3(), {PxVec3(0, 0, 0), PxVec3(0, 10, 0)}, PxVec3(1, 1, 1));
    moved->setName("moved");
    moved->setGlobalPose(PxTransform(PxVec3(50, 0, 0)));
    PxRigidDynamic* bees[] = {world.bee(PxVec3(45, 0, 0)), world.bee(PxVec3(45, 10, 0)),
                              world.bee(PxVec3(-5, 0, 0))};
    const char* names[] = {"low", "high", "old place"};
    for (int i = 0; i < 3; ++i)
        bees[i]->setName(names[i]);
    // Velocity is set again before every step, so all three bees keep flying at 8 units per second
    // even while pushing against a box.
    for (int i = 0; i < 60; ++i) {
        for (PxRigidDynamic* bee : bees)
            bee->setLinearVelocity(PxVec3(beeSpeed, 0, 0));
        world.step();
    }
    const std::string reports = describe(world.callback.reports);
    const std::string step = reports.substr(0, reports.find(':'));
    // Both bees reach the moved boxes in the same step, and each report names a different shape of
    // the moved actor.
    EXPECT_EQ(reports, step + ": low moved found 0 0\n" + step + ": high moved found 0 1\n");
    // Worked example: -5 + 8 units of travel gives x ≈ 3, which is past the old origin, so no box
    // remained at the actor's old place.
    EXPECT_GT(bees[2]->getGlobalPose().p.x, 2.0f);
}

// One filter call as the filter received it, kept so the test can check what the scene passed in.
struct FilterCall {
    PxFilterObjectAttributes attributes0;
    PxFilterData data0;
    PxFilterObjectAttributes attributes1;
    PxFilterData data1;
    PxU32 blockSize;
};

// The filter's log and its answer; the scene hands it to the filter as its constant block.
struct FilterScript {
    PxFilterFlags result;
    PxPairFlags flags;
    std::vector<FilterCall> calls;
};

// Returns the script's stored answer and pair flags unchanged, whatever pair it is asked about.
PxFilterFlags scriptedFilter(PxFilterObjectAttributes attributes0, PxFilterData data0,
                             PxFilterObjectAttributes attributes1, PxFilterData data1,
                             PxPairFlags& pairFlags, const void* block, PxU32 blockSize)
{
    // The const is cast away only because options.filterData points at a non-const FilterScript
    // owned by the test.
    auto& script = *const_cast<FilterScript*>(static_cast<const FilterScript*>(block));
    script.calls.push_back(FilterCall{attributes0, data0, attributes1, data1, blockSize});
    pairFlags = script.flags;
    return script.result;
}

void expectData(const PxFilterData& data, PxU32 w0, PxU32 w1, PxU32 w2, PxU32 w3)
{
    EXPECT_EQ(data.word0, w0);
    EXPECT_EQ(data.word1, w1);
    EXPECT_EQ(data.word2, w2);
    EXPECT_EQ(data.word3, w3);
}

TEST(PxFilterShader, SeesEachNewPairOnceWithItsShapesAttributesAndData)
{
    // eDEFAULT together with trigger and solve flags keeps the pair, so the filter's logged call
    // can be checked afterwards.
    FilterScript script{PxFilterFlag::eDEFAULT, PxPairFlag::eTRIGGER_DEFAULT | PxPairFlag::eSOLVE_CONTACT, {}};
    PxTestWorldOptions options;
    options.filter = scriptedFilter;
    options.filterData = &script;
    PxTestWorld world(options);
    shapeAt(world.box(PxVec3(), PxVec3(1, 1, 1)), 0)->setSimulationFilterData(PxFilterData(5, 6, 7, 8));
    PxRigidDynamic* bee = world.bee(PxVec3(-5, 0, 0));
    shapeAt(bee, 0)->setSimulationFilterData(PxFilterData(1, 2, 3, 4));

    world.drive(bee, PxVec3(beeSpeed, 0, 0), 60);
    // One call over 60 steps: the filter runs when a pair first appears, not on every step that
    // the pair overlaps.
    ASSERT_EQ(script.calls.size(), 1u);
    // The dynamic bee comes first and the static box second, each with the filter data set on its
    // own shape.
    EXPECT_EQ(script.calls[0].attributes0, PxFilterObjectAttributes(PxFilterObjectType::eRIGID_DYNAMIC));
    expectData(script.calls[0].data0, 1, 2, 3, 4);
    EXPECT_EQ(script.calls[0].attributes1, PxFilterObjectAttributes(PxFilterObjectType::eRIGID_STATIC));
    expectData(script.calls[0].data1, 5, 6, 7, 8);
    // The block pointer arrives with a size of 0, and the scripted filter reads through it
    // regardless of that size.
    EXPECT_EQ(script.calls[0].blockSize, 0u);

    // Apart, the pair leaves the broadphase; together again, it is new.
    world.drive(bee, PxVec3(-beeSpeed, 0, 0), 60);
    world.drive(bee, PxVec3(beeSpeed, 0, 0), 60);
    EXPECT_EQ(script.calls.size(), 2u);
}

struct PassCase {
    const char* name;
    PxFilterFlags result;
    PxPairFlags flags;
    const char* reports;
};

void PrintTo(const PassCase& c, std::ostream* os)
{
    *os << c.name;
}

class PxFilteredPair : public testing::TestWithParam<PassCase> {};

// 120 steps at 8 units per second carry the bee from -5 to about 11, so passing x = 10 proves
// nothing stopped it.
TEST_P(PxFilteredPair, LetsTheBeePassThrough)
{
    FilterScript script{GetParam().result, GetParam().flags, {}};
    PxTestWorldOptions options;
    options.filter = scriptedFilter;
    options.filterData = &script;
    PxTestWorld world(options);
    world.box(PxVec3(), PxVec3(1, 1, 1));
    PxRigidDynamic* bee = world.bee(PxVec3(-5, 0, 0));
    world.drive(bee, PxVec3(beeSpeed, 0, 0), 120);
    EXPECT_GT(bee->getGlobalPose().p.x, 10.0f);
    std::string kinds;
    for (const RecordedReport& report : world.callback.reports)
        kinds += report.pairs[0].found ? "found " : "lost ";
    EXPECT_EQ(kinds, GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, PxFilteredPair,
    testing::Values(PassCase{"Killed", PxFilterFlag::eKILL, PxPairFlag::eTRIGGER_DEFAULT | PxPairFlag::eSOLVE_CONTACT, ""},
                    PassCase{"Suppressed", PxFilterFlag::eSUPPRESS, PxPairFlag::eTRIGGER_DEFAULT | PxPairFlag::eSOLVE_CONTACT, ""},
                    PassCase{"NotSolved", PxFilterFlag::eDEFAULT, PxPairFlag::eTRIGGER_DEFAULT, "found lost "},
                    PassCase{"NotDetected", PxFilterFlag::eDEFAULT,
                             PxPairFlag::eSOLVE_CONTACT | PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_LOST, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
