#pragma once

#include "MeshBuilder.h"

// powerUp.obj: a giant golden pollen grain, a round core studded with 32
// spikes whose tips reach the power-up's sphere (radius 1.6). Its texture is
// painted near white, which the cel shader treats as self-lit, so it glows.
MeshBuilder powerUpModel();
