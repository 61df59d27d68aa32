/*
 * Defines the scene objects with their construction ranks, and sets the power-up respawn points as
 * {x, z} pairs.
 */
#include "SceneObjects.h"

Octtree octree __attribute__((init_priority(gameRank::octree)));
std::shared_ptr<PhysxDynamicEntity> bee __attribute__((init_priority(gameRank::bee)));
std::vector<std::shared_ptr<PhysxStaticEntity>> staticEntities __attribute__((init_priority(gameRank::staticEntities)));
std::vector<std::vector<int>> powerUpSpawnPoints __attribute__((init_priority(gameRank::powerUpSpawnPoints))) = {
    {30, -40}, {-10, 40}, {-55, -20}, {-55, 20}, {60, -70}, {35, 20}, {-45, -10}, {-35, -25},
};
