#include "BeeFlight.h"

#include "physics/StaticEntityShapes.h"
#include "physics/StaticEntityType.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace physx;

namespace {

// Two shapes' contact offsets, each 0.02 x the world's tolerances length of 40.
constexpr float contactDistance = 1.6f;
constexpr float deepestAllowed = 0.05f;
// The box's rounded edges and corners (Bullet keeps a margin of 0.04 inside
// them) and float rounding put a surface's reported touch this close to the
// contact distance.
constexpr float touchTolerance = 0.05f;
// From the bee's centre to the aimed point at the start.
constexpr float startDistance = 8.0f;

const float yaws[] = {0.0f, 30.0f, 45.0f, 90.0f, 180.0f};

// Every key combination that moves the bee: each horizontal key or pair, Space
// and Left Shift, and each horizontal one with Space or with Left Shift.
const std::vector<unsigned>& keyCombinations()
{
    static const std::vector<unsigned> all = [] {
        const unsigned horizontal[] = {W, A, S, D, W | A, W | D};
        std::vector<unsigned> combinations(std::begin(horizontal), std::end(horizontal));
        combinations.push_back(Space);
        combinations.push_back(Shift);
        for (unsigned keys : horizontal) {
            combinations.push_back(keys | Space);
            combinations.push_back(keys | Shift);
        }
        return combinations;
    }();
    return all;
}

struct Placed {
    int type;
    PxVec3 position;
};

// The bee flies at a point of one surface: where the ray from the surface's
// centre (moved by `offset`) along one of `sides` leaves it, taking the side
// that faces the bee's motion best. It comes from that side, lifted by `rise`
// (1: 45 degrees from above), at most 60 degrees off head-on, and its straight
// way there meets no other surface. A corner's second surface, `corner`, may
// be met on the way, and the bee comes at most 30 degrees off head-on.
struct Target {
    const char* name;
    std::vector<Placed> objects;
    const char* surface;
    PxVec3 offset;
    std::vector<PxVec3> sides;
    float rise;
    const char* corner;
};

const PxVec3 up(0.0f, 1.0f, 0.0f);
const std::vector<PxVec3> faces = {PxVec3(1, 0, 0), PxVec3(0, 0, 1), PxVec3(-1, 0, 0), PxVec3(0, 0, -1)};
const std::vector<PxVec3> edges = {PxVec3(0.70710678f, 0, 0.70710678f), PxVec3(-0.70710678f, 0, 0.70710678f),
                                   PxVec3(-0.70710678f, 0, -0.70710678f), PxVec3(0.70710678f, 0, -0.70710678f)};
// Floating, so that the ground stays out of reach.
const PxVec3 aloft(0.0f, 40.0f, 0.0f);

// Heights from the upright flower head's centre: the top of its straight
// side, and the plate's top, on which it stands.
const staticShapes::Shape& head = staticShapes::flowerHead;
const staticShapes::Shape& plate = staticShapes::flowerPlate;
const float headSideTop = float(head.halfHeight());
const float plateTop = float(plate.position.y + plate.size.y - head.position.y);

const std::vector<Target>& targets()
{
    const std::vector<Placed> stumpAloft = {{StaticEntityType::Stump, aloft}};
    const std::vector<Placed> powerUpAloft = {{StaticEntityType::PowerUp, aloft}};
    const std::vector<Placed> tree = {{StaticEntityType::Tree, PxVec3()}};
    const std::vector<Placed> flower = {{StaticEntityType::Flower, PxVec3()}};
    const std::vector<Placed> stump = {{StaticEntityType::Stump, PxVec3()}};
    // The tree's free sides: its other shapes stand to the west.
    const std::vector<PxVec3> treeFaces = {faces[0], faces[1], faces[3]};
    const std::vector<PxVec3> treeEdges = {edges[0], edges[3]};
    static const std::vector<Target> all = {
        {"Ground", {}, "ground", PxVec3(0.0f, -1.0f, 0.0f), {up}, 0.0f, nullptr},
        {"StumpFace", stumpAloft, "stump 0", PxVec3(), faces, 0.0f, nullptr},
        {"StumpEdge", stumpAloft, "stump 0", PxVec3(), edges, 0.0f, nullptr},
        {"StumpTop", stumpAloft, "stump 0", PxVec3(), {up}, 0.0f, nullptr},
        {"StumpBottom", stumpAloft, "stump 0", PxVec3(), {-up}, 0.0f, nullptr},
        // The tall leaning box of a tree, and one of its crowns.
        {"TreeTrunkFace", tree, "tree 2", PxVec3(), treeFaces, 0.0f, nullptr},
        {"TreeTrunkEdge", tree, "tree 2", PxVec3(), treeEdges, 0.0f, nullptr},
        {"TreeCrown", tree, "tree 7", PxVec3(), treeFaces, 0.0f, nullptr},
        {"PowerUpSide", powerUpAloft, "powerUp 0", PxVec3(), faces, 0.0f, nullptr},
        {"PowerUpTop", powerUpAloft, "powerUp 0", PxVec3(), {up}, 0.0f, nullptr},
        {"PowerUpBottom", powerUpAloft, "powerUp 0", PxVec3(), {-up}, 0.0f, nullptr},
        // A flower's head from the side, above its plate, and from above.
        {"FlowerHead", flower, "flower 2", PxVec3(0.0f, headSideTop, 0.0f), faces, 0.0f, nullptr},
        {"FlowerHeadTop", flower, "flower 2", PxVec3(), {up}, 0.0f, nullptr},
        // Corners: the stump's face on the lawn, a flower's head on its plate.
        {"CornerStumpGround", stump, "stump 0", PxVec3(), faces, 1.0f, "ground"},
        {"CornerHeadPlate", flower, "flower 2", PxVec3(0.0f, plateTop, 0.0f), faces, 1.0f, "flower 1"},
    };
    return all;
}

struct FlightCase {
    const Target* target;
    float speedFactor;
    int stepsPerFrame;
};

void PrintTo(const FlightCase& c, std::ostream* os)
{
    *os << c.target->name << " x" << c.speedFactor << " " << c.stepsPerFrame << " steps a frame";
}

std::vector<FlightCase> flightCases()
{
    std::vector<FlightCase> cases;
    for (const Target& target : targets()) {
        for (float speedFactor : {1.0f, 1.8f}) {
            for (int stepsPerFrame : {1, 3})
                cases.push_back(FlightCase{&target, speedFactor, stepsPerFrame});
        }
    }
    return cases;
}

// The bee, turned as it is, meets no surface but the aimed one and the corner's
// other one on its straight way from `from` until it touches the aimed one.
bool clearWay(const BeeFlight& flight, const PxVec3& from, const PxVec3& to, std::size_t aimed, std::size_t corner)
{
    const PxVec3 way = to - from;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        const PxVec3 at = from + way * t;
        if (flight.gapAt(aimed, at) < deepestAllowed)
            return true;
        for (std::size_t s = 0; s < flight.surfaces().size(); ++s) {
            if (s != aimed && s != corner && flight.gapAt(s, at) < deepestAllowed)
                return false;
        }
    }
    return true;
}

