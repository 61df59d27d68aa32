/*
 * Normalises the direction once here, so materials pass a unit vector.
 */
#include "DirectionalLight.h"

DirectionalLight::DirectionalLight(glm::vec3 color, glm::vec3 direction, bool enabled)
    : enabled(enabled), color(color), direction(glm::normalize(direction))
{
}
