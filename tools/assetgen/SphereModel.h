#pragma once

#include "MeshBuilder.h"

// sphere.obj: the far detail level of trees and flowers alike. A round crown
// on a short stalk; drawn with the tree texture it is a distant tree, with the
// flower texture a distant blossom (both atlases share the regions it uses).
MeshBuilder sphereModel();
