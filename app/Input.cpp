#include "Input.h"

#include "RenderState.h"
#include "SceneObjects.h"

#include "app/camera/Camera.h"
#include "physics/Octtree.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/px/PxPhysicsAPI.h"

#include <GLFW/glfw3.h>

#include <cassert>
#include <cmath>
#include <limits>

namespace {

bool isRecordedKey(int key)
{
    return key > 0 && key < keyCount;
}

// The vector is finite and long enough to be normalised.
template <typename Vector>
bool hasDirection(Vector v)
{
    const float lengthSquared = glm::dot(v, v);
    return std::isfinite(lengthSquared) && lengthSquared >= std::numeric_limits<float>::min();
}

// The horizontal frame that the keys move the bee in.
struct MoveFrame {
    float heading;       // radians about the world's y axis
    glm::vec2 forward;   // (x, z) of the horizontal unit vector from the bee towards the eye
    glm::vec3 right;     // the camera's unit right vector, horizontal
};

// The camera's view as moveBee needs it. The zoom has no bound, so the eye may
// sit straight above or below the bee (at distance 0, clamped to the ground),
// where the view has no horizontal part, and the right vector is (0, 0, 0)
// until the camera's first view matrix: in both cases the camera's yaw still
// says where it faces, and no NaN reaches the bee's velocity or pose.
MoveFrame moveFrame(Camera& camera)
{
    MoveFrame frame;
    const glm::vec3 d = camera.getDirection();
    const glm::vec2 flat(d.x, d.z);
    if (hasDirection(flat)) {
        const glm::vec3 newDirection = glm::normalize(d);
        frame.heading = std::atan2(newDirection.x, newDirection.z);
        frame.forward = glm::normalize(flat);
    } else {
        const float yaw = glm::radians(camera.yaw);
        frame.forward = glm::vec2(-std::sin(yaw), std::cos(yaw));
        frame.heading = std::atan2(frame.forward.x, frame.forward.y);
    }
    const glm::vec3 cRight = camera.getRight();
    frame.right = hasDirection(cRight) ? glm::normalize(cRight) : glm::vec3(frame.forward.y, 0.0f, -frame.forward.x);
    return frame;
}

physx::PxVec3 toPx(glm::vec3 v)
{
    return physx::PxVec3(v.x, v.y, v.z);
}

} // namespace

void keyCallback(GLFWwindow* window, int key, int, int action, int)
{
    if (action == GLFW_PRESS && isRecordedKey(key))
        keys[key] = true;
    if (action == GLFW_RELEASE && isRecordedKey(key)) {
        keys[key] = false;
        // Before the start-up has made the bee there is nothing to stop.
        if (bee)
            bee->getActor()->setLinearVelocity(physx::PxVec3(0.0f), true);
    }
    if (action != GLFW_PRESS)
        return;
    switch (key) {
    case GLFW_KEY_L:
        useLod = !useLod;
        break;
    case GLFW_KEY_U:
        showHud = !showHud;
        break;
    case GLFW_KEY_ESCAPE:
        glfwSetWindowShouldClose(window, GLFW_TRUE);
        break;
    case GLFW_KEY_F1:
        wireframe = !wireframe;
        setWireframe(wireframe);
        break;
    case GLFW_KEY_F2:
        backFaceCulling = !backFaceCulling;
        setFaceCulling(backFaceCulling);
        break;
    default:
        break;
    }
}

void mouseButtonCallback(GLFWwindow*, int button, int action, int)
{
    if (button != GLFW_MOUSE_BUTTON_LEFT)
        return;
    if (action == GLFW_PRESS)
        leftMouseDown = true;
    else if (action == GLFW_RELEASE)
        leftMouseDown = false;
}

void scrollCallback(GLFWwindow*, double, double yOffset)
{
    zoom = zoom - static_cast<float>(yOffset) * 0.5f;
}

bool isPollinateKeyDown()
{
    return keys[GLFW_KEY_E];
}

glm::vec3 moveBee()
{
    assert(bee && "moveBee(): the bee does not exist yet");
    physx::PxRigidDynamic& actor = *bee->getActor();
    const float s = 8.0f * speedFactor;
    const float c = 5.0f * speedFactor;
    const MoveFrame frame = moveFrame(gameCamera);
    const glm::vec2 f = frame.forward;
    const glm::vec3 cRight = frame.right;

    // Later tests replace what earlier ones set.
    if (keys[GLFW_KEY_W])
        actor.setLinearVelocity(physx::PxVec3(-s * f.x, 0.0f, -s * f.y), true);
    if (keys[GLFW_KEY_A])
        actor.setLinearVelocity(toPx(-s * cRight), true);
    if (keys[GLFW_KEY_W] && keys[GLFW_KEY_A])
        actor.setLinearVelocity(physx::PxVec3(s * (-f.x - cRight.x), 0.0f, s * (-f.y - cRight.z)), true);
    if (keys[GLFW_KEY_S])
        actor.setLinearVelocity(physx::PxVec3(s * f.x, 0.0f, s * f.y), true);
    if (keys[GLFW_KEY_D])
        actor.setLinearVelocity(toPx(s * cRight), true);
    if (keys[GLFW_KEY_W] && keys[GLFW_KEY_D])
        actor.setLinearVelocity(physx::PxVec3(s * (-f.x + cRight.x), 0.0f, s * (-f.y + cRight.z)), true);
    if (keys[GLFW_KEY_SPACE]) {
        const physx::PxVec3 v = actor.getLinearVelocity();
        actor.setLinearVelocity(physx::PxVec3(v.x, c, v.z), true);
    }
    if (keys[GLFW_KEY_LEFT_SHIFT]) {
        const physx::PxVec3 v = actor.getLinearVelocity();
        actor.setLinearVelocity(physx::PxVec3(v.x, -c, v.z), true);
    }

    const physx::PxVec3 position = actor.getGlobalPose().p;
    actor.setGlobalPose(physx::PxTransform(position, physx::PxQuat(frame.heading, physx::PxVec3(0.0f, 1.0f, 0.0f))),
                        true);
    return glm::vec3(position.x, position.y, position.z);
}
