// The program's process-wide objects that need constructing live in four
// libraries, each defining its own in its ProcessWide.cpp, beside their reset.
// C++ orders the construction of globals only within one source file, so each
// library gives its objects init_priority ranks from a range of its own, and
// this file puts the ranges in the program's order (the assertions below: no
// two ranges overlap, and each comes after the one before):
//
//   gameCamera                                   (app/camera)
//   octree, bee, staticEntities, powerUpSpawnPoints (app)
//   particleRenderer                             (render)
//   defaultShader, defaultVertexShaderSource,
//   defaultFragmentShaderSource, builtInShaderTable (framework)
//
// They are constructed in that order before main and destroyed in the reverse
// order after it returns. The plain flags, counts, names and pointers beside
// them (and physics' useLod) are constant-initialised and need no order. The
// physics layer's object registry is constructed before all of them and
// destroyed after them, so none of them outlives the physics objects it points at.

#include "ProcessWide.h"

#include "app/camera/ProcessWide.h"
#include "framework/ProcessWide.h"
#include "render/ProcessWide.h"

static_assert(cameraRank::last < gameRank::first, "the camera comes before the game's objects");
static_assert(gameRank::last < renderRank::first, "the game's objects come before the particle renderer");
static_assert(renderRank::last < frameworkRank::first, "the framework's objects come last");
