#include "Rules.h"

#include "physics/StaticEntityShapes.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Every contact report of a frame's physics steps reaches the rules, in the
// order the layer delivered them: reports of several actor pairs in one step,
// and frames that hold several steps, as on a machine that draws fewer than 60
// frames a second, where a frame of k steps ends as k frames of one step would.

namespace {

// The top of an upright flower head, above the flower's foot.
constexpr float headTop = float(staticShapes::flowerHead.position.y + staticShapes::flowerHead.halfHeight() +
                                staticShapes::flowerHead.radius());

// The rules with the layer's reports kept on their way to the game's callback,
// and half a step in the accumulator, so that every later frame of k steps'
// length runs exactly k.
class RecordedRules : public Rules {
protected:
    void SetUp() override
    {
        Rules::SetUp();
        recorder.next = &testWorld().callback;
        testWorld().getScene()->setSimulationEventCallback(&recorder);
        frame(0.5 / 60.0);
    }
    void TearDown() override { testWorld().getScene()->setSimulationEventCallback(&testWorld().callback); }

    void frameOfSteps(int steps)
    {
        frame(steps / 60.0);
        ASSERT_NEAR(body->physicsAccumulator, 0.5f * FrameBody::physicsStep, 0.25f * FrameBody::physicsStep);
    }

    // The touch events of the reports that came since the last call: one line
    // per report, the actors' names, then each pair's event and shape indices.
    std::string newReports()
    {
        std::vector<RecordedReport> reports(recorder.reports.begin() + std::ptrdiff_t(described), recorder.reports.end());
        described = recorder.reports.size();
        for (RecordedReport& report : reports)
            report.step = 0;
        return describe(reports);
    }

    ForwardingRecorder recorder;
    std::size_t described = 0;
};

// The bee teleported against the flower's head, then away from the garden
// hose beside it, then away from the head: the head's touch is found in the
// step in which the hose's post is, which the layer reports after it, since
// the hose was made later.
TEST_F(RecordedRules, AHeadTouchedInTheStepOfALaterObjectsTouchTogglesThePrompt)
{
    // The bee above the head, lying along z: its underside 0.5 above the
    // head's top, beyond the plate's reach; the hose's first post 0.5 to its side.
    const glm::vec3 beeAt(0.0f, headTop + 1.5f, 0.0f);
    const staticShapes::Shape& post = staticShapes::hosePosts[0];
    const glm::vec3 postAt(1.5f + float(post.size.x), beeAt.y, 0.0f);
    place(StaticEntityType::GardenHose,
          postAt - glm::vec3(float(post.position.x), float(post.position.y), float(post.position.z)));

    putBee(beeAt);
    ASSERT_NO_FATAL_FAILURE(frameOfSteps(1));
    ASSERT_EQ(newReports(), "0: Player flower found 0 2\n0: Player garden hose found 0 0\n");
    EXPECT_TRUE(body->nearFlower);

    putBee(beeAt - glm::vec3(1.5f, 0.0f, 0.0f));
    ASSERT_NO_FATAL_FAILURE(frameOfSteps(1));
    ASSERT_EQ(newReports(), "0: Player garden hose lost 0 0\n");
    EXPECT_TRUE(body->nearFlower);

    putBee(beeAt + glm::vec3(0.0f, 0.0f, 20.0f));
    ASSERT_NO_FATAL_FAILURE(frameOfSteps(1));
    ASSERT_EQ(newReports(), "0: Player flower lost 0 2\n");
    EXPECT_FALSE(body->nearFlower);
    EXPECT_FALSE(host.shows("Press E to pollinate"));
}

// The bee teleported between the power-up and a flower's head, the flower
// made after the power-up: the power-up's report comes first in the step, and
// the flower's after it no longer hides the pick-up.
TEST_F(RecordedRules, APowerUpTouchedBeforeAFlowersReportIsPickedUp)
{
    const glm::vec3 flowerAt(0.0f, 0.0f, -60.0f);
    const std::shared_ptr<PhysxStaticEntity> later = place(StaticEntityType::Flower, flowerAt, true);
    const glm::vec3 beeAt = flowerAt + glm::vec3(0.0f, headTop + 1.5f, 0.0f);
    // 0.4 beyond the bee's far end along z (its half length 3).
    const float reach = 3.0f + float(staticShapes::powerUp.radius()) + 0.4f;
    powerUp->setGlobalPose(glm::translate(glm::mat4(1.0f), origin + beeAt - glm::vec3(0.0f, 0.0f, reach)));

    putBee(beeAt);
    ASSERT_NO_FATAL_FAILURE(frameOfSteps(2));
    ASSERT_EQ(newReports(), "0: Player powerUp found 0 0\n0: Player flower found 0 2\n");
    EXPECT_GT(body->boostTimer, 19.0f);
    EXPECT_EQ(speedFactor, 1.8f);
    EXPECT_TRUE(host.shows("boosted: 19"));
    EXPECT_EQ(positionOf(powerUp->getActor()), glm::vec3(0.0f, -10.0f, 0.0f));
    EXPECT_EQ(body->latestCollision, later);
    EXPECT_TRUE(body->nearFlower);
    EXPECT_TRUE(host.shows("Press E to pollinate"));
}

struct StepsPerFrame {
    std::string name;
    int steps;
    bool boosted;
};

void PrintTo(const StepsPerFrame& s, std::ostream* os)
{
    *os << s.name;
}

class ManyStepFrames : public RecordedRules, public testing::WithParamInterface<StepsPerFrame> {
protected:
    // Frames until at least `steps` steps have run; expects the prompt, after
    // every frame, exactly while the layer has the flower's head touched.
    void flyFrames(int steps)
    {
        physx::PxShape* const head = shapeAt(flower->getActor(), 2);
        for (int done = 0; done < steps; done += GetParam().steps) {
            ASSERT_NO_FATAL_FAILURE(frameOfSteps(GetParam().steps));
            // The layer makes one report per actor pair and step: a later
            // report of the flower in the same frame came in a later step.
            bool headFound = false;
            bool otherAfterHead = false;
            for (; seen < recorder.reports.size(); ++seen) {
                const RecordedReport& report = recorder.reports[seen];
                if (report.actors[1] != flower->getActor())
                    continue;
                const bool headFoundBefore = headFound;
                for (const RecordedPair& pair : report.pairs) {
                    if (pair.shapes[1] == head) {
                        headMet = true;
                        headTouched = pair.found;
                        headFound |= pair.found;
                    } else {
                        otherAfterHead |= headFoundBefore;
                    }
                }
            }
            splitFrames += otherAfterHead;
            if (host.shows("Press E to pollinate") != headTouched) {
                promptWrong = true;
                return;
            }
        }
    }

