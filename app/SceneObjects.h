#pragma once

#include "physics/Octtree.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"

#include <memory>
#include <vector>

// The game's process-wide scene objects, in their order of construction (the
// game library owns the ranks 1100-1199; ProcessWideOrder.cpp puts them between
// the camera and the particle renderer).
namespace gameRank {
inline constexpr int first = 1100;
inline constexpr int octree = first;
inline constexpr int bee = octree + 1;
inline constexpr int staticEntities = bee + 1;
inline constexpr int powerUpSpawnPoints = staticEntities + 1;
inline constexpr int last = powerUpSpawnPoints;
} // namespace gameRank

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