bool allBeyond(const BeeFlight& flight, float distance)
{
    for (std::size_t s = 0; s < flight.surfaces().size(); ++s) {
        if (flight.gap(s) <= distance)
            return false;
    }
    return true;
}

// The combination that moves the bee straight away from the target, or nearest to it.
unsigned leavingKeys(BeeFlight& flight, const PxVec3& away)
{
    unsigned best = 0;
    float bestAlong = -2.0f;
    for (unsigned keys : keyCombinations()) {
        const float along = flight.velocityFor(keys).getNormalized().dot(away);
        if (along > bestAlong) {
            best = keys;
            bestAlong = along;
        }
    }
    return best;
}

class BeeAgainstGarden : public testing::TestWithParam<FlightCase> {
protected:
    // Flights that ended pressed into both sides of the target's corner.
    int cornered = 0;

    // Flies at the target with `keys` when they move the bee towards it; false when they do not.
    bool fly(unsigned keys, float yaw)
    {
        const FlightCase& c = GetParam();
        const Target& target = *c.target;
        BeeFlight flight(yaw, c.speedFactor, c.stepsPerFrame);
        for (const Placed& object : target.objects)
            flight.place(object.type, object.position);
        const PxVec3 direction = flight.velocityFor(keys).getNormalized();
        const auto awayFrom = [&](const PxVec3& side) { return (side + up * target.rise).getNormalized(); };
        const PxVec3* side = &target.sides.front();
        for (const PxVec3& other : target.sides) {
            if (direction.dot(awayFrom(other)) < direction.dot(awayFrom(*side)))
                side = &other;
        }
        const PxVec3 away = awayFrom(*side);
        // Into a corner only from above it, so that the bee meets both sides.
        const float headOn = target.corner ? 0.85f : 0.5f;
        if (direction.dot(away) > -headOn)
            return false;
        const std::size_t aimed = flight.surfaceNamed(target.surface);
        const std::size_t corner = target.corner ? flight.surfaceNamed(target.corner) : aimed;
        const PxVec3 aim = flight.exitPoint(aimed, flight.centre(aimed) + target.offset, *side);
        const PxVec3 start = aim - direction * startDistance;
        if (!clearWay(flight, start, aim, aimed, corner))
            return false;
        flight.putBee(start);
        if (!allBeyond(flight, contactDistance + 0.5f))
            return false;
        const unsigned leaving = leavingKeys(flight, away);
        const float speed = 8.0f * c.speedFactor;
        const int approachFrames = int(startDistance / speed * 60.0f / float(c.stepsPerFrame)) * 2 + 10;
        const int second = 60 / c.stepsPerFrame;

        // Towards the target until it is reached, then pressed into it or sliding along it.
        flight.hold(keys);
        const auto reachedBoth = [&] { return flight.gap(aimed) < deepestAllowed && flight.gap(corner) < contactDistance; };
        const bool reached = flight.framesUntil(reachedBoth, approachFrames);
        EXPECT_TRUE(reached) << "the bee never reached " << target.surface;
        flight.frames(second);
        // Friction on one side may hold the bee off the other.
        cornered += flight.gap(aimed) < deepestAllowed && flight.gap(corner) < deepestAllowed;
        // Let go: the bee rests where it is, nothing pushes it off, and nothing is reported.
        flight.hold(0);
        const int restFrom = flight.steps();
        const PxVec3 restingAt = flight.beeActor().getGlobalPose().p;
        flight.frames(second);
        // Only out of an overlap, which gives it no velocity.
        EXPECT_LT((flight.beeActor().getGlobalPose().p - restingAt).magnitude(), deepestAllowed);
        EXPECT_LT(flight.beeActor().getLinearVelocity().magnitude(), 1e-4f) << "the bee kept moving at rest";
        // The first step's contacts are made where the last frame of flight left the bee.
        EXPECT_EQ(flight.reportsAfter(restFrom + 1), 0) << "reports while the bee rested";
        // Pressed in again, then away.
        flight.hold(keys);
        flight.frames(second / 3);
        flight.hold(leaving);
        flight.framesUntil([&] { return allBeyond(flight, contactDistance + 0.5f); }, 5 * second);
        flight.hold(0);
        flight.frames(2);

        const BeeFlight::Deepest& deepest = flight.deepest();
        EXPECT_LE(deepest.depth, deepestAllowed)
            << "into " << flight.surfaces()[deepest.surface].name << " at step " << deepest.step << ", the bee at ("
            << deepest.beeAt.x << ", " << deepest.beeAt.y << ", " << deepest.beeAt.z << ")";
        EXPECT_EQ(flight.reportsAgainstGaps(contactDistance, touchTolerance), "");
        return true;
    }
};

