#pragma once

// The rendering library's process-wide objects are defined in ProcessWide.cpp
// beside their reset: textureCount (Texture.h), the particle pool
// (ParticleSimulation.h), particleRenderer (ParticleRenderer.h) and the
// resource cache's instance (ResourceCache.h). Only particleRenderer needs an
// order of construction; the others are constant-initialised before it.

// particleRenderer's construction rank is the first of this range;
// app/ProcessWideOrder.cpp puts the range after the game's scene objects.
namespace renderRank {
inline constexpr int first = 1200, last = 1299;
} // namespace renderRank

// Everything as it is before main runs, for tests that run the game more than
// once in a process: the resource cache destroyed, particleRenderer's material
// released and its counts and GL names 0 (forgotten, not deleted), the particle
// pool freed with capacity 0, and textureCount 0. Makes no GL call.
void resetRenderProcessWideState();
