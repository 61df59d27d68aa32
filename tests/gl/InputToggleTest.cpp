/*
 * Drives the key callback with simulated GLFW key events and checks both the switch variables it
 * changes and the GL state that goes with them. The fixture resets process-wide state, puts GL in
 * fill mode with culling on to match the starting switches, and restores fill mode and the close
 * flag afterwards. A table of keys checks that a repeat event changes nothing.
 */
#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"
#include "tests/support/ProcessWideState.h"

#include "app/Input.h"

#include "physics/Octtree.h"

#include <ostream>
#include <string>

namespace {

// The switches as the game starts, with GL's state to match.
class Toggles : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        resetProcessWideState();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_CULL_FACE);
        glfwSetWindowShouldClose(window(), GLFW_FALSE);
    }

    void TearDown() override
    {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glfwSetWindowShouldClose(window(), GLFW_FALSE);
        GlTest::TearDown();
    }

    // Scancode and modifiers are always zero, so the tests vary only the key code and the action.
    void key(int code, int action) { keyCallback(window(), code, 0, action, 0); }
};

TEST_F(Toggles, F1SwitchesEveryLaterDrawBetweenLinesAndFill)
{
    key(GLFW_KEY_F1, GLFW_PRESS);
    EXPECT_TRUE(wireframe);
    EXPECT_EQ(polygonMode(), GL_LINE);
    // A release leaves the mode as it is; only the second press switches it back.
    key(GLFW_KEY_F1, GLFW_RELEASE);
    EXPECT_EQ(polygonMode(), GL_LINE);
    key(GLFW_KEY_F1, GLFW_PRESS);
    EXPECT_FALSE(wireframe);
    EXPECT_EQ(polygonMode(), GL_FILL);
}

TEST_F(Toggles, F2SwitchesFaceCulling)
{
    key(GLFW_KEY_F2, GLFW_PRESS);
    EXPECT_FALSE(backFaceCulling);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    key(GLFW_KEY_F2, GLFW_PRESS);
    EXPECT_TRUE(backFaceCulling);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(Toggles, EscapeAsksTheWindowToClose)
{
    // Neither a repeat nor a release may close the window; only a press does.
    key(GLFW_KEY_ESCAPE, GLFW_REPEAT);
    key(GLFW_KEY_ESCAPE, GLFW_RELEASE);
    EXPECT_FALSE(glfwWindowShouldClose(window()));
    key(GLFW_KEY_ESCAPE, GLFW_PRESS);
    EXPECT_TRUE(glfwWindowShouldClose(window()));
}

struct Repeat {
    std::string name;
    int key;
};

void PrintTo(const Repeat& r, std::ostream* os)
{
    *os << r.name;
}

class RepeatTable : public Toggles, public testing::WithParamInterface<Repeat> {};

TEST_P(RepeatTable, TogglesNothing)
{
    // A held key's repeat event must leave every switch and the GL state at their starting values.
    key(GetParam().key, GLFW_REPEAT);
    EXPECT_TRUE(useLod);
    EXPECT_TRUE(showHud);
    EXPECT_FALSE(wireframe);
    EXPECT_TRUE(backFaceCulling);
    EXPECT_EQ(polygonMode(), GL_FILL);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

INSTANTIATE_TEST_SUITE_P(Keys, RepeatTable,
                         testing::Values(Repeat{"L", GLFW_KEY_L}, Repeat{"U", GLFW_KEY_U}, Repeat{"F1", GLFW_KEY_F1},
                                         Repeat{"F2", GLFW_KEY_F2}),
                         [](const testing::TestParamInfo<Repeat>& info) { return info.param.name; });

} // namespace
