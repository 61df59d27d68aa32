#include "app/camera/Camera.h"
#include "render/ParticleRenderer.h"
#include "render/ParticleSimulation.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr float frameTime = 1.0f / 60.0f;

// What the simulation's spawn must pay for each of its 160 particles: a random
// device, an engine seeded from it and the particle's four draws.
void BM_FountainRandomEngines(benchmark::State& state)
{
    for (auto _ : state) {
        for (int n = 0; n < 160; ++n) {
            std::random_device rd;
            std::mt19937 rng(rd());
            std::uniform_real_distribution<double> unit(0.0, 1.0);
            double sum = unit(rng) + unit(rng) + unit(rng) + unit(rng);
            benchmark::DoNotOptimize(sum);
        }
    }
}
BENCHMARK(BM_FountainRandomEngines)->Unit(benchmark::kMicrosecond);

// One frame of the fountain at 60 Hz in its steady state: a burst of 160 into
// the full default pool, then the update and the sort of all 600 slots.
void BM_FountainFrame(benchmark::State& state)
{
    allocateParticlePool(defaultParticleCapacity);
    particleRenderer.maxCount = maxParticles;
    gameCamera = Camera(60.0f, 1.0f, 0.1f, 1000.0f, glm::vec3(15.0f, 12.0f, 7.0f), glm::vec3(15.0f, 10.0f, 0.0f));
    for (int frame = 0; frame < 120; ++frame) {
        spawnParticles(frameTime);
        updateParticles(frameTime);
        sortParticles();
    }
    for (auto _ : state) {
        spawnParticles(frameTime);
        benchmark::DoNotOptimize(updateParticles(frameTime));
        sortParticles();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FountainFrame)->Unit(benchmark::kMicrosecond);

// The update and the sort alone, without the burst.
void BM_FountainUpdateAndSort(benchmark::State& state)
{
    allocateParticlePool(defaultParticleCapacity);
    particleRenderer.maxCount = maxParticles;
    for (int frame = 0; frame < 120; ++frame) {
        spawnParticles(frameTime);
        updateParticles(frameTime);
        sortParticles();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(updateParticles(0.0f));
        sortParticles();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FountainUpdateAndSort)->Unit(benchmark::kMicrosecond);

} // namespace
