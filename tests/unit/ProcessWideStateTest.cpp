#include "app/Input.h"
#include "app/SceneObjects.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/SceneTestWorld.h"

#include "app/camera/Camera.h"
#include "physics/Octtree.h"
#include "physics/PhysxDynamicEntity.h"
#include "render/ParticleRenderer.h"
#include "render/ParticleSimulation.h"
#include "render/ResourceCache.h"
#include "render/Texture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// A case that changes everything process-wide, through the game's own writers
// where they need no context, leaves nothing behind for the next case.
TEST(ProcessWideState, ResetPutsBackTheStateBeforeMain)
{
    std::srand(1);
    const int firstDraw = std::rand();

    keyCallback(nullptr, GLFW_KEY_W, 0, GLFW_PRESS, 0);
    keyCallback(nullptr, GLFW_KEY_L, 0, GLFW_PRESS, 0);
    keyCallback(nullptr, GLFW_KEY_U, 0, GLFW_PRESS, 0);
    mouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    scrollCallback(nullptr, 0.0, 4.0);
    speedFactor = 1.8f;
    backFaceCulling = false;
    wireframe = true;
    textureCount = 5;
    allocateParticlePool(10);
    lastUsedParticle = 7;
    particleRenderer.maxCount = 10;
    particleRenderer.activeCount = 3;
    particleRenderer.vao = 4;
    gameCamera = Camera(60.0f, 1.0f, 0.1f, 1000.0f, glm::vec3(0.0f, 0.0f, 7.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    octree = Octtree(glm::vec3(0.0f), glm::vec3(1000.0f, 100.0f, 1000.0f), 4, 10.0f, 40.0f);
    bee = std::make_shared<PhysxDynamicEntity>(testWorld(), nullptr);
    staticEntities.push_back(entityAt(glm::vec3(0.0f)));
    ResourceCache::create();
    std::rand();

    resetProcessWideState();

    EXPECT_TRUE(std::none_of(std::begin(keys), std::end(keys), [](bool held) { return held; }));
    EXPECT_EQ(speedFactor, 1.0f);
    EXPECT_TRUE(showHud);
    EXPECT_TRUE(useLod);
    EXPECT_TRUE(backFaceCulling);
    EXPECT_FALSE(wireframe);
    EXPECT_EQ(zoom, 15.0f);
    EXPECT_FALSE(leftMouseDown);
    EXPECT_EQ(textureCount, 0);
    EXPECT_EQ(maxParticles, 0);
    EXPECT_EQ(particlePool, nullptr);
    EXPECT_EQ(particlePositionSize, nullptr);
    EXPECT_EQ(lastUsedParticle, 0);
    EXPECT_EQ(particleRenderer.maxCount, 0);
    EXPECT_EQ(particleRenderer.activeCount, 0);
    EXPECT_EQ(particleRenderer.vao, 0u);
    EXPECT_EQ(gameCamera.projection, glm::mat4(1.0f));
    EXPECT_EQ(gameCamera.position, glm::vec3(0.0f));
    EXPECT_EQ(gameCamera.target, glm::vec3(0.0f));
    EXPECT_TRUE(octree.nodes.empty());
    EXPECT_EQ(octree.capacity, 0u);
    EXPECT_EQ(bee, nullptr);
    EXPECT_TRUE(staticEntities.empty());
    EXPECT_EQ(ResourceCache::get(), nullptr);
    EXPECT_EQ(std::rand(), firstDraw);
}

} // namespace
