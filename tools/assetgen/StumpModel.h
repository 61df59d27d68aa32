#pragma once

#include "MeshBuilder.h"

// treeStump.obj: a sawn-off trunk filling the stump's box (half extents 3.5,
// 3.7, 3.5), with four roots that flare into the box's corners at the ground
// and a slightly uneven top. The wood shader colours it (rings on the top,
// bark on the sides), so its texture coordinates only follow the surface.
MeshBuilder stumpModel();
