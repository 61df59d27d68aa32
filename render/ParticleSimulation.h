#pragma once

#include "Particle.h"

// The particle fountain, simulated on the CPU over the process-wide pool below:
// bursts from (0, 3, -22), half of the ground gravity, distances to gameCamera's
// eye. Only the thread that owns the GL context runs it. The pool is defined in
// ProcessWide.cpp, beside its reset.
//
// Each frame while the game runs: spawnParticles(dt); n = updateParticles(dt);
// sortParticles(); then particleRenderer.upload(particlePositionSize, n) and
// particleRenderer.draw(gameCamera).

// The pool's capacity; 0 until allocateParticlePool has run.
extern int maxParticles;
// maxParticles records.
extern Particle* particlePool;
// Where the next search for a free slot begins.
extern int lastUsedParticle;
// 4 x maxParticles floats: x, y, z and size of each particle the latest update wrote.
extern float* particlePositionSize;

// The capacity used when the requested one cannot be had.
inline constexpr int defaultParticleCapacity = 600;
// The largest capacity: it survives the trip through the float of
// ParticleRenderer::init unchanged, and its instance buffer's byte size fits an int.
inline constexpr int maxParticleCapacity = 1 << 24;

// Settles the capacity from the `particles` setting and allocates the pool and
// its staging array, every slot free (life and camera distance -1); the result
// is left in maxParticles. Below 1 the pool is empty and the fountain spawns and
// draws nothing. A capacity above maxParticleCapacity or one that cannot be
// allocated is reported on standard output and replaced by 600.
//
// The game start-up calls it once, directly before ParticleRenderer::init, and
// hands init the settled capacity, so that both agree:
//     allocateParticlePool(settings.particles);
//     particleRenderer.init(particleMaterial, (float)maxParticles);
// A later call replaces the pool.
void allocateParticlePool(int requestedCapacity);

// A free slot among the first particleRenderer.maxCount (which must not exceed
// maxParticles), searched from lastUsedParticle on and then from 0; 0 when none is free.
int findUnusedParticle();

// Spawns dt x 10000 particles (truncated, at most 160), each with a random
// engine of its own; a full pool reuses slot 0 for all of them.
void spawnParticles(float dt);

// Ages and moves every live particle by dt, sets its camera distance and writes
// it to the staging array; returns the number of entries written.
int updateParticles(float dt);

// Orders the whole pool by Particle::operator<, farthest first.
void sortParticles();
