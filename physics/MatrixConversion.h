#pragma once

#include "physics/px/PxMat44.h"

#include <glm/glm.hpp>

// Element-wise copies between the two 4x4 matrix types: out[column][row] =
// in[column][row]. Both store by columns, so nothing is transposed.
void toPxMat44(const glm::mat4& in, physx::PxMat44& out);
void toGlmMat4(const physx::PxMat44& in, glm::mat4& out);
