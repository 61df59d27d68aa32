#pragma once

#include <glm/glm.hpp>

// One slot of the particle pool: live while `life` > 0, free while `life` < 0.
struct Particle {
    glm::vec3 position{0.0f};  // world units
    glm::vec3 speed{0.0f};     // world units per second
    float size = 0.0f;
    float life = 0.0f;            // seconds left
    float cameraDistance = 0.0f;  // to the camera's eye at the latest update; -1 when free or dead

    // Farther first: an ascending sort by this puts free and dead slots (-1) last.
    bool operator<(const Particle& other) const { return cameraDistance > other.cameraDistance; }
};
