#include "Game.h"

#include "Bloom.h"
#include "FrameBody.h"
#include "Input.h"
#include "RenderState.h"
#include "SceneFactories.h"
#include "SceneObjects.h"
#include "Settings.h"

#include "app/camera/Camera.h"
#include "physics/Octtree.h"
#include "physics/OcttreeNode.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "physics/PhysxSystem.h"
#include "render/BaseMaterial.h"
#include "render/CelShadedMaterial.h"
#include "render/DirectionalLight.h"
#include "render/ParticleRenderer.h"
#include "render/ParticleSimulation.h"
#include "render/ResourceCache.h"
#include "render/ShaderNew.h"
#include "render/TextRenderer.h"
#include "render/TextureMaterial.h"

#include <GLFW/glfw3.h>

#include <cassert>
#include <optional>
#include <string>
#include <vector>

// The objects of the start-up, declared in the order of their creation, so that
// they are released in the reverse order. Each is made by start(), in this
// order; the scene objects also go into the process-wide lists.
struct Game::Objects {
    std::optional<PhysxSystem> physx;
    std::optional<TextRenderer> text;
    std::shared_ptr<ShaderNew> celShader;
    std::shared_ptr<ShaderNew> woodShader;
    std::shared_ptr<ShaderNew> brightnessShader;
    std::shared_ptr<ShaderNew> finalShader;
    std::shared_ptr<ShaderNew> particleShader;
    std::shared_ptr<BaseMaterial> playerMaterial;
    std::shared_ptr<BaseMaterial> woodMaterial;
    std::shared_ptr<BaseMaterial> groundMaterial;
    std::shared_ptr<BaseMaterial> flowerMaterial;
    std::shared_ptr<BaseMaterial> treeMaterial;
    std::shared_ptr<BaseMaterial> gardenHoseMaterial;
    std::shared_ptr<BaseMaterial> powerUpMaterial;
    std::shared_ptr<BaseMaterial> fenceMaterial;
    std::shared_ptr<TextureMaterial> particleMaterial;
    std::shared_ptr<BaseMaterial> defaultMaterial;
    std::shared_ptr<PhysxStaticEntity> groundEntity;
    std::shared_ptr<PhysxStaticEntity> stumpEntity;
    std::shared_ptr<PhysxStaticEntity> powerUpEntity;
    std::optional<DirectionalLight> dirL;
    // The full-screen quad and the two off-screen framebuffers; only fbo is
    // deleted, the rest ends with the context.
    GLuint rectVAO = 0;
    GLuint rectVBO = 0;
    GLuint fbo = 0;
    GLuint colorAttachmentID = 0;
    GLuint depthAttachmentID = 0;
    GLuint fbo2 = 0;
    GLuint colorAttachmentID2 = 0;
    GLuint depthAttachmentID2 = 0;
    std::optional<FrameBody> frameLoop;
};

namespace {

const glm::mat4 identity(1.0f);
const glm::vec3 unshaded(1.0f, 1.0f, 1.0f);

std::shared_ptr<BaseMaterial> celShaded(const std::shared_ptr<ShaderNew>& shader, const std::string& texturePath,
                                        glm::vec3 coefficients)
{
    return std::make_shared<CelShadedMaterial>(shader, ResourceCache::get()->getTexture(texturePath), coefficients,
                                               1.0f);
}

void insertIntoOctree(LODModel levels)
{
    octree.insert(OcttreeNode(std::move(levels)));
}

struct FencePiece {
    const char* modelPath;
    glm::vec3 position;
};

const FencePiece fencePieces[] = {
    {"assets/models/fence.obj", {-70.0f, 0.0f, 86.0f}},
    {"assets/models/fence.obj", {-70.0f, 0.0f, -86.0f}},
    {"assets/models/fenceSide.obj", {-71.0f, 0.0f, -86.0f}},
    {"assets/models/fenceSide.obj", {101.0f, 0.0f, -86.0f}},
};

} // namespace

Game::Game() = default;
Game::~Game() = default;

