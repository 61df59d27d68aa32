#pragma once

#include "MeshBuilder.h"

// gardenHose.obj (level 0) and gardenHose_LOD1.obj (level 1): a hose reel
// hung between the two wooden posts of the hose's boxes (half extents 0.5, 9,
// 0.5 at (-2, 0, -2) and (0.3, 0, -5)), a green hose wound on its drum, a crank
// on the outside and the hose's end lying on the grass with a brass nozzle.
MeshBuilder hoseModel(int level);
