#pragma once

#include "MeshBuilder.h"

// biene.obj: the player's bee, head towards -z, inside its capsule (radius 1,
// from z = -3 to 3): a striped abdomen with a stinger, a furry thorax, a head
// with big cartoon eyes and a smile, tucked legs, and, outside the capsule,
// two antennae and two glassy wings.
MeshBuilder beeModel();