void Game::createResourceCache()
{
    ResourceCache::create();
}

void Game::installInputCallbacks(GLFWwindow* gameWindow)
{
    glfwSetKeyCallback(gameWindow, keyCallback);
    glfwSetMouseButtonCallback(gameWindow, mouseButtonCallback);
    glfwSetScrollCallback(gameWindow, scrollCallback);
}

void Game::startUp(const Settings& settings, GLFWwindow* gameWindow)
{
    installInputCallbacks(gameWindow);
    setInitialGlState();
    start(settings, gameWindow);
}

void Game::start(const Settings& settings, GLFWwindow* gameWindow)
{
    assert(!objects && "Game::start(): the game has started already");
    assert(ResourceCache::get() && "Game::start(): createResourceCache() comes first");
    window = gameWindow;
    objects = std::make_unique<Objects>();
    Objects& o = *objects;
    ResourceCache& cache = *ResourceCache::get();

    o.physx.emplace();
    o.text.emplace();

    o.celShader = cache.getShader("assets/shader/cel");
    o.woodShader = cache.getShader("assets/shader/wood");
    o.brightnessShader = cache.getShader("assets/shader/brightness");
    o.finalShader = cache.getShader("assets/shader/final");
    o.particleShader = cache.getShader("assets/shader/particle");
    o.text->setShader(cache.getShader("assets/shader/textShader"));
    // A uniform belongs to its program: the final composition keeps this value.
    o.finalShader->use();
    o.finalShader->setUniform(0, settings.emissionIntensity);

    // The textures are created in this order.
    o.playerMaterial = celShaded(o.celShader, "assets/textures/bee_new.dds", glm::vec3(0.1f, 0.7f, 0.3f));
    o.woodMaterial = std::make_shared<BaseMaterial>(o.woodShader);
    o.groundMaterial =
        std::make_shared<TextureMaterial>(o.celShader, cache.getTexture("assets/textures/ground_texture.dds"));
    o.flowerMaterial = celShaded(o.celShader, "assets/textures/flower_texture.dds", unshaded);
    o.treeMaterial = celShaded(o.celShader, "assets/textures/tree_texture.dds", unshaded);
    o.gardenHoseMaterial = celShaded(o.celShader, "assets/textures/hose_texture.dds", unshaded);
    o.powerUpMaterial = celShaded(o.celShader, "assets/textures/powerUp_texture.dds", unshaded);
    o.fenceMaterial = celShaded(o.celShader, "assets/textures/fence.dds", unshaded);
    o.particleMaterial =
        std::make_shared<TextureMaterial>(o.particleShader, cache.getTexture("assets/textures/particles.dds"));
    cache.defaultMaterial = std::make_shared<BaseMaterial>(o.celShader);
    o.defaultMaterial = cache.defaultMaterial;

    bee = createDynamicEntity("assets/models/biene.obj", o.playerMaterial, identity, glm::vec3(15.0f, 10.0f, 0.0f),
                              *o.physx);
    // The ground that collides is the physics world's plane; this one has no shape.
    o.groundEntity = createStaticEntity("assets/models/ground.obj", o.groundMaterial, identity,
                                        glm::vec3(15.0f, 10.0f, 0.0f), *o.physx, false, StaticEntityType::Ground);
    o.stumpEntity = createStaticEntity("assets/models/treeStump.obj", o.woodMaterial, identity,
                                       glm::vec3(30.0f, 0.0f, 0.0f), *o.physx, false, StaticEntityType::Stump);
    o.powerUpEntity = createStaticEntity("assets/models/powerUp.obj", o.powerUpMaterial, identity,
                                         glm::vec3(0.0f, 0.0f, -65.0f), *o.physx, false, StaticEntityType::PowerUp);

    octree = Octtree(glm::vec3(0.0f), glm::vec3(1000.0f, 100.0f, 1000.0f), 4, settings.lodDistanceMin,
                     settings.lodDistanceMax);
    spawnTrees(18, o.treeMaterial, *o.physx);
    spawnFlowers(37, o.flowerMaterial, *o.physx);

    // The pool comes first, so that the renderer is handed its settled
    // capacity and both agree.
    allocateParticlePool(settings.particles);
    particleRenderer.init(o.particleMaterial, static_cast<float>(maxParticles));

    insertIntoOctree(createLodEntity({"assets/models/gardenHose.obj", "assets/models/gardenHose_LOD1.obj"},
                                     o.gardenHoseMaterial, identity, glm::vec3(-7.0f, 0.0f, -9.5f), *o.physx,
                                     false, StaticEntityType::GardenHose));
    for (const FencePiece& piece : fencePieces)
        insertIntoOctree(createLodEntity({piece.modelPath}, o.fenceMaterial, identity, piece.position, *o.physx,
                                         false, StaticEntityType::Default));

    gameCamera = Camera(settings.fov,
                        static_cast<float>(settings.windowWidth) / static_cast<float>(settings.windowHeight),
                        settings.nearPlane, settings.farPlane, glm::vec3(0.0f, 0.0f, 7.0f),
                        glm::vec3(0.0f, 1.0f, 0.0f));
    o.dirL.emplace(glm::vec3(0.6f, 0.6f, 0.6f), glm::vec3(0.0f, -1.0f, -1.0f), true);

    createScreenQuad(&o.rectVAO, &o.rectVBO);
    createFramebuffer(settings.windowWidth, settings.windowHeight, &o.fbo, &o.colorAttachmentID,
                      &o.depthAttachmentID);
    createFramebuffer(settings.windowWidth, settings.windowHeight, &o.fbo2, &o.colorAttachmentID2,
                      &o.depthAttachmentID2);

    o.frameLoop.emplace(*o.physx, o.powerUpEntity, settings.roundTime, static_cast<float>(glfwGetTime()));
}

