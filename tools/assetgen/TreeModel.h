#pragma once

#include "MeshBuilder.h"

// Lowpoly_tree_sample.obj (level 0) and Lowpoly_tree_sample2.obj (level 1):
// two leaning trunks and their branches inside the tree's four boxes, four
// faceted crowns inside its spheres, and two twigs that carry the crowns
// which no box reaches. Level 1 keeps the outline with far fewer facets.
MeshBuilder treeModel(int level);
