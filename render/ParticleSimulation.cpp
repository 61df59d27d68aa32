/*
 * Runs the fountain on the CPU: allocateParticlePool sizes the pool, spawnParticles claims free
 * slots through findUnusedParticle's rotating search, updateParticles ages and moves the live
 * slots and packs them into the staging array, and sortParticles reorders the pool by camera
 * distance. life alone marks a slot: above 0 live, below 0 free. Since updates walk the pool from
 * index 0, the staging array follows the order the previous sort left.
 */
#include "ParticleSimulation.h"

#include "ParticleRenderer.h"

#include "app/camera/Camera.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iostream>
#include <new>
#include <random>

namespace {

constexpr double pi = 3.141592653589793;
constexpr int maxBurst = 160;

bool tryAllocate(int capacity)
{
    particlePool = new (std::nothrow) Particle[capacity];
    particlePositionSize = new (std::nothrow) float[4 * static_cast<std::size_t>(capacity)];
    if (particlePool && particlePositionSize)
        return true;
    // delete[] of null does nothing, so only the array that was obtained is freed.
    delete[] particlePool;
    delete[] particlePositionSize;
    particlePool = nullptr;
    particlePositionSize = nullptr;
    return false;
}

// A negative or NaN dt fails both comparisons and gives 0; 0.01f lies just below 0.01, so it gives
// 99, not 100.
int burstSize(float dt)
{
    // Compared before the conversion: a double beyond int's range has no
    // defined conversion.
    const double wanted = static_cast<double>(dt) * 10000.0;
    if (wanted >= maxBurst)
        return maxBurst;
    return wanted >= 1.0 ? static_cast<int>(wanted) : 0;
}

} // namespace

void allocateParticlePool(int requestedCapacity)
{
    delete[] particlePool;
    delete[] particlePositionSize;
    particlePool = nullptr;
    particlePositionSize = nullptr;

    // A negative request becomes 0, an empty pool.
    int capacity = std::max(requestedCapacity, 0);
    if (capacity > maxParticleCapacity || !tryAllocate(capacity)) {
        std::cout << "ERROR: Cannot allocate " << requestedCapacity << " particles. Using "
                  << defaultParticleCapacity << " instead." << std::endl;
        capacity = defaultParticleCapacity;
        // Here the throwing new: if even 600 cannot be had, std::bad_alloc leaves the function.
        particlePool = new Particle[capacity];
        particlePositionSize = new float[4 * capacity];
    }
    maxParticles = capacity;
    lastUsedParticle = 0;
    for (int i = 0; i < maxParticles; ++i) {
        particlePool[i].life = -1.0f;
        particlePool[i].cameraDistance = -1.0f;
    }
}

int findUnusedParticle()
{
    assert(particleRenderer.maxCount <= maxParticles && "findUnusedParticle(): the renderer's capacity exceeds the pool");
    // With maxCount 4, lastUsedParticle 2 and slots 2 and 3 live, this loop finds nothing and the
    // next checks slots 0 and 1.
    for (int i = lastUsedParticle; i < particleRenderer.maxCount; ++i) {
        if (particlePool[i].life < 0.0f) {
            lastUsedParticle = i;
            return i;
        }
    }
    for (int i = 0; i < lastUsedParticle; ++i) {
        if (particlePool[i].life < 0.0f) {
            lastUsedParticle = i;
            return i;
        }
    }
    return 0;
}

void spawnParticles(float dt)
{
    // In an empty pool the fallback slot 0 of findUnusedParticle is no slot.
    if (maxParticles < 1)
        return;
    const int newparticles = burstSize(dt);
    for (int n = 0; n < newparticles; ++n) {
        const int i = findUnusedParticle();
        Particle& p = particlePool[i];
        p.life = 5.0f;
        p.position = glm::vec3(0.0f, 3.0f, -22.0f);

        const float spread = 1.5f;
        const glm::vec3 maindir(0.5f, 10.0f, -0.5f);
        std::random_device rd;
        std::mt19937 rng(rd());
        std::uniform_real_distribution<double> phiR(0.0, 1.0);
        std::uniform_real_distribution<double> cosR(0.0, 2.0);
        std::uniform_real_distribution<double> size(0.1, 0.2);

        // A point uniform in direction within the unit ball.
        const float theta = static_cast<float>(phiR(rng) * 2.0 * pi);
        const float cosPhi = static_cast<float>(cosR(rng) - 1.0);
        const float u = static_cast<float>(phiR(rng));
        // acos of a uniform cosine spreads the direction evenly over the sphere; r is the square
        // root of a uniform draw, so half the draws give r above about 0.707.
        const float phi = std::acos(cosPhi);
        const float r = std::sqrt(u);
        const glm::vec3 randomdir(r * std::sin(phi) * std::cos(theta), r * std::sin(phi) * std::sin(theta),
                                  r * std::cos(phi));
        // Vertical speed starts between 8.5 and 11.5.
        p.speed = maindir + randomdir * spread;
        p.size = static_cast<float>(size(rng));
    }
}

int updateParticles(float dt)
{
    const glm::vec3 eye = gameCamera.getPosition();
    const glm::vec3 gravity(0.0f, -9.81f, 0.0f);
    int count = 0;
    for (int i = 0; i < maxParticles; ++i) {
        Particle& p = particlePool[i];
        if (!(p.life > 0.0f))
            continue;
        p.life -= dt;
        if (p.life > 0.0f) {
            p.speed += gravity * dt * 0.5f;
            p.position += p.speed * dt;
            p.cameraDistance = glm::length(p.position - eye);
            // count grows only with live particles, so entries are packed: the live slot numbered
            // k from 0 in pool order writes floats 4k to 4k + 3.
            float* entry = particlePositionSize + 4 * count;
            entry[0] = p.position.x;
            entry[1] = p.position.y;
            entry[2] = p.position.z;
            entry[3] = p.size;
            ++count;
        } else {
            p.cameraDistance = -1.0f;
        }
    }
    return count;
}

void sortParticles()
{
    std::sort(particlePool, particlePool + maxParticles);
}
