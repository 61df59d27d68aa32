#pragma once

// The game library's process-wide objects are defined in ProcessWide.cpp beside
// their reset: the input state of Input.h (keys, speedFactor, showHud,
// backFaceCulling, wireframe, zoom, leftMouseDown) and the scene objects of
// SceneObjects.h. Only the scene objects need an order of construction; the
// input state is constant-initialised before any of them.

// The scene objects' construction ranks, given in ProcessWide.cpp in their
// order from this range; app/ProcessWideOrder.cpp puts the range between the
// camera's and the particle renderer's.
namespace gameRank {
inline constexpr int first = 1100, last = 1199;
} // namespace gameRank

// For tests that run the game more than once in a process; neither makes a GL
// call, so GL's polygon mode and culling stay as they are.

// The input state as it is before main runs: every key up, speedFactor 1,
// showHud and backFaceCulling on, wireframe off, zoom 15, the left button up.
void resetGameInputState();

// The input state and the scene objects as they are before main runs: octree
// default-constructed, bee and staticEntities empty, powerUpSpawnPoints the
// eight respawn points; and the standard generator, which picks the power-up's
// respawn point, as if never seeded. Releasing the scene objects releases
// their models, whose meshes delete GL objects only while a context is current.
void resetGameProcessWideState();