void Game::frame()
{
    frameBody().run(*this);
}

void Game::runFramePass()
{
    frame();
    glfwSwapBuffers(window);
    glfwPollEvents();
    if (backFaceCulling)
        setFaceCulling(true);
}

void Game::releaseWithContext()
{
    if (objects)
        deleteFramebuffer(objects->fbo);
}

void Game::releaseAfterWindow()
{
    ResourceCache::destroy();
    objects.reset();
}

FrameBody& Game::frameBody()
{
    assert(objects && objects->frameLoop && "Game::frameBody(): the game has not started");
    return *objects->frameLoop;
}

PhysxSystem& Game::physics()
{
    assert(objects && objects->physx && "Game::physics(): the game has not started");
    return *objects->physx;
}

double Game::readClock()
{
    return glfwGetTime();
}

glm::dvec2 Game::readCursor()
{
    glm::dvec2 cursor(0.0);
    glfwGetCursorPos(window, &cursor.x, &cursor.y);
    return cursor;
}

void Game::beginScenePass()
{
    bindSceneFramebuffer(objects->fbo, wireframe);
    bee->draw(&gameCamera, &*objects->dirL);
}

void Game::drawGroundAndStump()
{
    DirectionalLight* light = &*objects->dirL;
    objects->groundEntity->draw(&gameCamera, light);
    objects->stumpEntity->draw(&gameCamera, light);
}

void Game::drawOctree()
{
    octree.draw(&gameCamera, &*objects->dirL);
}

void Game::drawText(const HudText& text)
{
    objects->text->renderText(text.text, text.x, text.y, text.scale, text.colour);
}

void Game::drawParticles(int count)
{
    particleRenderer.upload(particlePositionSize, count);
    particleRenderer.draw(gameCamera);
}

void Game::drawPowerUp()
{
    objects->powerUpEntity->draw(&gameCamera, &*objects->dirL);
}

void Game::composeFrame()
{
    const Objects& o = *objects;
    runBloomPasses(*o.brightnessShader, *o.finalShader,
                   BloomTargets{o.rectVAO, o.colorAttachmentID, o.fbo2, o.colorAttachmentID2});
}
