#pragma once

#include "MeshBuilder.h"

// ground.obj: the lawn. The object stands at (15, 10, 0), so the flat lawn
// lies at local y = -10 (world height 0) and reaches 260 units from the
// object's centre, far past the fence; beyond it gentle hills rise to the
// horizon. Texture coordinates repeat the grass tile every 16 world units.
MeshBuilder groundModel();
