/*
 * Tests scene-level behaviour: object lifetime at exit, ground planes, gravity, bounce, pushing
 * out of overlaps, and shape lookup. It also covers shape and actor properties, name copies,
 * creation checks, allocator alignment, scene-description defaults, and the simulate and fetch
 * order. Most tests build a PxTestWorld, place a capsule bee and static boxes or planes, step it
 * and read poses, velocities and reports.
 */
#include "PxTestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace physx;

namespace {

// Reads an actor after main has returned, as a process-wide object of the game
// may do while it goes: the layer's objects must still be there (the sanitizer
// build reports it if they are not).
struct ReadAtExit {
    ~ReadAtExit()
    {
        if (actor)
            name = actor->getName();
    }
    const PxRigidActor* actor = nullptr;
    // The volatile store keeps the read of the name in the destructor from being optimised away.
    const char* volatile name = nullptr;
} readAtExit;

TEST(PxLifetime, ObjectsOutliveTheOtherProcessWideObjects)
{
    PxTestWorld world;
    // The world's own destructor runs at the end of this test, and the actor must still be
    // readable afterwards at exit.
    readAtExit.actor = world.bee(PxVec3());
}

class PxGroundPlane : public testing::TestWithParam<PxVec3> {};

// The plane is unbounded: a body falls onto it anywhere and comes to rest with
// its capsule (radius 1) on y = 0.
TEST_P(PxGroundPlane, StopsAFallingBodyAtZero)
{
    PxTestWorldOptions options;
    options.gravity = PxVec3(0, -9.81f, 0);
    PxTestWorld world(options);
    PxRigidStatic* plane = PxCreatePlane(*world.physics, PxPlane(0, 1, 0, 0), *world.material);
    plane->setName("ground");
    world.scene->addActor(*plane);
    PxRigidDynamic* bee = world.bee(GetParam());
    // 180 steps leave the bee time to fall from y = 8 and settle.
    world.step(180);
    EXPECT_NEAR(bee->getGlobalPose().p.y, 1.0f, 0.05f);
    EXPECT_NEAR(bee->getLinearVelocity().y, 0.0f, 0.05f);
    // One report while the bee rests on the plane: the touch is found once and never lost.
    ASSERT_EQ(world.callback.reports.size(), 1u);
    EXPECT_EQ(world.callback.reports[0].actors[1], plane);
    EXPECT_TRUE(world.callback.reports[0].pairs[0].found);
}

INSTANTIATE_TEST_SUITE_P(Places, PxGroundPlane,
                         testing::Values(PxVec3(0, 5, 0), PxVec3(-170, 3, 95), PxVec3(40000, 8, -25000)));

struct GravityCase {
    const char* name;
    PxVec3 gravity;
    bool disableGravity;
    bool falls;
};

void PrintTo(const GravityCase& c, std::ostream* os)
{
    *os << c.name;
}

class PxGravity : public testing::TestWithParam<GravityCase> {};

TEST_P(PxGravity, FollowsTheSceneAndTheActorFlag)
{
    PxTestWorldOptions options;
    options.gravity = GetParam().gravity;
    PxTestWorld world(options);
    PxRigidDynamic* bee = world.bee(PxVec3(3, 10, -4));
    bee->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, GetParam().disableGravity);
    world.step(60);
    const PxVec3 p = bee->getGlobalPose().p;
    // x and z must stay exact, since gravity along y must not disturb the other axes.
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.z, -4.0f);
    // Worked example: one second of fall under 9.81 gives 10 - 4.905 ≈ 5.1. The 0.2 tolerance
    // allows for stepwise integration, and the non-falling cases must hold y exactly.
    const float expectedY = GetParam().falls ? 10.0f - 0.5f * 9.81f : 10.0f;
    EXPECT_NEAR(p.y, expectedY, GetParam().falls ? 0.2f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PxGravity,
                         testing::Values(GravityCase{"None", PxVec3(), false, false},
                                         GravityCase{"Down", PxVec3(0, -9.81f, 0), false, true},
                                         GravityCase{"DownButDisabled", PxVec3(0, -9.81f, 0), true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BounceCase {
    float speed;
    bool bouncesBack;
};

class PxBounce : public testing::TestWithParam<BounceCase> {};

// Restitution 0.6 acts only above the bounce threshold, 0.2 x the speed scale of 981.
TEST_P(PxBounce, HappensOnlyAboveTheThreshold)
{
    PxTestWorld world;
    // The box face is at x = 10 and the capsule reaches x = 1, so the bee closes a 9-unit gap
    // before it hits.
    world.box(PxVec3(30, 0, 0), PxVec3(20, 20, 20));
    PxRigidDynamic* bee = world.bee(PxVec3(0, 0, 0));
    bee->setLinearVelocity(PxVec3(GetParam().speed, 0, 0));
    world.step(60);
    ASSERT_FALSE(world.callback.reports.empty());
    const float velocity = bee->getLinearVelocity().x;
    if (GetParam().bouncesBack) {
        // Bouncing means reversing at more than a tenth of the incoming speed, not merely slowing
        // down.
        EXPECT_LT(velocity, -0.1f * GetParam().speed);
    } else {
        EXPECT_NEAR(velocity, 0.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, PxBounce,
                         testing::Values(BounceCase{14.4f, false}, BounceCase{150.0f, false},
                                         BounceCase{300.0f, true}));

struct OverlapCase {
    const char* name;
    bool ground;
    float depth;
};

void PrintTo(const OverlapCase& c, std::ostream* os)
{
    *os << c.name;
}

class PxOverlap : public testing::TestWithParam<OverlapCase> {};

// A body put into a shape is pushed out by position alone: it ends on the
// surface and at rest, never bouncing off.
TEST_P(PxOverlap, IsLeftWithoutVelocity)
{
    const OverlapCase& c = GetParam();
    PxTestWorld world;
    if (c.ground) {
        world.scene->addActor(*PxCreatePlane(*world.physics, PxPlane(0, 1, 0, 0), *world.material));
    } else {
        world.box(PxVec3(3, 10, 0), PxVec3(2, 2, 2));
    }
    // The capsule lies along z: its flank is 1 below and 1 beside its centre.
    const PxVec3 outside = c.ground ? PxVec3(0, 1, 0) : PxVec3(0, 10, 0);
    const PxVec3 inwards = c.ground ? PxVec3(0, -1, 0) : PxVec3(1, 0, 0);
    PxRigidDynamic* bee = world.bee(outside + inwards * c.depth);
    world.step(60);
    const PxVec3 p = bee->getGlobalPose().p;
    // The centre must end on the touching position along the inward direction, within 0.01.
    EXPECT_NEAR((p - outside).dot(inwards), 0.0f, 0.01f);
    // Exactly zero velocity: the push-out must move the position without adding speed.
    EXPECT_EQ(bee->getLinearVelocity(), PxVec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Depths, PxOverlap,
                         testing::Values(OverlapCase{"ShallowInABox", false, 0.3f},
                                         OverlapCase{"DeepInABox", false, 0.9f},
                                         OverlapCase{"ShallowInTheGround", true, 0.3f},
                                         OverlapCase{"DeepInTheGround", true, 0.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShapesCase {
    PxU32 bufferSize;
    PxU32 start;
    PxU32 count;
};

class PxGetShapes : public testing::TestWithParam<ShapesCase> {};

TEST_P(PxGetShapes, CopiesWhatFitsFromTheStart)
{
    PxTestWorld world;
    std::vector<PxVec3> locals;
    // Local x equals the shape's index, so each returned shape shows where in the list it came
    // from.
    for (int i = 0; i < 9; ++i)
        locals.emplace_back(float(i), 0.0f, 0.0f);
    PxRigidStatic* tree = world.boxes(PxVec3(), locals, PxVec3(1, 1, 1));
    ASSERT_EQ(tree->getNbShapes(), 9u);

    PxShape* buffer[12] = {};
    const ShapesCase& c = GetParam();
    // Worked example: the count is the smaller of the buffer size and 9 - start, or 0 when start
    // is 9 or more. For {5,7,2}, 9 - 7 = 2 fits in 5, so 2 shapes are copied.
    ASSERT_EQ(tree->getShapes(buffer, c.bufferSize, c.start), c.count);
    for (PxU32 i = 0; i < c.count; ++i)
        EXPECT_EQ(buffer[i]->getLocalPose().p.x, float(c.start + i));
    // Entries past the count stay null, so getShapes writes no further than the count it returns.
    for (PxU32 i = c.count; i < 12; ++i)
        EXPECT_EQ(buffer[i], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ranges, PxGetShapes,
                         testing::Values(ShapesCase{1, 2, 1}, ShapesCase{9, 0, 9}, ShapesCase{12, 0, 9},
                                         ShapesCase{5, 7, 2}, ShapesCase{1, 9, 0}, ShapesCase{1, 40, 0},
                                         ShapesCase{0, 0, 0}));

TEST(PxShape, KeepsGeometryPoseFlagsAndMaterial)
{
    PxTestWorld world;
    PxRigidStatic* actor = world.physics->createRigidStatic(PxTransform());
    // The shape is created exclusive and unattached, so it has no actor until attachShape.
    PxShape* capsule = world.physics->createShape(PxCapsuleGeometry(1.0f, 1.5f), *world.material, true);
    EXPECT_EQ(capsule->getActor(), nullptr);
    const PxTransform upright(PxVec3(0, 8.5f, 0), PxQuat(1.570796f, PxVec3(0, 0, 1)));
    capsule->setLocalPose(upright);
    actor->attachShape(*capsule);
    EXPECT_EQ(capsule->getActor(), actor);
    EXPECT_EQ(capsule->getLocalPose(), upright);
    EXPECT_EQ(capsule->getGeometryType(), PxGeometryType::eCAPSULE);
    PxCapsuleGeometry geometry;
    ASSERT_TRUE(capsule->getCapsuleGeometry(geometry));
    EXPECT_EQ(geometry.radius, 1.0f);
    EXPECT_EQ(geometry.halfHeight, 1.5f);
    PxBoxGeometry box;
    // Asking a capsule for box geometry returns false instead of converting the shape.
    EXPECT_FALSE(capsule->getBoxGeometry(box));
    // Default flags from createShape: simulation, scene query and visualization.
    EXPECT_EQ(capsule->getFlags(), PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE |
                                       PxShapeFlag::eVISUALIZATION);
    capsule->setFlag(PxShapeFlag::eSCENE_QUERY_SHAPE, false);
    EXPECT_EQ(capsule->getFlags(), PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eVISUALIZATION);
    PxMaterial* material = nullptr;
    ASSERT_EQ(capsule->getMaterials(&material, 1), 1u);
    EXPECT_EQ(material, world.material);
}

TEST(PxRigidDynamic, GlobalPoseIsTheActorsWhateverItsShapesLocalPose)
{
    PxTestWorld world;
    PxRigidDynamic* bee = world.bee(PxVec3(15, 10, 0));
    EXPECT_EQ(bee->getGlobalPose().p, PxVec3(15, 10, 0));
    const PxTransform heading(PxVec3(1, 2, 3), PxQuat(-2.0f, PxVec3(0, 1, 0)));
    bee->setGlobalPose(heading);
    const PxTransform pose = bee->getGlobalPose();
    EXPECT_NEAR(pose.p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(pose.p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(pose.p.z, 3.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(pose.q.y), std::fabs(heading.q.y), 1e-5f);
    EXPECT_NEAR(std::fabs(pose.q.w), std::fabs(heading.q.w), 1e-5f);
    bee->setLinearVelocity(PxVec3(0, 0, 6));
    world.step(30);
    // Worked example: 6 units per second for 30 steps of 1/60 s adds 3 to the start z of 3, giving
    // 6; with no gravity the velocity stays unchanged.
    EXPECT_NEAR(bee->getGlobalPose().p.z, 6.0f, 1e-4f);
    EXPECT_EQ(bee->getLinearVelocity(), PxVec3(0, 0, 6));
}

TEST(PxActor, KeepsItsOwnCopyOfTheName)
{
    PxTestWorld world;
    PxRigidStatic* actor = world.physics->createRigidStatic(PxTransform());
    EXPECT_EQ(actor->getName(), nullptr);
    std::string name = "garden hose";
    actor->setName(name.c_str());
    // Changing the source string afterwards must not affect the name, so setName keeps its own
    // copy.
    name = "changed";
    EXPECT_STREQ(actor->getName(), "garden hose");
    actor->setName(nullptr);
    EXPECT_EQ(actor->getName(), nullptr);
}

class RecordingErrors : public PxErrorCallback {
public:
    void reportError(PxErrorCode::Enum code, const char* message, const char*, int) override
    {
        codes.push_back(code);
        messages.push_back(message);
    }
    std::vector<PxErrorCode::Enum> codes;
    std::vector<std::string> messages;
};

TEST(PxCreate, RefusesAnotherVersionOrAnInvalidScale)
{
    PxDefaultAllocator allocator;
    RecordingErrors errors;
    // A version other than PX_PHYSICS_VERSION gives nullptr and logs an error.
    EXPECT_EQ(PxCreateFoundation(0x03040000, allocator, errors), nullptr);
    PxFoundation* foundation = PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errors);
    ASSERT_NE(foundation, nullptr);
    EXPECT_EQ(PxCreatePhysics(0x04000000, *foundation, PxTolerancesScale()), nullptr);
    PxTolerancesScale flat;
    flat.length = 0.0f;
    // A length scale of 0 is refused just like a wrong version.
    EXPECT_EQ(PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, flat), nullptr);
    EXPECT_NE(PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, PxTolerancesScale()), nullptr);
    // Three refusals, three eINVALID_PARAMETER errors; the successful calls log nothing.
    EXPECT_EQ(errors.codes, std::vector<PxErrorCode::Enum>(3, PxErrorCode::eINVALID_PARAMETER));
    ASSERT_EQ(errors.messages.size(), 3u);
    // The message names both the version asked for and the layer's own version.
    EXPECT_EQ(errors.messages[0], "PxCreateFoundation: version 0x03040000 asked for, this layer is 0x04010200");
}

TEST(PxDefaultAllocator, GivesSixteenByteAlignedBlocks)
{
    PxDefaultAllocator allocator;
    // Size 0 must still return a non-null, aligned block that can be freed.
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(17), std::size_t(4096)}) {
        void* block = allocator.allocate(size, "test", __FILE__, __LINE__);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
        allocator.deallocate(block);
    }
}

TEST(PxSceneDesc, TakesTheBounceThresholdFromTheSpeedScale)
{
    PxTolerancesScale scale;
    scale.length = 40.0f;
    scale.speed = 981.0f;
    const PxSceneDesc desc(scale);
    // The bounce threshold is 0.2 x speed: 0.2 x 981 = 196.2.
    EXPECT_FLOAT_EQ(desc.bounceThresholdVelocity, 196.2f);
    // A description built from a scale alone does not pass isValid.
    EXPECT_FALSE(desc.isValid());
}

TEST(PxScene, FetchesResultsOnlyOfAStepThatRan)
{
    PxTestWorld world;
    // fetchResults is false with no pending step, true once after simulate, then false again.
    EXPECT_FALSE(world.scene->fetchResults(true));
    EXPECT_TRUE(world.scene->simulate(1.0f / 60.0f));
    EXPECT_TRUE(world.scene->fetchResults(true));
    EXPECT_FALSE(world.scene->fetchResults(true));
    // A world built without a debugger port has no PVD client on its scene.
    EXPECT_EQ(world.scene->getScenePvdClient(), nullptr);
}

} // namespace
