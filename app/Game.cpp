/*
 * Sets the game up and acts as the frame body's host. startUp installs the input callbacks, sets
 * the initial GL state and calls start. start builds Objects step by step: the physics world, text
 * renderer, programs, materials, entities, garden, particles, camera and light, framebuffers, and
 * last the FrameBody. Each frame, runFramePass runs that body, which calls back into Game's clock,
 * cursor and draw methods, then swaps and polls. Shutdown takes two calls: releaseWithContext
 * deletes framebuffer A while the context is current, and releaseAfterWindow then drops the cache
 * and all objects. Many objects also land in process-wide globals such as bee, octree, gameCamera
 * and particleRenderer.
 */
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
    // std::optional lets start construct the world at its own step, rather than when Objects
    // itself is made.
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
    // The light is built late, by placeCameraAndLight, so it waits in an optional.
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
    // The frame body is declared last, so it is destroyed first. It holds a reference to physx,
    // which is declared first and so outlives it.
    std::optional<FrameBody> frameLoop;

    // The steps of start() between the text renderer and the frame-loop state,
    // in the order it takes them; each makes the objects it names.
    void loadPrograms(float emissionIntensity);
    void makeMaterials();
    void createBeeAndSingleObjects();
    void plantGarden(const Settings& settings);
    void startParticles(int requestedCapacity);
    void addHoseAndFence();
    void placeCameraAndLight(const Settings& settings);
    void createFramebuffers(const Settings& settings);
};

namespace {

const glm::mat4 identity(1.0f);
// All three coefficients are 1; among the materials made here, only the bee's uses other values.
const glm::vec3 unshaded(1.0f, 1.0f, 1.0f);

std::shared_ptr<BaseMaterial> celShaded(const std::shared_ptr<ShaderNew>& shader, const std::string& texturePath,
                                        glm::vec3 coefficients)
{
    return std::make_shared<CelShadedMaterial>(shader, ResourceCache::get()->getTexture(texturePath), coefficients,
                                               1.0f);
}

void insertIntoOctree(LODModel levels)
{
    // The LOD levels are moved into the node, so the caller's copy is left moved-from.
    octree.insert(OcttreeNode(std::move(levels)));
}

struct FencePiece {
    const char* modelPath;
    glm::vec3 position;
};

// Each entry becomes one LOD entity with a single level. The two fence.obj pieces mirror each
// other in z (86 and -86), and the two side pieces sit at x -71 and 101.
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
    // These checks vanish when NDEBUG is defined, so a second start or a missing cache then goes
    // undetected here.
    assert(!objects && "Game::start(): the game has started already");
    assert(ResourceCache::get() && "Game::start(): createResourceCache() comes first");
    window = gameWindow;
    objects = std::make_unique<Objects>();
    Objects& o = *objects;
    // The physics world comes first because every entity factory below takes it.
    o.physx.emplace();
    // The text renderer must exist before loadPrograms, which gives it its program.
    o.text.emplace();
    o.loadPrograms(settings.emissionIntensity);
    o.makeMaterials();
    o.createBeeAndSingleObjects();
    o.plantGarden(settings);
    o.startParticles(settings.particles);
    o.addHoseAndFence();
    o.placeCameraAndLight(settings);
    o.createFramebuffers(settings);
    // Seeding the body's clock with the time now makes the first frame's delta the time since
    // start-up finished. For example, start ending at 3.2 s and the first frame at 3.22 s gives
    // 0.02 s, not 3.22 s.
    o.frameLoop.emplace(*o.physx, o.powerUpEntity, settings.roundTime, static_cast<float>(glfwGetTime()));
}

// The five programs, then the text renderer's, which only the renderer keeps.
void Game::Objects::loadPrograms(float emissionIntensity)
{
    ResourceCache& cache = *ResourceCache::get();
    celShader = cache.getShader("assets/shader/cel");
    woodShader = cache.getShader("assets/shader/wood");
    brightnessShader = cache.getShader("assets/shader/brightness");
    finalShader = cache.getShader("assets/shader/final");
    particleShader = cache.getShader("assets/shader/particle");
    // The text program reaches only the renderer; Objects keeps no pointer to it.
    text->setShader(cache.getShader("assets/shader/textShader"));
    // A uniform belongs to its program: the final composition keeps this value.
    finalShader->use();
    finalShader->setUniform(0, emissionIntensity);
}

// The textures are created in this order; the default material comes last.
void Game::Objects::makeMaterials()
{
    ResourceCache& cache = *ResourceCache::get();
    playerMaterial = celShaded(celShader, "assets/textures/bee_new.dds", glm::vec3(0.1f, 0.7f, 0.3f));
    woodMaterial = std::make_shared<BaseMaterial>(woodShader);
    groundMaterial =
        std::make_shared<TextureMaterial>(celShader, cache.getTexture("assets/textures/ground_texture.dds"));
    flowerMaterial = celShaded(celShader, "assets/textures/flower_texture.dds", unshaded);
    treeMaterial = celShaded(celShader, "assets/textures/tree_texture.dds", unshaded);
    gardenHoseMaterial = celShaded(celShader, "assets/textures/hose_texture.dds", unshaded);
    powerUpMaterial = celShaded(celShader, "assets/textures/powerUp_texture.dds", unshaded);
    fenceMaterial = celShaded(celShader, "assets/textures/fence.dds", unshaded);
    particleMaterial =
        std::make_shared<TextureMaterial>(particleShader, cache.getTexture("assets/textures/particles.dds"));
    // The default material goes both into the cache and into Objects, so it lives as long as
    // either of them holds it.
    cache.defaultMaterial = std::make_shared<BaseMaterial>(celShader);
    defaultMaterial = cache.defaultMaterial;
}

