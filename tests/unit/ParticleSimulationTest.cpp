/*
 * Tests for the particle pool and its simulation: allocating the pool, spawning bursts, searching
 * for free slots, ageing and moving particles into the renderer's staging buffer, and sorting by
 * camera distance. The pool, maxParticles, lastUsedParticle, gameCamera and particleRenderer are
 * process-wide, so each fixture first calls resetProcessWideState and then allocates a fresh pool.
 * Spawns fill free slots from the last used one at a rate capped per call. Updates age the live
 * particles, apply half of ground gravity, and write each live particle's position and size in
 * order. Sorting puts the farthest first.
 */
#include "app/camera/Camera.h"
#include "render/ParticleRenderer.h"
#include "render/ParticleSimulation.h"
#include "tests/support/ProcessWideState.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every spawn starts at this point, and its speed lies within 1.5 of the main direction.
const glm::vec3 emitter(0.0f, 3.0f, -22.0f);
const glm::vec3 maindir(0.5f, 10.0f, -0.5f);

// The pool as the game start-up leaves it, with the renderer's capacity equal to
// the pool's and the camera's eye at (0, 0, 7).
void startPool(int capacity)
{
    // The renderer's count follows the pool size, and the camera is reset before its position is
    // set so that camera distances are measured from (0, 0, 7).
    allocateParticlePool(capacity);
    particleRenderer.maxCount = maxParticles;
    gameCamera = Camera();
    gameCamera.position = glm::vec3(0.0f, 0.0f, 7.0f);
}

int liveCount()
{
    int live = 0;
    // Only a positive life counts as live; a life of 0 counts as dead, as the free-slot search
    // also shows.
    for (int i = 0; i < maxParticles; ++i)
        live += particlePool[i].life > 0.0f;
    return live;
}

void expectFreshSpawn(const Particle& p)
{
    EXPECT_FLOAT_EQ(p.life, 5.0f);
    EXPECT_EQ(p.position, emitter);
    // The small tolerance absorbs rounding when the spread of 1.5 is added to the main direction.
    EXPECT_LE(glm::length(p.speed - maindir), 1.5f + 1e-5f);
    EXPECT_GE(p.size, 0.1f);
    EXPECT_LT(p.size, 0.2f);
}

// Every case starts from the game's state before main.
class FreshState : public testing::Test {
protected:
    void SetUp() override { resetProcessWideState(); }
};

class ParticleSimulation : public FreshState {
protected:
    void SetUp() override
    {
        FreshState::SetUp();
        // 600 is the capacity the pool falls back to elsewhere in these tests.
        startPool(600);
    }
};

struct BurstCase {
    float dt;
    int spawned;
};

void PrintTo(const BurstCase& c, std::ostream* os)
{
    *os << "dt " << c.dt << " spawns " << c.spawned;
}

class ParticleBurst : public ParticleSimulation, public testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurst, SpawnsTenThousandPerSecondUpTo160)
{
    // The burst is dt times 10000, truncated and capped at 160. For example 0.05 s gives 500,
    // capped to 160; 0.00694 s gives 69.4, truncated to 69; and 0.00005 s gives 0.5, truncated to
    // 0. Zero and negative times spawn nothing, and 1e30 is capped without overflow.
    spawnParticles(GetParam().dt);
    EXPECT_EQ(liveCount(), GetParam().spawned);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ParticleBurst,
                         testing::Values(BurstCase{0.05f, 160}, BurstCase{1.0f / 60.0f, 160},
                                         BurstCase{0.00694f, 69}, BurstCase{0.00005f, 0}, BurstCase{0.0f, 0},
                                         BurstCase{-0.1f, 0}, BurstCase{1e30f, 160}));

TEST_F(ParticleSimulation, SpawnFillsFreeSlotsInOrder)
{
    spawnParticles(0.05f);
    for (int i = 0; i < 160; ++i)
        expectFreshSpawn(particlePool[i]);
    EXPECT_FLOAT_EQ(particlePool[160].life, -1.0f);
    // The search leaves lastUsedParticle on the last slot it handed out.
    EXPECT_EQ(lastUsedParticle, 159);
}

TEST_F(ParticleSimulation, FullPoolPutsTheWholeBurstIntoSlotZero)
{
    // With no free slot the search returns 0 and leaves lastUsedParticle alone, so all 160 spawns
    // overwrite slot 0 and no other slot changes.
    for (int i = 0; i < maxParticles; ++i)
        particlePool[i].life = 1.0f;
    lastUsedParticle = 300;
    spawnParticles(0.05f);
    expectFreshSpawn(particlePool[0]);
    for (int i = 1; i < maxParticles; ++i)
        ASSERT_FLOAT_EQ(particlePool[i].life, 1.0f) << "slot " << i;
    EXPECT_EQ(lastUsedParticle, 300);
}

