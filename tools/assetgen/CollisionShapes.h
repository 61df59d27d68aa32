#pragma once

// The scene objects' collision shapes, which the models are built on: the
// game's own (physics/StaticEntityShapes.h, the one header of the game that
// the generators read), with their places as the generators' vectors.
#include "physics/StaticEntityShapes.h"

#include <glm/glm.hpp>

inline glm::dvec3 toDvec3(const staticShapes::Vector& v)
{
    return {v.x, v.y, v.z};
}