// The bee, then the ground, the stump and the power-up, which also go into
// staticEntities in this order.
void Game::Objects::createBeeAndSingleObjects()
{
    // The bee is a process-wide global that the scene pass and FrameBody read.
    bee = createDynamicEntity("assets/models/biene.obj", playerMaterial, identity, glm::vec3(15.0f, 10.0f, 0.0f),
                              *physx);
    // The ground that collides is the physics world's plane; this one has no shape.
    groundEntity = createStaticEntity("assets/models/ground.obj", groundMaterial, identity,
                                      glm::vec3(15.0f, 10.0f, 0.0f), *physx, false, StaticEntityType::Ground);
    stumpEntity = createStaticEntity("assets/models/treeStump.obj", woodMaterial, identity,
                                     glm::vec3(30.0f, 0.0f, 0.0f), *physx, false, StaticEntityType::Stump);
    powerUpEntity = createStaticEntity("assets/models/powerUp.obj", powerUpMaterial, identity,
                                       glm::vec3(0.0f, 0.0f, -65.0f), *physx, false, StaticEntityType::PowerUp);
}

// The configured octree replaces the default one before anything goes in;
// then the trees and the flowers.
void Game::Objects::plantGarden(const Settings& settings)
{
    // Assigning a new octree discards the default one. Anything inserted before this line would be
    // lost, which is why the trees and flowers follow it.
    octree = Octtree(glm::vec3(0.0f), glm::vec3(1000.0f, 100.0f, 1000.0f), 4, settings.lodDistanceMin,
                     settings.lodDistanceMax);
    spawnTrees(18, treeMaterial, *physx);
    spawnFlowers(37, flowerMaterial, *physx);
}

// The pool comes first, so that the renderer is handed its settled capacity
// and both agree.
void Game::Objects::startParticles(int requestedCapacity)
{
    allocateParticlePool(requestedCapacity);
    // maxParticles is read after allocation, so the renderer gets the capacity the pool settled
    // on, passed as a float.
    particleRenderer.init(particleMaterial, static_cast<float>(maxParticles));
}

void Game::Objects::addHoseAndFence()
{
    insertIntoOctree(createLodEntity({"assets/models/gardenHose.obj", "assets/models/gardenHose_LOD1.obj"},
                                     gardenHoseMaterial, identity, glm::vec3(-7.0f, 0.0f, -9.5f), *physx, false,
                                     StaticEntityType::GardenHose));
    for (const FencePiece& piece : fencePieces)
        insertIntoOctree(createLodEntity({piece.modelPath}, fenceMaterial, identity, piece.position, *physx, false,
                                         StaticEntityType::Default));
}

void Game::Objects::placeCameraAndLight(const Settings& settings)
{
    // The aspect ratio comes from the configured window size: for example, 800 x 600 gives 1.333.
    gameCamera = Camera(settings.fov,
                        static_cast<float>(settings.windowWidth) / static_cast<float>(settings.windowHeight),
                        settings.nearPlane, settings.farPlane, glm::vec3(0.0f, 0.0f, 7.0f),
                        glm::vec3(0.0f, 1.0f, 0.0f));
    dirL.emplace(glm::vec3(0.6f, 0.6f, 0.6f), glm::vec3(0.0f, -1.0f, -1.0f), true);
}

// The full-screen quad, then framebuffers A and B, both the window's size.
void Game::Objects::createFramebuffers(const Settings& settings)
{
    createScreenQuad(&rectVAO, &rectVBO);
    // If this throws, framebuffer B and the frame body are never made.
    createFramebuffer(settings.windowWidth, settings.windowHeight, &fbo, &colorAttachmentID, &depthAttachmentID);
    createFramebuffer(settings.windowWidth, settings.windowHeight, &fbo2, &colorAttachmentID2, &depthAttachmentID2);
}

void Game::frame()
{
    // Game passes itself as the host, so the body's draws come back to the methods below.
    frameBody().run(*this);
}

void Game::runFramePass()
{
    frame();
    // The swap comes after composeFrame has drawn into the window's framebuffer.
    glfwSwapBuffers(window);
    glfwPollEvents();
    // Culling is switched back on for the next scene pass, because the bloom passes turned it off.
    if (backFaceCulling)
        setFaceCulling(true);
}

void Game::releaseWithContext()
{
    // objects is null when start never ran, and then there is nothing to delete.
    if (objects)
        deleteFramebuffer(objects->fbo);
}

void Game::releaseAfterWindow()
{
    ResourceCache::destroy();
    // Resetting destroys the objects in reverse declaration order, so the frame body goes first
    // and the physics world last.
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
    // The cursor starts at zero, so a failed query returns the origin.
    glm::dvec2 cursor(0.0);
    glfwGetCursorPos(window, &cursor.x, &cursor.y);
    return cursor;
}

void Game::beginScenePass()
{
    // The wireframe flag goes to the scene pass only; the bloom passes force filled polygons
    // again.
    bindSceneFramebuffer(objects->fbo, wireframe);
    // &* on the optional gives the light's address, so placeCameraAndLight must have run.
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
    // Only the first count entries, the particles updated this frame, are uploaded.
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
    // The targets are rebuilt each frame from the stored names: the quad, A's colour image, and
    // B's framebuffer and colour image.
    runBloomPasses(*o.brightnessShader, *o.finalShader,
                   BloomTargets{o.rectVAO, o.colorAttachmentID, o.fbo2, o.colorAttachmentID2});
}
