#include "SceneObjects.h"

#include <ProcessWideOrder.h>

Octtree octree PROCESS_WIDE(Octree);
std::shared_ptr<PhysxDynamicEntity> bee PROCESS_WIDE(Bee);
std::vector<std::shared_ptr<PhysxStaticEntity>> staticEntities PROCESS_WIDE(StaticEntities);
std::vector<std::vector<int>> powerUpSpawnPoints PROCESS_WIDE(PowerUpSpawnPoints) = {
    {30, -40}, {-10, 40}, {-55, -20}, {-55, 20}, {60, -70}, {35, 20}, {-45, -10}, {-35, -25},
};
