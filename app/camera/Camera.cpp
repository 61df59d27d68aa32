#include "Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <limits>

namespace {

const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);

// The unit vector from the target to the eye. The zoom has no bound, so the eye
// can sit on the target (distance 0, or so small that its square underflows),
// where that vector has no direction: the orbit angles then give the one that
// any positive distance would, and no NaN reaches the view matrix or the bee's
// movement.
glm::vec3 towardsEye(glm::vec3 position, glm::vec3 target, float yaw, float pitch)
{
    const glm::vec3 offset = position - target;
    if (glm::dot(offset, offset) >= std::numeric_limits<float>::min())
        return glm::normalize(offset);
    const float y = glm::radians(yaw);
    const float p = glm::radians(pitch);
    return glm::vec3(-glm::sin(y) * glm::cos(p), -glm::sin(p), glm::cos(y) * glm::cos(p));
}

} // namespace

Camera::Camera()
    : projection(1.0f), lastX(0.0f), lastY(0.0f), yaw(0.0f), pitch(0.0f), position(0.0f), target(0.0f), right(0.0f)
{
}

Camera::Camera(float fov, float aspect, float nearPlane, float farPlane, glm::vec3 position, glm::vec3 target)
    : projection(glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane)),
      lastX(0.0f),
      lastY(0.0f),
      yaw(0.0f),
      pitch(0.0f),
      position(position),
      target(target),
      right(0.0f)
{
}

Camera::~Camera() = default;

glm::mat4 Camera::getViewMatrix()
{
    const glm::vec3 zaxis = towardsEye(position, target, yaw, pitch);
    const glm::vec3 xaxis = glm::normalize(glm::cross(worldUp, zaxis));
    const glm::vec3 yaxis = glm::normalize(glm::cross(zaxis, xaxis));
    right = xaxis;

    glm::mat4 orientation(1.0f);
    for (int column = 0; column < 3; ++column) {
        orientation[column][0] = xaxis[column];
        orientation[column][1] = yaxis[column];
        orientation[column][2] = zaxis[column];
    }
    glm::mat4 translation(1.0f);
    translation[3] = glm::vec4(-position, 1.0f);
    return orientation * translation;
}

glm::mat4 Camera::getProjectionMatrix()
{
    return projection;
}

glm::vec3 Camera::getPosition()
{
    return position;
}

glm::vec3 Camera::getDirection()
{
    return towardsEye(position, target, yaw, pitch);
}

glm::vec3 Camera::getRight()
{
    return right;
}

void Camera::setTarget(glm::vec3 newTarget)
{
    target = newTarget;
}

void Camera::update(double cursorX, double cursorY, float distance, bool dragging, glm::vec3 newTarget)
{
    target = newTarget;
    if (dragging) {
        const float dx = static_cast<float>(cursorX - lastX);
        const float dy = static_cast<float>(lastY - cursorY);
        yaw += 0.5f * dx;
        pitch += 0.5f * dy;
        if (pitch > 89.0f)
            pitch = 89.0f;
        if (pitch < -89.0f)
            pitch = -89.0f;
    }
    // Tracked on every update, so that a drag starts from the previous frame's
    // cursor without a jump.
    lastX = static_cast<float>(cursorX);
    lastY = static_cast<float>(cursorY);

    const float y = glm::radians(yaw);
    const float p = glm::radians(pitch);
    position.x = target.x - glm::sin(y) * distance * glm::cos(p);
    position.y = target.y - glm::sin(p) * distance;
    if (position.y < 0.0f)
        position.y = 0.0f;
    position.z = target.z + glm::cos(y) * distance * glm::cos(p);
}
