#pragma once

#include "Image.h"

// tree_texture.dds: furrowed brown bark, and three leafy greens in soft
// painted clumps, lighter towards the top of each crown.
Image treeTexture();

// The clumpy leaf look on its own, shared with the flower texture's leaf.
glm::dvec3 leafTone(double s, double t, const glm::dvec3& dark, const glm::dvec3& mid, const glm::dvec3& light,
                    unsigned seed);
