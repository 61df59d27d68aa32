/*
 * Tests the orbit camera: its defaults, its perspective and look-at view, the right vector it
 * stores, and how update turns cursor drags into yaw and pitch around a target. Each parameterized
 * case plays a list of update calls on a camera built with eye (0,0,7), then compares the angles,
 * eye, target and last cursor with the expected values. The cases fix the drag rate at 0.5 degree
 * per pixel, with pitch clamped to ±89 and yaw left unbounded. The other tests check that the
 * stored right vector is copied with the camera and that a zero distance keeps the orientation
 * given by the angles.
 */
#include "app/camera/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Absolute tolerance for every float comparison in these tests.
constexpr float tolerance = 1e-5f;

void expectNear(glm::vec3 actual, glm::vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectNear(const glm::mat4& actual, const glm::mat4& expected)
{
    // Compares the matrices element by element, reporting the column and row of any mismatch.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], tolerance) << "column " << c << ", row " << r;
}

// Used to check that degenerate distances such as 0 or 1e-30 still give a view without NaN or
// infinity.
bool allFinite(const glm::mat4& m)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r]))
                return false;
    return true;
}

float sinDeg(float degrees)
{
    return std::sin(glm::radians(degrees));
}

float cosDeg(float degrees)
{
    return std::cos(glm::radians(degrees));
}

// The arguments of one update call: the cursor, the orbit distance, whether the cursor drags, and
// the target.
struct Step {
    double x;
    double y;
    float distance;
    bool dragging;
    glm::vec3 target;
};

// The yaw, pitch and eye expected after all steps have run.
struct UpdateCase {
    const char* name;
    std::vector<Step> steps;
    float yaw;
    float pitch;
    glm::vec3 eye;
};

// Lets gtest print a case by its name.
void PrintTo(const UpdateCase& c, std::ostream* out)
{
    *out << c.name;
}

// A target high enough that the eye stays above y = 0 at every pitch used here.
// FirstUpdateBelowGround shows that an eye below 0 is raised to 0 while the target is kept.
const glm::vec3 high(1.0f, 20.0f, 3.0f);

class CameraUpdate : public testing::TestWithParam<UpdateCase> {};

TEST_P(CameraUpdate, MovesTheOrbit)
{
    const UpdateCase& c = GetParam();
    // Yaw and pitch start at 0, as ConfiguredHasThePerspectiveAndTheGivenEye checks.
    Camera camera(45.0f, 1.0f, 0.1f, 100.0f, glm::vec3(0, 0, 7), glm::vec3(0, 1, 0));
    for (const Step& s : c.steps)
        camera.update(s.x, s.y, s.distance, s.dragging, s.target);

    EXPECT_EQ(camera.yaw, c.yaw);
    EXPECT_EQ(camera.pitch, c.pitch);
    expectNear(camera.getPosition(), c.eye);
    EXPECT_EQ(camera.target, c.steps.back().target);
    // The last cursor is kept even on steps without a drag, so a later drag starts from it.
    EXPECT_EQ(camera.lastX, static_cast<float>(c.steps.back().x));
    EXPECT_EQ(camera.lastY, static_cast<float>(c.steps.back().y));
    EXPECT_TRUE(allFinite(camera.getViewMatrix()));
    EXPECT_NEAR(glm::length(camera.getDirection()), 1.0f, tolerance);
}

