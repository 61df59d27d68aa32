/*
 * Defines the input state of Input.h and the scene objects of SceneObjects.h, and the two resets
 * that put them back to the values they have before main runs. The input globals have constant
 * initialisers, while the scene objects take ranks from gameRank so they are built in a fixed
 * order.
 */
#include "ProcessWide.h"

#include "Input.h"
#include "SceneObjects.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

bool keys[keyCount] = {};
float speedFactor = 1.0f;
bool showHud = true;
bool backFaceCulling = true;
bool wireframe = false;
float zoom = 15.0f;
bool leftMouseDown = false;

namespace {

// The one source of the eight respawn points, used by both the initialiser and the reset, so a
// reset restores exactly the start values.
std::vector<std::vector<int>> startPowerUpSpawnPoints()
{
    return {{30, -40}, {-10, 40}, {-55, -20}, {-55, 20}, {60, -70}, {35, 20}, {-45, -10}, {-35, -25}};
}

} // namespace

// Constructed in this order, and destroyed in the reverse order.
Octtree octree __attribute__((init_priority(gameRank::first)));
std::shared_ptr<PhysxDynamicEntity> bee __attribute__((init_priority(gameRank::first + 1)));
std::vector<std::shared_ptr<PhysxStaticEntity>> staticEntities __attribute__((init_priority(gameRank::first + 2)));
std::vector<std::vector<int>> powerUpSpawnPoints
    __attribute__((init_priority(gameRank::first + 3))) = startPowerUpSpawnPoints();

void resetGameInputState()
{
    std::fill(std::begin(keys), std::end(keys), false);
    speedFactor = 1.0f;
    showHud = true;
    backFaceCulling = true;
    wireframe = false;
    zoom = 15.0f;
    leftMouseDown = false;
}

void resetGameProcessWideState()
{
    resetGameInputState();
    // In the reverse order of their construction, as at process exit.
    powerUpSpawnPoints = startPowerUpSpawnPoints();
    staticEntities.clear();
    bee.reset();
    octree = Octtree();
    // An unseeded rand behaves as if seeded with 1, so this makes later draws repeat those of a
    // fresh process.
    std::srand(1);
}