TEST_P(BeeAgainstGarden, StaysOutsideAndReportsEachTouchOnce)
{
    int flown = 0;
    for (unsigned keys : keyCombinations()) {
        for (float yaw : yaws) {
            SCOPED_TRACE(keyNames(keys) + " at yaw " + std::to_string(int(yaw)));
            flown += fly(keys, yaw);
        }
    }
    EXPECT_GE(flown, 5);
    if (GetParam().target->corner) {
        EXPECT_GE(cornered, flown / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, BeeAgainstGarden, testing::ValuesIn(flightCases()),
                         [](const testing::TestParamInfo<FlightCase>& info) {
                             const FlightCase& c = info.param;
                             return std::string(c.target->name) + (c.speedFactor > 1.0f ? "Boosted" : "") +
                                    (c.stepsPerFrame > 1 ? "ThreeStepsAFrame" : "");
                         });

// The bee flown at a surface from `start` with `towards` until it rests
// against it, held there, let go, then flown back with `away`.
struct Approach {
    const char* name;
    std::vector<Placed> objects;
    const char* surface;
    PxVec3 start;
    unsigned towards;
    unsigned away;
};

struct TouchCase {
    const Approach* approach;
    float speedFactor;
};

void PrintTo(const TouchCase& c, std::ostream* os)
{
    *os << c.approach->name << " x" << c.speedFactor;
}

std::vector<TouchCase> touchCases()
{
    // At heading 0, D flies along +x; the bee's capsule lies along z.
    static const std::vector<Approach> approaches = {
        {"FlowerHead", {{StaticEntityType::Flower, PxVec3()}}, "flower 2", PxVec3(-8.0f, 10.0f, 0.0f), D, A},
        {"Box", {{StaticEntityType::Stump, aloft}}, "stump 0", aloft + PxVec3(-10.0f, 0.0f, 0.0f), D, A},
        {"Sphere", {{StaticEntityType::PowerUp, aloft}}, "powerUp 0", aloft + PxVec3(-8.0f, 0.0f, 0.0f), D, A},
        {"GroundPlane", {}, "ground", PxVec3(0.0f, 8.0f, 0.0f), Shift, Space},
    };
    std::vector<TouchCase> cases;
    for (const Approach& approach : approaches) {
        for (float speedFactor : {1.0f, 1.8f})
            cases.push_back(TouchCase{&approach, speedFactor});
    }
    return cases;
}

class BeeTouch : public testing::TestWithParam<TouchCase> {};

// Gaps are those at the start of each step, where the step makes its contacts.
TEST_P(BeeTouch, IsFoundWithinTheContactDistanceAndLostBeyondIt)
{
    const Approach& approach = *GetParam().approach;
    BeeFlight flight(0.0f, GetParam().speedFactor, 1);
    for (const Placed& object : approach.objects)
        flight.place(object.type, object.position);
    const std::size_t s = flight.surfaceNamed(approach.surface);
    flight.putBee(approach.start);
    flight.hold(approach.towards);
    ASSERT_TRUE(flight.framesUntil([&] { return flight.gap(s) < deepestAllowed; }, 300));
    flight.frames(30);
    flight.hold(0);
    flight.frames(120);
    flight.hold(approach.away);
    ASSERT_TRUE(flight.framesUntil([&] { return flight.gap(s) > contactDistance + 1.0f; }, 300));
    flight.hold(0);
    flight.frames(2);

    const std::vector<BeeFlight::Event> events = flight.eventsBySurface()[s];
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].found);
    EXPECT_FALSE(events[1].found);
    const std::vector<float>& gaps = flight.gapsBeforeSteps()[s];
    const auto gapAt = [&](int step) { return gaps[std::size_t(step - 1)]; };
    // Found in the first step within the contact distance, lost in the first one beyond it.
    EXPECT_LT(gapAt(events[0].step), contactDistance);
    EXPECT_GE(gapAt(events[0].step - 1), contactDistance - touchTolerance);
    EXPECT_GT(gapAt(events[1].step), contactDistance);
    EXPECT_LE(gapAt(events[1].step - 1), contactDistance + touchTolerance);
}

INSTANTIATE_TEST_SUITE_P(Approaches, BeeTouch, testing::ValuesIn(touchCases()),
                         [](const testing::TestParamInfo<TouchCase>& info) {
                             return std::string(info.param.approach->name) +
                                    (info.param.speedFactor > 1.0f ? "Boosted" : "");
                         });

} // namespace
