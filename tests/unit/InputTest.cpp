/*
 * Drives the game's input callbacks and moveBee directly, passing a null window, and checks the
 * globals they leave behind: the keys array, useLod, showHud, zoom, leftMouseDown, and the bee
 * actor's velocity and pose. Before each test the fixture resets process-wide state, builds a new
 * bee at beeStart moving at someVelocity, and builds a new gameCamera. Movement tests first orbit
 * the camera so that moveBee has a view direction. Tables of held keys then give the velocity
 * expected for each combination.
 */
#include "app/Input.h"
#include "app/SceneObjects.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/SceneTestWorld.h"

#include "app/camera/Camera.h"
#include "physics/Octtree.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/px/PxPhysicsAPI.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using physx::PxVec3;

namespace {

// Also the default orbit target and the position moveBee is expected to return, so the camera
// centres on the bee.
const glm::vec3 beeStart(15.0f, 10.0f, 0.0f);
// Each axis is nonzero, so a kept velocity, a zeroed one and one with only y replaced can be told
// apart. For example, Space should give (1, 5, 3).
const PxVec3 someVelocity(1.0f, 2.0f, 3.0f);

PxVec3 velocity()
{
    return bee->getActor()->getLinearVelocity();
}

// Compares each component within 1e-4, because the expected velocities come from float
// trigonometry on the camera.
void expectVelocity(const PxVec3& actual, const PxVec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Used to check that a degenerate camera puts no NaN or infinity into the bee's velocity or pose.
bool isFinite(const PxVec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void press(int key)
{
    keyCallback(nullptr, key, 0, GLFW_PRESS, 0);
}

// The bee in the shared world, at rest at its start, every key up and the
// input state as the game starts; the camera orbits the bee at the start zoom.
class Input : public testing::Test {
protected:
    void SetUp() override
    {
        // Runs first so that keys, toggles and zoom are back at their start values before the bee
        // and camera are rebuilt.
        resetProcessWideState();
        // A new bee for every test, so no velocity or pose carries over from an earlier test.
        bee = std::make_shared<PhysxDynamicEntity>(testWorld(), nullptr);
        bee->setGlobalPose(glm::translate(glm::mat4(1.0f), beeStart));
        bee->getActor()->setLinearVelocity(someVelocity);
        // A new camera as well, so a yaw or distance set by an earlier orbit does not leak into
        // this test.
        gameCamera = Camera(60.0f, 1.0f, 0.1f, 1000.0f, glm::vec3(0.0f, 0.0f, 7.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    }

    // Turns the orbit to `yaw` degrees at `distance` round `target`, then builds
    // the view matrix as the frame's first draw does.
    static void orbit(float yaw, float distance, glm::vec3 target = beeStart)
    {
        gameCamera.yaw = yaw;
        gameCamera.update(0.0, 0.0, distance, false, target);
        gameCamera.getViewMatrix();
    }
};

struct KeyEvent {
    std::string name;
    int key;
    int action;
    bool held;   // keys[key] afterwards, for a code of the table
    bool stops;  // the bee's velocity becomes 0
};

// Lets gtest name the failing row in its messages instead of dumping the struct's bytes.
void PrintTo(const KeyEvent& e, std::ostream* os)
{
    *os << e.name;
}

class KeyTable : public Input, public testing::WithParamInterface<KeyEvent> {};

// Only codes 1 to keyCount-1 may change keys; a release of any of them zeroes the velocity. Code
// 0, GLFW_KEY_UNKNOWN and 512 change nothing, and a repeat neither records the key nor stops the
// bee.
TEST_P(KeyTable, RecordsCodesOneTo511AndAnyReleaseStopsTheBee)
{
    const KeyEvent& e = GetParam();
    // A snapshot of the whole array, so the test also catches a write to any index other than
    // e.key.
    const std::vector<bool> before(std::begin(keys), std::end(keys));
    keyCallback(nullptr, e.key, 0, e.action, 0);

    std::vector<bool> expected = before;
    // This guard also keeps the expected[] index in range for the rows with code 0, -1 and 512.
    if (e.key > 0 && e.key < keyCount)
        expected[e.key] = e.held;
    EXPECT_EQ(std::vector<bool>(std::begin(keys), std::end(keys)), expected);
    expectVelocity(velocity(), e.stops ? PxVec3(0.0f) : someVelocity);
}

INSTANTIATE_TEST_SUITE_P(
    Events, KeyTable,
    testing::Values(KeyEvent{"PressW", GLFW_KEY_W, GLFW_PRESS, true, false},
                    KeyEvent{"ReleaseW", GLFW_KEY_W, GLFW_RELEASE, false, true},
                    KeyEvent{"ReleaseE", GLFW_KEY_E, GLFW_RELEASE, false, true},
                    KeyEvent{"ReleaseHighestCode", 511, GLFW_RELEASE, false, true},
                    KeyEvent{"RepeatW", GLFW_KEY_W, GLFW_REPEAT, false, false},
                    KeyEvent{"PressCode0", 0, GLFW_PRESS, false, false},
                    KeyEvent{"ReleaseCode0", 0, GLFW_RELEASE, false, false},
                    KeyEvent{"ReleaseUnknownKey", GLFW_KEY_UNKNOWN, GLFW_RELEASE, false, false},
                    KeyEvent{"PressCode512", 512, GLFW_PRESS, false, false},
                    KeyEvent{"ReleaseCode512", 512, GLFW_RELEASE, false, false}),
    [](const testing::TestParamInfo<KeyEvent>& info) { return info.param.name; });

// At yaw 0, W gives (0, 0, -8). Releasing E zeroes the velocity even though W stays held, and the
// next moveBee sets the W velocity again.
TEST_F(Input, ReleasingAnotherKeyStopsTheBeeUntilTheNextMove)
{
    orbit(0.0f, 15.0f);
    press(GLFW_KEY_W);
    press(GLFW_KEY_E);
    moveBee();
    keyCallback(nullptr, GLFW_KEY_E, 0, GLFW_RELEASE, 0);
    expectVelocity(velocity(), PxVec3(0.0f));
    EXPECT_TRUE(keys[GLFW_KEY_W]);
    moveBee();
    expectVelocity(velocity(), PxVec3(0.0f, 0.0f, -8.0f));
}

// After the reset both flags are true. Repeats and releases leave them alone, and each press flips
// one.
TEST_F(Input, OnlyAPressOfLOrUToggles)
{
    keyCallback(nullptr, GLFW_KEY_L, 0, GLFW_REPEAT, 0);
    keyCallback(nullptr, GLFW_KEY_U, 0, GLFW_REPEAT, 0);
    keyCallback(nullptr, GLFW_KEY_L, 0, GLFW_RELEASE, 0);
    keyCallback(nullptr, GLFW_KEY_U, 0, GLFW_RELEASE, 0);
    EXPECT_TRUE(useLod);
    EXPECT_TRUE(showHud);
    press(GLFW_KEY_L);
    press(GLFW_KEY_U);
    EXPECT_FALSE(useLod);
    EXPECT_FALSE(showHud);
    press(GLFW_KEY_L);
    EXPECT_TRUE(useLod);
}

TEST_F(Input, PollinateKeyIsE)
{
    // E reports up after the reset, and down once its press is recorded in keys.
    EXPECT_FALSE(isPollinateKeyDown());
    press(GLFW_KEY_E);
    EXPECT_TRUE(isPollinateKeyDown());
}

// One row: the keys pressed in order, the speedFactor to set, and the velocity moveBee should
// produce.
struct Move {
    std::string name;
    std::vector<int> held;
    float speedFactor;
    PxVec3 velocity;  // with the camera looking along +x, its right vector +z
};

void PrintTo(const Move& m, std::ostream* os)
{
    *os << m.name;
}

class MoveTable : public Input, public testing::WithParamInterface<Move> {};

// Where key combinations conflict, the later test wins. S then D gives D's (0, 0, 8), and W, A, S
// gives S's (-8, 0, 0).
TEST_P(MoveTable, LaterKeyTestsReplaceEarlierOnes)
{
    const Move& m = GetParam();
    // Yaw 90 puts the eye on the -x side of the bee.
    orbit(90.0f, 15.0f);
    for (int key : m.held)
        press(key);
    // Set after the presses and before moveBee. A boost of 1.8 turns W's 8 into 14.4 and Space's 5
    // into 9.
    speedFactor = m.speedFactor;
    moveBee();
    expectVelocity(velocity(), m.velocity);
}

// A diagonal is not normalised: both axes keep the full 8, so the horizontal speed rises to about
// 11.31.
const float diagonal = 8.0f;  // each axis of a diagonal move at 8 x sqrt 2

// Space and Shift replace only y, with +5 and -5, and keep x 1 and z 3. With both held, Shift's -5
// wins. With no key held, all of someVelocity is kept.
INSTANTIATE_TEST_SUITE_P(
    Keys, MoveTable,
    testing::Values(Move{"W", {GLFW_KEY_W}, 1.0f, PxVec3(8.0f, 0.0f, 0.0f)},
                    Move{"A", {GLFW_KEY_A}, 1.0f, PxVec3(0.0f, 0.0f, -8.0f)},
                    Move{"WA", {GLFW_KEY_W, GLFW_KEY_A}, 1.0f, PxVec3(diagonal, 0.0f, -diagonal)},
                    Move{"S", {GLFW_KEY_S}, 1.0f, PxVec3(-8.0f, 0.0f, 0.0f)},
                    Move{"D", {GLFW_KEY_D}, 1.0f, PxVec3(0.0f, 0.0f, 8.0f)},
                    Move{"WD", {GLFW_KEY_W, GLFW_KEY_D}, 1.0f, PxVec3(diagonal, 0.0f, diagonal)},
                    Move{"SDTakesD", {GLFW_KEY_S, GLFW_KEY_D}, 1.0f, PxVec3(0.0f, 0.0f, 8.0f)},
                    Move{"WASTakesS", {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S}, 1.0f, PxVec3(-8.0f, 0.0f, 0.0f)},
                    Move{"WADTakesWD", {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_D}, 1.0f, PxVec3(diagonal, 0.0f, diagonal)},
                    Move{"SpaceKeepsTheHorizontalVelocity", {GLFW_KEY_SPACE}, 1.0f, PxVec3(1.0f, 5.0f, 3.0f)},
                    Move{"ShiftKeepsTheHorizontalVelocity", {GLFW_KEY_LEFT_SHIFT}, 1.0f, PxVec3(1.0f, -5.0f, 3.0f)},
                    Move{"SpaceAndShiftSink", {GLFW_KEY_SPACE, GLFW_KEY_LEFT_SHIFT}, 1.0f, PxVec3(1.0f, -5.0f, 3.0f)},
                    Move{"WAndSpaceClimbForward", {GLFW_KEY_W, GLFW_KEY_SPACE}, 1.0f, PxVec3(8.0f, 5.0f, 0.0f)},
                    Move{"NoKeyKeepsTheVelocity", {}, 1.0f, someVelocity},
                    Move{"BoostedW", {GLFW_KEY_W}, 1.8f, PxVec3(14.4f, 0.0f, 0.0f)},
                    Move{"BoostedSpace", {GLFW_KEY_SPACE}, 1.8f, PxVec3(1.0f, 9.0f, 3.0f)}),
    [](const testing::TestParamInfo<Move>& info) { return info.param.name; });

TEST_F(Input, DiagonalSpeedIsEightTimesSqrtTwo)
{
    // A yaw of 33 degrees, off the axes, so both horizontal components are nonzero. Their length
    // must still be 8 x 1.414 ≈ 11.314.
    orbit(33.0f, 15.0f);
    press(GLFW_KEY_W);
    press(GLFW_KEY_A);
    moveBee();
    EXPECT_NEAR(velocity().magnitude(), 8.0f * std::sqrt(2.0f), 1e-4f);
}

TEST_F(Input, MoveBeeReturnsThePoseReadBeforeTheRotationIsSet)
{
    orbit(90.0f, 15.0f);
    // No key is held, so only the rotation changes. The returned value and the actor's position
    // must both still equal beeStart.
    const glm::vec3 returned = moveBee();
    EXPECT_EQ(returned, beeStart);
    const physx::PxTransform pose = bee->getActor()->getGlobalPose();
    EXPECT_NEAR(pose.p.x, beeStart.x, 1e-5f);
    EXPECT_NEAR(pose.p.y, beeStart.y, 1e-5f);
    EXPECT_NEAR(pose.p.z, beeStart.z, 1e-5f);
    // The heading is minus the yaw: a turn by -90 degrees about y.
    const physx::PxQuat expected(-glm::half_pi<float>(), PxVec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(pose.q.x, expected.x, 1e-5f);
    EXPECT_NEAR(pose.q.y, expected.y, 1e-5f);
    EXPECT_NEAR(pose.q.z, expected.z, 1e-5f);
    EXPECT_NEAR(pose.q.w, expected.w, 1e-5f);
}

struct CameraCase {
    std::string name;
    float zoom;
    glm::vec3 target;
    bool viewMatrixBuilt;
};

void PrintTo(const CameraCase& c, std::ostream* os)
{
    *os << c.name;
}

class CameraWithoutDirection : public Input, public testing::WithParamInterface<CameraCase> {};

// Each case makes the eye meet the target or lie straight above it, or skips the view matrix.
// Moving must still give finite values and the full horizontal speed.
TEST_P(CameraWithoutDirection, PutsNoNaNIntoTheBee)
{
    const CameraCase& c = GetParam();
    gameCamera.yaw = 90.0f;
    gameCamera.update(0.0, 0.0, c.zoom, false, c.target);
    if (c.viewMatrixBuilt)
        gameCamera.getViewMatrix();
    // S with Space still has a horizontal speed of 8, because Space changes only y.
    const struct {
        std::vector<int> held;
        float horizontalSpeed;
    } moves[] = {
        {{GLFW_KEY_W, GLFW_KEY_D}, 8.0f * std::sqrt(2.0f)},
        {{GLFW_KEY_A}, 8.0f},
        {{GLFW_KEY_S, GLFW_KEY_SPACE}, 8.0f},
    };
    for (const auto& move : moves) {
        // press only ever sets keys, so without this the keys of the previous move would stay
        // held.
        std::fill(std::begin(keys), std::end(keys), false);
        for (int key : move.held)
            press(key);
        moveBee();
        const PxVec3 v = velocity();
        ASSERT_TRUE(isFinite(v)) << v.x << " " << v.y << " " << v.z;
        // hypot of x and z leaves out the y that Space sets.
        EXPECT_NEAR(std::hypot(v.x, v.z), move.horizontalSpeed, 1e-3f);
        const physx::PxTransform pose = bee->getActor()->getGlobalPose();
        ASSERT_TRUE(isFinite(pose.p));
        ASSERT_TRUE(std::isfinite(pose.q.x) && std::isfinite(pose.q.y) && std::isfinite(pose.q.z) &&
                    std::isfinite(pose.q.w));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, CameraWithoutDirection,
    testing::Values(CameraCase{"ZoomZero", 0.0f, beeStart, true},
                    CameraCase{"ZoomBelowZero", -0.5f, beeStart, true},
                    CameraCase{"ZoomFarBelowZero", -15.0f, beeStart, true},
                    CameraCase{"ZoomTiny", 1e-30f, glm::vec3(1000.0f, 10.0f, 1000.0f), true},
                    CameraCase{"EyeClampedStraightAboveTheTarget", 0.0f, glm::vec3(15.0f, -5.0f, 0.0f), true},
                    CameraCase{"BeforeTheFirstViewMatrix", 15.0f, beeStart, false}),
    [](const testing::TestParamInfo<CameraCase>& info) { return info.param.name; });

// Each step of y = 1 takes 0.5 off zoom and the x offset is ignored: from 15, two steps give 14
// and 28 more give 0. Then y = -2 adds 1.
TEST_F(Input, EachScrollStepForwardBringsTheCameraHalfAUnitCloser)
{
    scrollCallback(nullptr, 0.0, 1.0);
    scrollCallback(nullptr, 3.0, 1.0);
    EXPECT_FLOAT_EQ(zoom, 14.0f);
    for (int i = 0; i < 28; ++i)
        scrollCallback(nullptr, 0.0, 1.0);
    EXPECT_FLOAT_EQ(zoom, 0.0f);
    scrollCallback(nullptr, 0.0, -2.0);
    EXPECT_FLOAT_EQ(zoom, 1.0f);
}

TEST_F(Input, OnlyTheLeftButtonDragsTheCamera)
{
    // Right-button presses and releases never touch leftMouseDown, whichever state it is in.
    mouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
    EXPECT_FALSE(leftMouseDown);
    mouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_TRUE(leftMouseDown);
    mouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, 0);
    EXPECT_TRUE(leftMouseDown);
    mouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    EXPECT_FALSE(leftMouseDown);
}

} // namespace
