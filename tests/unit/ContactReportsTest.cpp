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

// The objects a planted report may name: the garden's flower by its head, the
// stump, the tree by its tall box (its shape 2, which toggles nearFlower too),
// the power-up, and a second flower by its stem or its head.
enum class Touched { Head, Stump, Tree, PowerUp, SecondStem, SecondHead };

struct ReportOrder {
    std::string name;
    std::vector<Touched> reports;
    // With E held, as that many frames of one report each give it.
    int score;
};

void PrintTo(const ReportOrder& order, std::ostream* os)
{
    *os << order.name;
}

// What a frame's reports leave of the rules.
struct Outcome {
    int score;
    bool flowerPollinated;
    bool secondPollinated;
    bool nearFlower;
    bool prompt;

    bool operator==(const Outcome& other) const
    {
        return score == other.score && flowerPollinated == other.flowerPollinated &&
               secondPollinated == other.secondPollinated && nearFlower == other.nearFlower && prompt == other.prompt;
    }
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "score " << o.score << ", flower " << (o.flowerPollinated ? "" : "not ") << "pollinated, second flower "
        << (o.secondPollinated ? "" : "not ") << "pollinated, nearFlower " << (o.nearFlower ? "on" : "off")
        << ", prompt " << (o.prompt ? "shown" : "not shown");
}

class ReportsOfOneFrame : public Rules, public testing::WithParamInterface<ReportOrder> {
protected:
    void SetUp() override
    {
        Rules::SetUp();
        second = place(StaticEntityType::Flower, glm::vec3(0.0f, 0.0f, 50.0f), true);
        key(GLFW_KEY_E, GLFW_PRESS);
    }

    void plant(Touched touched)
    {
        switch (touched) {
        case Touched::Head:
            return report(*flower, 2);
        case Touched::Stump:
            return report(*stump, 0);
        case Touched::Tree:
            return report(*tree, 2);
        case Touched::PowerUp:
            return report(*powerUp, 0);
        case Touched::SecondStem:
            return report(*second, 0);
        case Touched::SecondHead:
            return report(*second, 2);
        }
    }

    Outcome outcome() const
    {
        return {body->score, !flower->pollinable, !second->pollinable, body->nearFlower,
                host.shows("Press E to pollinate")};
    }

    // The round begun again on the same garden, every flower pollinable.
    void restart()
    {
        flower->pollinable = true;
        second->pollinable = true;
        startBody(roundTime, float(host.clock));
    }

    std::shared_ptr<PhysxStaticEntity> second;
};

// With E held, the reports planted one a frame, then all in one frame without
// a step: the frame of several reports ends as the frames of one each.
TEST_P(ReportsOfOneFrame, EndAsAFrameOfEachReportWould)
{
    for (const Touched touched : GetParam().reports) {
        plant(touched);
        frame(0.0);
    }
    const Outcome apart = outcome();
    EXPECT_EQ(apart.score, GetParam().score);

    restart();
    for (const Touched touched : GetParam().reports)
        plant(touched);
    frame(0.0);
    EXPECT_EQ(outcome(), apart);
}

