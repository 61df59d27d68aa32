#pragma once

#include "MeshBuilder.h"

// Flower_Test.obj (level 0) and Flower_Test_LOD1.obj (level 1): a coneflower.
// The stem stands in the stem box, a ring of petals lies in the flat plate at
// height 8.1 (7 x 7, 0.4 thick), and the raised cone of florets fills the head
// capsule from height 6 to 11. Level 0 also has two leaves low on the stem.
MeshBuilder flowerModel(int level);