TEST_F(ParticleSimulation, EverySpawnDrawsItsOwnDirection)
{
    spawnParticles(0.05f);
    for (int i = 0; i < 160; ++i) {
        for (int j = 0; j < i; ++j)
            ASSERT_NE(particlePool[i].speed, particlePool[j].speed) << "slots " << j << " and " << i;
    }
}

// The random part of a spawn's speed, a point in the unit ball: spawn speed
// minus the main direction, over the spread.
struct Spread {
    glm::vec3 point;
    float size;
};

// One property of the spawns and the share of them that has it: a point's
// direction is uniform (its height over its radius uniform in [-1, 1), its
// angle round the y axis uniform), its radius is the square root of a uniform
// number, so a quarter of the points lie within half the radius, and the size
// is uniform in [0.1, 0.2).
struct ShareCase {
    const char* name;
    bool (*has)(const Spread&);
    double share;
};

void PrintTo(const ShareCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpawnDistribution : public ParticleSimulation, public testing::WithParamInterface<ShareCase> {
protected:
    static constexpr int bursts = 100;

    // bursts x 160 spawns, taken after each burst.
    static std::vector<Spread> spawnMany()
    {
        // A pool of exactly 160 is filled by each burst, and the lives are cleared before every
        // burst so that all 160 slots are free again.
        startPool(160);
        std::vector<Spread> spawns;
        for (int burst = 0; burst < bursts; ++burst) {
            for (int i = 0; i < maxParticles; ++i)
                particlePool[i].life = -1.0f;
            spawnParticles(0.05f);
            for (int i = 0; i < maxParticles; ++i)
                spawns.push_back({(particlePool[i].speed - maindir) / 1.5f, particlePool[i].size});
        }
        return spawns;
    }
};

TEST_P(SpawnDistribution, HoldsItsShareWithinFiveStandardDeviations)
{
    const ShareCase& c = GetParam();
    const std::vector<Spread> spawns = spawnMany();
    const double n = static_cast<double>(spawns.size());
    double having = 0.0;
    for (const Spread& spawn : spawns)
        having += c.has(spawn) ? 1.0 : 0.0;
    // This is the binomial standard deviation of a share: with 100 × 160 = 16000 spawns and a
    // share of 0.25 it is sqrt(0.1875 / 16000) ≈ 0.0034, so the band is about ±0.017.
    const double deviation = std::sqrt(c.share * (1.0 - c.share) / n);
    EXPECT_NEAR(having / n, c.share, 5.0 * deviation) << c.name << " of " << n << " spawns";
}

INSTANTIATE_TEST_SUITE_P(
    Shares, SpawnDistribution,
    testing::Values(
        ShareCase{"WithinHalfTheRadius", [](const Spread& s) { return glm::length(s.point) < 0.5f; }, 0.25},
        ShareCase{"InTheTopQuarterOfHeights",
                  [](const Spread& s) { return s.point.z > 0.5f * glm::length(s.point); }, 0.25},
        ShareCase{"InTheBottomQuarterOfHeights",
                  [](const Spread& s) { return s.point.z < -0.5f * glm::length(s.point); }, 0.25},
        ShareCase{"InTheFirstQuadrantRoundTheAxis",
                  [](const Spread& s) { return s.point.x > 0.0f && s.point.y > 0.0f; }, 0.25},
        ShareCase{"SmallerThanTheMiddleSize", [](const Spread& s) { return s.size < 0.15f; }, 0.5}),
    [](const testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

struct SearchCase {
    std::vector<float> lives;
    int lastUsed;
    int found;
    int lastUsedAfter;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << "lives";
    for (const float life : c.lives)
        *os << " " << life;
    *os << " from " << c.lastUsed << " finds " << c.found;
}

class FreeSlotSearch : public FreshState, public testing::WithParamInterface<SearchCase> {};

TEST_P(FreeSlotSearch, StartsAtTheLastUsedSlotAndWrapsAround)
{
    // The search runs from the last used slot onward, wraps to the front, returns the first slot
    // with a negative life, and records it as last used.
    const SearchCase& c = GetParam();
    startPool(static_cast<int>(c.lives.size()));
    for (int i = 0; i < maxParticles; ++i)
        particlePool[i].life = c.lives[i];
    lastUsedParticle = c.lastUsed;
    EXPECT_EQ(findUnusedParticle(), c.found);
    EXPECT_EQ(lastUsedParticle, c.lastUsedAfter);
}

INSTANTIATE_TEST_SUITE_P(Pools, FreeSlotSearch,
                         testing::Values(SearchCase{{1, -1, 1, -1}, 2, 3, 3},   // after the last used one
                                         SearchCase{{-1, 1, 1, 1}, 2, 0, 0},    // wraps to the front
                                         SearchCase{{1, 1, 1, 1}, 2, 0, 2},     // none free: 0, unchanged
                                         SearchCase{{0, 0, -1, 0}, 0, 2, 2}));  // a life of 0 is not free

TEST_F(ParticleSimulation, FirstFrameMovesTheNewParticlesOneStep)
{
    const float dt = 0.05f;
    spawnParticles(dt);
    const std::vector<Particle> spawned(particlePool, particlePool + 160);
    ASSERT_EQ(updateParticles(dt), 160);
    for (int i = 0; i < 160; ++i) {
        const Particle& p = particlePool[i];
        // Half gravity is added to the speed first, and the position then moves by the new speed,
        // not the old one.
        const glm::vec3 speed = spawned[i].speed + glm::vec3(0.0f, -9.81f, 0.0f) * dt * 0.5f;
        EXPECT_FLOAT_EQ(p.life, 5.0f - dt);
        EXPECT_EQ(p.speed, speed);
        EXPECT_EQ(p.position, emitter + speed * dt);
        EXPECT_FLOAT_EQ(p.cameraDistance, glm::length(p.position - glm::vec3(0.0f, 0.0f, 7.0f)));
        // Staging entries are four floats each: x, y, z, then size.
        const float* entry = particlePositionSize + 4 * i;
        EXPECT_EQ(glm::vec3(entry[0], entry[1], entry[2]), p.position);
        EXPECT_EQ(entry[3], p.size);
    }
}

struct MotionCase {
    glm::vec3 speed;
    float dt;
    glm::vec3 speedAfter;
    glm::vec3 moved;
};

void PrintTo(const MotionCase& c, std::ostream* os)
{
    *os << "speed " << c.speed.x << " " << c.speed.y << " " << c.speed.z << " over " << c.dt;
}

class ParticleMotion : public ParticleSimulation, public testing::WithParamInterface<MotionCase> {};

TEST_P(ParticleMotion, FallsUnderHalfTheGroundGravity)
{
    const MotionCase& c = GetParam();
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    particlePool[0].life = 1.0f;
    particlePool[0].position = start;
    particlePool[0].speed = c.speed;
    // For example, (0, 10, 0) over 0.1 s loses 9.81 × 0.1 × 0.5 = 0.4905, giving 9.5095, and moves
    // 9.5095 × 0.1 = 0.95095.
    ASSERT_EQ(updateParticles(c.dt), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(particlePool[0].speed[k], c.speedAfter[k], 1e-5f);
        EXPECT_NEAR(particlePool[0].position[k] - start[k], c.moved[k], 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ParticleMotion,
                         testing::Values(MotionCase{{0, 10, 0}, 0.1f, {0, 9.5095f, 0}, {0, 0.95095f, 0}},
                                         MotionCase{{2, 0, -1}, 0.5f, {2, -2.4525f, -1}, {1, -1.22625f, -0.5f}}));

TEST_F(ParticleSimulation, DyingParticleLeavesTheStagingAndIsHandedOutAgain)
{
    // With dt 0.1, slot 0's life of 0.05 runs out; the update drops it from the staging buffer and
    // marks its distance -1 so that sorting moves it last.
    particlePool[0].life = 0.05f;
    particlePool[0].cameraDistance = 12.0f;
    particlePool[1].life = 1.0f;
    particlePool[1].position = glm::vec3(4.0f, 5.0f, 6.0f);
    particlePool[1].size = 0.15f;
    for (int i = 2; i < maxParticles; ++i)
        particlePool[i].life = 1.0f;

    ASSERT_EQ(updateParticles(0.1f), maxParticles - 1);
    EXPECT_FLOAT_EQ(particlePool[0].cameraDistance, -1.0f);
    EXPECT_FLOAT_EQ(particlePositionSize[3], 0.15f);  // entry 0 is slot 1
    // Slot 0 is free again and lastUsedParticle is 0 after the reset, so the search hands it out
    // first.
    EXPECT_EQ(findUnusedParticle(), 0);
}

TEST_F(ParticleSimulation, FirstUpdateBeforeAnySpawnWritesNothing)
{
    // A fresh pool has every life at -1, so nothing is live.
    EXPECT_EQ(updateParticles(0.016f), 0);
}

class ParticleSort : public FreshState {};

TEST_F(ParticleSort, FarthestFirstAndFreeSlotsLast)
{
    startPool(3);
    const float distances[] = {3.0f, -1.0f, 7.0f};
    for (int i = 0; i < 3; ++i)
        particlePool[i].cameraDistance = distances[i];
    // The order is descending by distance, so the -1 of a free slot always sorts last.
    sortParticles();
    EXPECT_FLOAT_EQ(particlePool[0].cameraDistance, 7.0f);
    EXPECT_FLOAT_EQ(particlePool[1].cameraDistance, 3.0f);
    EXPECT_FLOAT_EQ(particlePool[2].cameraDistance, -1.0f);
}

struct CapacityCase {
    int requested;
    int settled;
    bool reported;
};

void PrintTo(const CapacityCase& c, std::ostream* os)
{
    *os << c.requested << " gives " << c.settled;
}

class ParticleCapacity : public FreshState, public testing::WithParamInterface<CapacityCase> {};

TEST_P(ParticleCapacity, SettlesAndAllocatesAFreePool)
{
    const CapacityCase& c = GetParam();
    testing::internal::CaptureStdout();
    allocateParticlePool(c.requested);
    const std::string message = "ERROR: Cannot allocate " + std::to_string(c.requested) +
                                " particles. Using 600 instead.\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.reported ? message : "");
    EXPECT_EQ(maxParticles, c.settled);
    EXPECT_EQ(lastUsedParticle, 0);
    for (int i = 0; i < maxParticles; ++i) {
        ASSERT_FLOAT_EQ(particlePool[i].life, -1.0f);
        ASSERT_FLOAT_EQ(particlePool[i].cameraDistance, -1.0f);
    }
}

// A request from 0 up to maxParticleCapacity is used as is and a negative one settles silently at
// 0; a request above the cap falls back to 600 and prints the error. Every allocation resets
// lastUsedParticle and marks each slot free with distance -1.
INSTANTIATE_TEST_SUITE_P(Settings, ParticleCapacity,
                         testing::Values(CapacityCase{600, 600, false}, CapacityCase{1, 1, false},
                                         CapacityCase{0, 0, false}, CapacityCase{-5, 0, false},
                                         CapacityCase{maxParticleCapacity + 1, 600, true},
                                         CapacityCase{INT_MAX, 600, true}));

class ParticleCapacityEdges : public FreshState {};

TEST_F(ParticleCapacityEdges, EmptyPoolSpawnsAndDrawsNothing)
{
    // With zero slots, none of these calls has a slot to touch.
    startPool(0);
    spawnParticles(0.05f);
    EXPECT_EQ(updateParticles(0.05f), 0);
    sortParticles();
}

TEST_F(ParticleCapacityEdges, SingleSlotTakesEveryBurst)
{
    startPool(1);
    spawnParticles(0.05f);
    expectFreshSpawn(particlePool[0]);
    EXPECT_EQ(updateParticles(0.05f), 1);
    // Slot 0 is still live after one step, so the search finds no free slot and returns 0, and the
    // new burst overwrites it.
    spawnParticles(0.05f);
    expectFreshSpawn(particlePool[0]);
}

// The address space in use now, so that a limit just above it leaves room for
// the fallback pool but not for a large one.
rlim_t addressSpaceInUse()
{
    // The first field of statm is the total program size in pages, multiplied here by the page
    // size.
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Runs in the death test's child: stdout goes to stderr, where the test reads it.
void allocateUnderAnAddressSpaceLimit()
{
    // EXPECT_EXIT matches its pattern against stderr, so stdout is sent there to expose the
    // allocation message.
    dup2(2, 1);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // The limit leaves 256 MiB above current use: enough for the fallback pool, but not for a pool
    // of maxParticleCapacity.
    limit.rlim_cur = addressSpaceInUse() + (rlim_t(256) << 20);
    setrlimit(RLIMIT_AS, &limit);
    allocateParticlePool(maxParticleCapacity);
    // The exit code tells the parent whether the pool fell back to defaultParticleCapacity.
    std::exit(maxParticles == defaultParticleCapacity ? 0 : 1);
}

TEST(ParticleCapacityDeathTest, UnallocatablePoolFallsBackToTheDefault)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit leaves";
#endif
    EXPECT_EXIT(allocateUnderAnAddressSpaceLimit(), testing::ExitedWithCode(0),
                "ERROR: Cannot allocate 16777216 particles. Using 600 instead.");
}

} // namespace
