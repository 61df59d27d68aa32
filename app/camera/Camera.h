#pragma once

#include <glm/glm.hpp>

// The orbit camera: a perspective projection and an eye that orbits a target on
// a sphere of the zoom distance, never below the ground plane y = 0. A plain,
// copyable value.
class Camera {
public:
    Camera();
    Camera(float fov, float aspect, float nearPlane, float farPlane, glm::vec3 position, glm::vec3 target);
    ~Camera();

    // Builds the look-at view matrix and stores the right vector as it does.
    glm::mat4 getViewMatrix();
    glm::mat4 getProjectionMatrix();
    glm::vec3 getPosition();
    // The unit vector from the target towards the eye (the opposite of the view).
    glm::vec3 getDirection();
    // The right vector of the latest getViewMatrix on this object; (0, 0, 0) before.
    glm::vec3 getRight();
    void setTarget(glm::vec3 target);

    // Moves the orbit: the target becomes `target`; while dragging, the cursor's
    // movement since the last update turns yaw and pitch by 0.5 degree per pixel.
    void update(double cursorX, double cursorY, float distance, bool dragging, glm::vec3 target);

    glm::mat4 projection;
    float lastX;
    float lastY;
    float yaw;    // degrees, unbounded
    float pitch;  // degrees, within [-89, 89]
    glm::vec3 position;
    glm::vec3 target;
    glm::vec3 right;
};

// The game's one camera, a process-wide object (defined in ProcessWide.cpp).
extern Camera gameCamera;
