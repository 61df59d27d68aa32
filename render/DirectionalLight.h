#pragma once

#include <glm/glm.hpp>

// The scene's one light. `enabled` is stored but no material consults it.
struct DirectionalLight {
    // Stores the direction normalised.
    DirectionalLight(glm::vec3 color, glm::vec3 direction, bool enabled);

    bool enabled;
    glm::vec3 color;
    glm::vec3 direction;
};
