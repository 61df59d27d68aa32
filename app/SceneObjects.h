#pragma once

#include <Octtree.h>
#include <PhysxDynamicEntity.h>
#include <PhysxStaticEntity.h>

#include <memory>
#include <vector>

// The game's process-wide scene objects, constructed before main in the order
// gameCamera, octree, bee, staticEntities, powerUpSpawnPoints, particleRenderer
// and destroyed after it returns in the reverse order.

// The level-of-detail scenery; replaced by the configured tree at start-up
// before anything is inserted.
extern Octtree octree;
// The player's bee, made at start-up; not in staticEntities.
extern std::shared_ptr<PhysxDynamicEntity> bee;
// Every object createStaticEntity has made, in order of creation; the frame
// loop looks the touched actor up here.
extern std::vector<std::shared_ptr<PhysxStaticEntity>> staticEntities;
// The eight power-up respawn points, each {x, z}.
extern std::vector<std::vector<int>> powerUpSpawnPoints;
