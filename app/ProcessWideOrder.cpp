// The program's process-wide objects live in four libraries. C++ orders the
// construction of globals only within one source file, so each library defines
// its own with init_priority ranks from a range of its own, and this file puts
// the ranges in the program's order:
//
//   gameCamera                                   (app/camera)
//   octree, bee, staticEntities, powerUpSpawnPoints (app)
//   particleRenderer                             (render)
//   defaultShader, defaultVertexShaderSource,
//   defaultFragmentShaderSource, builtInShaderTable (framework)
//
// They are constructed in that order before main and destroyed in the reverse
// order after it returns. The physics layer's object registry is constructed
// before all of them and destroyed after them, so none of them outlives the
// physics objects it points at.

#include "SceneObjects.h"

#include "app/camera/Camera.h"
#include "framework/ProcessWideRanks.h"
#include "render/ParticleRenderer.h"

// Each range is an enumeration of its own; they compare as the ranks they hold.
static_assert(int(cameraRank::last) < int(gameRank::first), "the camera comes before the game's objects");
static_assert(int(gameRank::last) < int(renderRank::first), "the game's objects come before the particle renderer");
static_assert(int(renderRank::last) < int(frameworkRank::first), "the framework's objects come last");
