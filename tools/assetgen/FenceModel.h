#pragma once

#include "MeshBuilder.h"

// fence.obj and fenceSide.obj: a white picket fence from the origin along +x
// (171 long) or along +z (172 long): pointed pickets on two rails, with a
// capped post every few metres. Its pieces close the garden.
enum class FenceRun { AlongX, AlongZ };
MeshBuilder fenceModel(FenceRun run, double length);
