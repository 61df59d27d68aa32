#pragma once

#include <glm/glm.hpp>

#include <cstddef>

// One vertex as the vertex buffer holds it: 32 bytes, no gaps, at attribute
// locations 0 (position), 1 (texture coordinate) and 2 (normal). All zero by default.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec2 texCoords{0.0f};
    glm::vec3 normal{0.0f};
};

static_assert(sizeof(Vertex) == 32, "Vertex: the buffer layout is 32 bytes a vertex");
static_assert(offsetof(Vertex, position) == 0, "Vertex: position at byte 0");
static_assert(offsetof(Vertex, texCoords) == 12, "Vertex: texture coordinate at byte 12");
static_assert(offsetof(Vertex, normal) == 20, "Vertex: normal at byte 20");