using T = Touched;
INSTANTIATE_TEST_SUITE_P(
    Orders, ReportsOfOneFrame,
    testing::Values(ReportOrder{"HeadThenStump", {T::Head, T::Stump}, 1},
                    ReportOrder{"HeadThenTree", {T::Head, T::Tree}, 1},
                    ReportOrder{"HeadThenPowerUp", {T::Head, T::PowerUp}, 1},
                    // nearFlower is still on when the second flower is met by its stem.
                    ReportOrder{"HeadThenSecondStem", {T::Head, T::SecondStem}, 2},
                    ReportOrder{"HeadThenSecondHead", {T::Head, T::SecondHead}, 1},
                    ReportOrder{"HeadThenItsLoss", {T::Head, T::Head}, 1},
                    ReportOrder{"StumpThenHead", {T::Stump, T::Head}, 1},
                    ReportOrder{"HeadThenStumpThenItsLoss", {T::Head, T::Stump, T::Head}, 1},
                    ReportOrder{"HeadThenItsLossThenSecondHead", {T::Head, T::Head, T::SecondHead}, 2},
                    ReportOrder{"HeadThenSecondStemThenStump", {T::Head, T::SecondStem, T::Stump}, 2},
                    ReportOrder{"SecondHeadThenHeadThenTree", {T::SecondHead, T::Head, T::Tree}, 1}),
    [](const testing::TestParamInfo<ReportOrder>& info) { return info.param.name; });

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
    // Frames until at least `steps` steps have run; unless E is held, expects
    // the prompt, after every frame, exactly while the layer has the flower's
    // head touched.
    void flyFrames(int steps)
    {
        physx::PxShape* const head = shapeAt(flower->getActor(), 2);
        for (int done = 0; done < steps; done += GetParam().steps) {
            ASSERT_NO_FATAL_FAILURE(frameOfSteps(GetParam().steps));
            // The layer makes one report per actor pair and step: a later
            // report of the flower in the same frame came in a later step; one
            // of an object made after it, in the same step or a later one.
            bool headFound = false;
            bool laterAfterHead = false;
            for (; seen < recorder.reports.size(); ++seen) {
                const RecordedReport& report = recorder.reports[seen];
                if (report.actors[1] != flower->getActor() && report.actors[1] != later)
                    continue;
                const bool headFoundBefore = headFound;
                for (const RecordedPair& pair : report.pairs) {
                    if (pair.shapes[1] == head) {
                        headMet = true;
                        headTouched = pair.found;
                        headFound |= pair.found;
                    } else if (report.actors[1] == later) {
                        laterAfterHead |= headFoundBefore;
                    }
                }
            }
            splitFrames += laterAfterHead;
            if (!isPollinateKeyDown() && host.shows("Press E to pollinate") != headTouched) {
                promptWrong = true;
                return;
            }
        }
    }

    // One level flight at `height`: D from 8 away towards the flower, then A
    // back out of reach, the bee touching nothing at its start.
    void fly(float height)
    {
        // Long enough to reach the flower's middle, then to fly back out of reach.
        const int legSteps = GetParam().boosted ? 40 : 70;
        headTouched = false;
        headMet = false;
        promptWrong = false;
        body->nearFlower = false;
        body->latestCollision.reset();
        if (GetParam().boosted)
            body->boostTimer = 20.0f;
        putBee(glm::vec3(-8.0f, height, 0.0f));
        key(GLFW_KEY_D, GLFW_PRESS);
        flyFrames(legSteps);
        key(GLFW_KEY_D, GLFW_RELEASE);
        key(GLFW_KEY_A, GLFW_PRESS);
        if (!promptWrong)
            flyFrames(legSteps + 20);
        key(GLFW_KEY_A, GLFW_RELEASE);
        if (!promptWrong) {
            ASSERT_FALSE(headTouched) << "the bee did not get away from the head at height " << height;
        }
    }

    // The actor whose report in a later step of the head's frame makes a split
    // frame: by default the flower itself, by its stem or its plate.
    physx::PxRigidActor* later = nullptr;
    std::size_t seen = 0;
    bool headTouched = false;
    // The flight has had a report of the head.
    bool headMet = false;
    bool promptWrong = false;
    // Frames whose steps held the head's found report and after it a report
    // of the later actor.
    int splitFrames = 0;
};

// Level flights across the flower's height, D from 8 away into its head, then
// A back out of reach: each flight starts with the bee touching nothing, and
// the prompt must follow the head's touch in every frame.
TEST_P(ManyStepFrames, ShowThePromptExactlyWhileTheHeadIsTouched)
{
    const StepsPerFrame& s = GetParam();
    later = flower->getActor();
    std::vector<float> wrong;
    int touching = 0;
    for (int flight = 0; flight <= 240; ++flight) {
        const float height = 1.0f + 0.05f * float(flight);
        ASSERT_NO_FATAL_FAILURE(fly(height));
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

// With E held, level flights over the flower's head, within reach of its
// top, and on into the side of the stump, raised to the bee's height: the
// stump's touch is found from a little before the head's to a few steps after
// it, so that a frame holds the head's report and then the stump's, from one
// step or, in frames of several, from two. Every flight that touches the head
// scores the flower once.
TEST_P(ManyStepFrames, WithEHeldScoreTheFlowerOnceOnTheWayIntoAnotherObject)
{
    later = stump->getActor();
    key(GLFW_KEY_E, GLFW_PRESS);
    // The bee's radius 1 and a pair's contact distance 1.6.
    constexpr float beeRadius = 1.0f;
    constexpr float reach = 1.6f;
    const float headRadius = float(staticShapes::flowerHead.radius());
    const float headTopCentre = headTop - headRadius;
    const float stumpHalfWidth = float(staticShapes::stump.size.x);
    const float headReach = headRadius + beeRadius + reach;
    std::vector<std::string> wrong;
    int touching = 0;
    // Heights where the bee passes above the head's top within reach of it.
    for (float height = headTop + beeRadius + 0.2f; height < headTop + beeRadius + reach - 0.2f; height += 0.4f) {
        // The bee's x where the head comes within reach, and where the stump's face does.
        const float rise = height - headTopCentre;
        const float headFoundAt = -std::sqrt(headReach * headReach - rise * rise);
        for (float gap = -0.4f; gap <= 1.2f; gap += 0.04f) {
            const float stumpX = headFoundAt + gap + beeRadius + reach + stumpHalfWidth;
            stump->setGlobalPose(glm::translate(glm::mat4(1.0f), origin + glm::vec3(stumpX, height, 0.0f)));
            flower->pollinable = true;
            body->score = 0;
            ASSERT_NO_FATAL_FAILURE(fly(height));
            touching += headMet;
            if (body->score != (headMet ? 1 : 0)) {
                std::ostringstream flight;
                flight << " (height " << height << ", gap " << gap << ": " << body->score << ")";
                wrong.push_back(flight.str());
            }
        }
    }
    key(GLFW_KEY_E, GLFW_RELEASE);
    std::ostringstream flights;
    for (const std::string& flight : wrong)
        flights << flight;
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << touching
                               << " flights that touch the head score the flower other than once:" << flights.str();
    EXPECT_GT(touching, 0);
    EXPECT_GT(splitFrames, 0);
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