// A drag 20 pixels to the right gives yaw 10, and the eye high + 5·(−sin 10°, 0, cos 10°). In
// PitchStopsAt89, 500 pixels would give 250 degrees but are clamped to 89. In
// ZeroDistanceAfterDrag, 30 pixels right and 20 down give yaw 15 and pitch −10.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraUpdate,
    testing::Values(
        UpdateCase{"FirstUpdate", {{0, 0, 5, false, {1, 2, 3}}}, 0, 0, {1, 2, 8}},
        UpdateCase{"FirstUpdateBelowGround", {{0, 0, 5, false, {1, -2, 3}}}, 0, 0, {1, 0, 8}},
        UpdateCase{"DragRightTurnsYaw",
                   {{100, 100, 5, false, high}, {120, 100, 5, true, high}},
                   10,
                   0,
                   high + glm::vec3(-sinDeg(10) * 5, 0, cosDeg(10) * 5)},
        UpdateCase{"DragUpLowersTheEye",
                   {{100, 100, 5, false, high}, {100, 80, 5, true, high}},
                   0,
                   10,
                   high + glm::vec3(0, -sinDeg(10) * 5, cosDeg(10) * 5)},
        UpdateCase{"PitchStopsAt89", {{0, 500, 5, false, high}, {0, 0, 5, true, high}}, 0, 89,
                   high + glm::vec3(0, -sinDeg(89) * 5, cosDeg(89) * 5)},
        UpdateCase{"PitchStopsAtMinus89", {{0, 0, 5, false, high}, {0, 500, 5, true, high}}, 0, -89,
                   high + glm::vec3(0, sinDeg(89) * 5, cosDeg(89) * 5)},
        UpdateCase{"YawUnbounded", {{0, 0, 5, false, high}, {1000, 0, 5, true, high}, {2000, 0, 5, true, high}}, 1000, 0,
                   high + glm::vec3(-sinDeg(1000) * 5, 0, cosDeg(1000) * 5)},
        UpdateCase{"WithoutDragAnglesStayCursorTracked",
                   {{0, 0, 5, false, high}, {40, 0, 5, true, high}, {300, 400, 5, false, high}},
                   20,
                   0,
                   high + glm::vec3(-sinDeg(20) * 5, 0, cosDeg(20) * 5)},
        UpdateCase{"DragStartsFromPreviousCursor",
                   {{10, 10, 5, false, high}, {50, 10, 5, false, high}, {60, 10, 5, true, high}},
                   5,
                   0,
                   high + glm::vec3(-sinDeg(5) * 5, 0, cosDeg(5) * 5)},
        UpdateCase{"GroundTargetPositivePitch",
                   {{0, 60, 4, false, {0, 0, 0}}, {0, 0, 4, true, {0, 0, 0}}},
                   0,
                   30,
                   {0, 0, cosDeg(30) * 4}},
        // The zoom has no bound: at 0 the eye is on the target, below 0 behind it.
        UpdateCase{"ZeroDistance", {{0, 0, 0, false, high}}, 0, 0, high},
        UpdateCase{"NegativeDistance", {{0, 0, -5, false, high}}, 0, 0, high - glm::vec3(0, 0, 5)},
        UpdateCase{"ZeroDistanceAfterDrag", {{0, 0, 0, false, high}, {30, 20, 0, true, high}}, 15, -10, high},
        UpdateCase{"UnderflowingDistance", {{0, 0, 1e-30f, false, high}}, 0, 0, high}),
    [](const testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

TEST(Camera, DefaultIsIdentityAtTheOrigin)
{
    Camera camera;
    // A default camera has an identity projection and a zero right vector.
    EXPECT_EQ(camera.getProjectionMatrix(), glm::mat4(1.0f));
    EXPECT_EQ(camera.getPosition(), glm::vec3(0));
    EXPECT_EQ(camera.target, glm::vec3(0));
    EXPECT_EQ(camera.getRight(), glm::vec3(0));
    EXPECT_EQ(camera.lastX, 0.0f);
    EXPECT_EQ(camera.lastY, 0.0f);
    EXPECT_EQ(camera.yaw, 0.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
}

TEST(Camera, ConfiguredHasThePerspectiveAndTheGivenEye)
{
    Camera camera(60.0f, 4.0f / 3.0f, 0.1f, 1000.0f, glm::vec3(0, 0, 7), glm::vec3(0, 1, 0));
    expectNear(camera.getProjectionMatrix(), glm::perspective(glm::radians(60.0f), 4.0f / 3.0f, 0.1f, 1000.0f));
    EXPECT_EQ(camera.getPosition(), glm::vec3(0, 0, 7));
    EXPECT_EQ(camera.target, glm::vec3(0, 1, 0));
    EXPECT_EQ(camera.yaw, 0.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
}

TEST(Camera, ViewIsARightHandedLookAtAndStoresTheRightVector)
{
    Camera camera(45.0f, 1.0f, 0.1f, 100.0f, glm::vec3(3, 4, 7), glm::vec3(0, 1, 0));
    // The right vector stays zero until a view is built. It then equals the first row of the
    // view's rotation.
    EXPECT_EQ(camera.getRight(), glm::vec3(0));
    const glm::mat4 expected = glm::lookAtRH(glm::vec3(3, 4, 7), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
    expectNear(camera.getViewMatrix(), expected);
    expectNear(camera.getRight(), glm::vec3(expected[0][0], expected[1][0], expected[2][0]));
}

TEST(Camera, CopyCarriesTheRightVectorOfItsSource)
{
    Camera source(45.0f, 1.0f, 0.1f, 100.0f, glm::vec3(0, 0, 7), glm::vec3(0, 1, 0));
    source.getViewMatrix();
    expectNear(source.getRight(), glm::vec3(1, 0, 0));

    // The copy starts with the stored right vector, and later views of either camera leave the
    // other's unchanged. Yaw 90 turns the copy's right vector to (0,0,1).
    Camera copy = source;
    EXPECT_EQ(copy.getRight(), source.getRight());
    copy.yaw = 90.0f;
    copy.update(0, 0, 5, false, glm::vec3(0, 1, 0));
    copy.getViewMatrix();
    expectNear(copy.getRight(), glm::vec3(0, 0, 1));
    expectNear(source.getRight(), glm::vec3(1, 0, 0));
}

TEST(Camera, DirectionPointsFromTheTargetToTheEye)
{
    Camera camera(45.0f, 1.0f, 0.1f, 100.0f, glm::vec3(0, 0, 7), glm::vec3(0, 1, 0));
    // The direction is the normalized eye minus target, here (0,0,7) − (0,1,0) = (0,−1,7).
    expectNear(camera.getDirection(), glm::normalize(glm::vec3(0, -1, 7)));
}

TEST(Camera, EyeOnTheTargetKeepsTheOrientationOfItsAngles)
{
    Camera atTarget(45.0f, 1.0f, 0.1f, 100.0f, glm::vec3(0, 0, 7), glm::vec3(0, 1, 0));
    Camera away = atTarget;
    // At distance 0 the eye equals the target, yet the direction and the view rotation match those
    // at distance 3, so they come from the angles, not from the two positions.
    atTarget.update(0, 0, 0, false, high);
    away.update(0, 0, 3, false, high);
    atTarget.update(70, -16, 0, true, high);
    away.update(70, -16, 3, true, high);

    expectNear(atTarget.getDirection(), away.getDirection());
    const glm::mat3 orientation(atTarget.getViewMatrix());
    const glm::mat3 expected(away.getViewMatrix());
    for (int c = 0; c < 3; ++c)
        expectNear(orientation[c], expected[c]);
    expectNear(atTarget.getRight(), away.getRight());
}

} // namespace