    std::size_t seen = 0;
    bool headTouched = false;
    // The flight has had a report of the head.
    bool headMet = false;
    bool promptWrong = false;
    // Frames whose steps held the head's found report and, in a later step,
    // the stem's or the plate's.
    int splitFrames = 0;
};

// Level flights across the flower's height, D from 8 away into its head, then
// A back out of reach: each flight starts with the bee touching nothing, and
// the prompt must follow the head's touch in every frame.
TEST_P(ManyStepFrames, ShowThePromptExactlyWhileTheHeadIsTouched)
{
    const StepsPerFrame& s = GetParam();
    // Long enough to reach the flower's middle, then to fly back out of reach.
    const int legSteps = s.boosted ? 40 : 70;
    std::vector<float> wrong;
    int touching = 0;
    for (int flight = 0; flight <= 240; ++flight) {
        const float height = 1.0f + 0.05f * float(flight);
        headTouched = false;
        headMet = false;
        promptWrong = false;
        body->nearFlower = false;
        body->latestCollision.reset();
        if (s.boosted)
            body->boostTimer = 20.0f;
        putBee(glm::vec3(-8.0f, height, 0.0f));
        key(GLFW_KEY_D, GLFW_PRESS);
        flyFrames(legSteps);
        key(GLFW_KEY_D, GLFW_RELEASE);
        key(GLFW_KEY_A, GLFW_PRESS);
        if (!promptWrong)
            flyFrames(legSteps + 20);
        key(GLFW_KEY_A, GLFW_RELEASE);
        if (!promptWrong && headTouched)
            FAIL() << "the bee did not get away from the head at height " << height;
        touching += headMet;
        if (promptWrong)
            wrong.push_back(height);
    }
    std::ostringstream heights;
    for (const float h : wrong)
        heights << " " << h;
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << touching
                               << " flights that touch the head show the wrong prompt, at heights" << heights.str();
    // The flights met what several steps make of a frame.
    if (s.steps > 1) {
        EXPECT_GT(splitFrames, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ManyStepFrames,
                         testing::Values(StepsPerFrame{"OneStep", 1, false}, StepsPerFrame{"OneStepBoosted", 1, true},
                                         StepsPerFrame{"TwoSteps", 2, false}, StepsPerFrame{"TwoStepsBoosted", 2, true},
                                         StepsPerFrame{"ThreeSteps", 3, false},
                                         StepsPerFrame{"ThreeStepsBoosted", 3, true},
                                         StepsPerFrame{"FourSteps", 4, false},
                                         StepsPerFrame{"FourStepsBoosted", 4, true}),
                         [](const testing::TestParamInfo<StepsPerFrame>& info) { return info.param.name; });

} // namespace
