/*
 * Checks what the game's start-up builds, using one game started for the whole process and shared
 * by several suites. Poses and the camera are recorded in SetUpTestSuite, before any case runs a
 * frame. Cases compare the garden against plannedStaticEntities, a list rebuilt from the same tree
 * and flower plan, and each material against a table of rows. Contacts are fed to a fresh
 * FrameBody over the started physics. Cases that move the bee or run frames come after the ones
 * that read the recorded start-up state.
 */
#include "tests/support/ActorShapes.h"
#include "tests/support/CapturedCout.h"
#include "tests/support/GardenPlan.h"
#include "tests/support/GlTest.h"
#include "tests/support/OctreeLeaves.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/StartedGame.h"

#include "app/FrameBody.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/SceneObjects.h"
#include "app/Settings.h"

#include "app/camera/Camera.h"
#include "physics/Octtree.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "physics/PhysxSystem.h"
#include "physics/StaticEntityShapes.h"
#include "physics/px/PxPhysicsAPI.h"
#include "render/BaseMaterial.h"
#include "render/CelShadedMaterial.h"
#include "render/DirectionalLight.h"
#include "render/Model.h"
#include "render/ParticleRenderer.h"
#include "render/ResourceCache.h"
#include "render/ShaderNew.h"
#include "render/TextureMaterial.h"

#include <INIReader.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

using namespace physx;

namespace {

// What one entry of staticEntities is meant to be, in order of creation.
struct Planned {
    int type;
    bool pollinable;
    unsigned shapes;
    glm::vec3 position;
    std::string material;  // a row of the material table below
};

// The ground, the stump and the power-up; the trees and the flowers with their
// three detail levels each; the hose with two; the four fence pieces.
std::vector<Planned> plannedStaticEntities()
{
    // Lifts a 2D garden point (x, z) onto the ground plane y = 0, so (95, -40) becomes (95, 0,
    // -40).
    const auto at = [](glm::vec2 p) { return glm::vec3(p.x, 0.0f, p.y); };
    std::vector<Planned> plan = {
        {StaticEntityType::Ground, false, 0, {15, 10, 0}, "ground"},
        {StaticEntityType::Stump, false, 1, {30, 0, 0}, "wood"},
        {StaticEntityType::PowerUp, false, 1, {0, 0, -65}, "powerUp"},
    };
    // Pushes `first`, then `count - 1` detail-level entries of type Default with no shapes, not
    // pollinable, at the same position and with the same material row, so each tree's two lower
    // levels also compare against the tree material.
    const auto levels = [&plan](Planned first, int count) {
        plan.push_back(first);
        for (int level = 1; level < count; ++level)
            plan.push_back({StaticEntityType::Default, false, 0, first.position, first.material});
    };
    for (const glm::vec2& tree : plannedTrees)
        levels({StaticEntityType::Tree, false, 9, at(tree), "tree"}, 3);
    for (const glm::vec2& flower : plannedFlowers)
        levels({StaticEntityType::Flower, true, 3, at(flower), "flower"}, 3);
    levels({StaticEntityType::GardenHose, false, 2, {-7, 0, -9.5f}, "gardenHose"}, 2);
    for (const glm::vec3& fence : {glm::vec3(-70, 0, 86), glm::vec3(-70, 0, -86), glm::vec3(-71, 0, -86),
                                   glm::vec3(101, 0, -86)})
        levels({StaticEntityType::Default, false, 0, fence, "fence"}, 1);
    return plan;
}

// Index of the first flower: the three single objects, then 18 trees of three entries each, giving
// 57. The contact cases then place the last flower at 57 + 3 * 36 = 165 and the hose at 168, and
// the four fences fill 170 to 173 of the 174 entries.
const std::size_t firstFlower = 3 + 3 * 18;

// The game started once per process by the entry point's own start-up, in the
// test window, with the shipped settings and a window of 1280 x 720 at a field
// of view of 50 degrees; it is shared by the suites of this file and ends with
// the process. What the start-up built is noted before any case runs a frame,
// which moves the bee, the power-up and the camera.
class GameStartUp : public GlTest {
protected:
    // Each suite derived from this fixture calls this again; the early return keeps one game and
    // one set of recorded state for the whole process, and nothing deletes it.
    static void SetUpTestSuite()
    {
        if (game)
            return;
        resetProcessWideState();
        settings = readSettings(openSettings(settingsPath));
        settings.windowWidth = 1280;
        settings.windowHeight = 720;
        settings.fov = 50.0f;
        game = new Game;
        startUpOutput = startQuietly(*game, settings, window());
        startUpErrors = glErrors();
        // Poses and the camera are copied here because any later frame moves the bee, the power-up
        // and the camera.
        for (const std::shared_ptr<PhysxStaticEntity>& e : staticEntities)
            poses.push_back(e->getActor()->getGlobalPose());
        beePose = bee->getActor()->getGlobalPose();
        camera = gameCamera;
    }

    void SetUp() override
    {
        GlTest::SetUp();
        // Clears keys such as the W that a case presses, so they do not carry into the next case.
        resetInputState();
    }

    // Uses at(), so an index past the 174 entries throws instead of reading out of range.
    static PhysxStaticEntity& object(std::size_t index) { return *staticEntities.at(index); }

    // The frame body on the started garden, with a clock the case sets.
    static FrameBody freshFrameBody(RecordingHost& host)
    {
        // The host clock and the body's start time are both 100. Entry 2 is the power-up in the
        // plan.
        host.clock = 100.0;
        return FrameBody(game->physics(), staticEntities.at(2), settings.roundTime, 100.0f);
    }

    static Settings settings;
    static Game* game;
    static std::string startUpOutput;
    static std::vector<GlMessage> startUpErrors;
    static std::vector<PxTransform> poses;
    static PxTransform beePose;
    static Camera camera;
};

Settings GameStartUp::settings;
Game* GameStartUp::game = nullptr;
std::string GameStartUp::startUpOutput;
std::vector<GlMessage> GameStartUp::startUpErrors;
std::vector<PxTransform> GameStartUp::poses;
PxTransform GameStartUp::beePose;
Camera GameStartUp::camera;

TEST_F(GameStartUp, StaticEntitiesHold174ObjectsInOrderOfCreation)
{
    EXPECT_TRUE(startUpErrors.empty()) << startUpErrors.front().text;
    const std::vector<Planned> plan = plannedStaticEntities();
    // Pins the garden plan's size, so a change to the tree or flower lists fails here before any
    // per-object comparison.
    ASSERT_EQ(plan.size(), 174u);
    ASSERT_EQ(staticEntities.size(), plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        EXPECT_EQ(object(i).type, plan[i].type);
        EXPECT_EQ(object(i).pollinable, plan[i].pollinable);
        EXPECT_EQ(object(i).getActor()->getNbShapes(), plan[i].shapes);
    }
}

TEST_F(GameStartUp, EveryStaticObjectWroteItsInitEntryInOrder)
{
    std::string expected = "Init:ground, Init:stump, Init:powerUp, ";
    for (std::size_t i = 0; i < plannedTrees.size(); ++i)
        expected += "Init:tree, Init:default, Init:default, ";
    for (std::size_t i = 0; i < plannedFlowers.size(); ++i)
        expected += "Init:flower, Init:default, Init:default, ";
    expected += "Init:garden hose, Init:default, ";
    for (int i = 0; i < 4; ++i)
        expected += "Init:default, ";
    std::string entries;
    // Cuts out each entry from "Init:" through the ", " that follows it, for example "Init:ground,
    // ". The next search starts one past the current match, so entries are collected in the order
    // they were printed.
    for (std::size_t at = startUpOutput.find("Init:"); at != std::string::npos;
         at = startUpOutput.find("Init:", at + 1))
        entries += startUpOutput.substr(at, startUpOutput.find(", ", at) + 2 - at);
    EXPECT_EQ(entries, expected);
}

// The identity quaternion (0, 0, 0, 1), within 1e-6 per component.
void expectNoRotation(const PxQuat& q)
{
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    EXPECT_NEAR(q.w, 1.0f, 1e-6f);
}

TEST_F(GameStartUp, EveryObjectStandsWhereTheGardenIsLaidOut)
{
    const std::vector<Planned> plan = plannedStaticEntities();
    ASSERT_EQ(poses.size(), plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        // Exact equality holds because every planned coordinate, -9.5 included, is exactly
        // representable as a float.
        EXPECT_EQ(poses[i].p, PxVec3(plan[i].position.x, plan[i].position.y, plan[i].position.z));
        expectNoRotation(poses[i].q);
    }
    EXPECT_EQ(beePose.p, PxVec3(15, 10, 0));
    expectNoRotation(beePose.q);
}

TEST_F(GameStartUp, TheBeeIsNoStaticObject)
{
    for (const std::shared_ptr<PhysxStaticEntity>& e : staticEntities)
        EXPECT_NE(static_cast<PxRigidActor*>(e->getActor()), static_cast<PxRigidActor*>(bee->getActor()));
}

enum class Kind { Base, Texture, CelShaded };

// One material of the start-up: the class, the program's base name, the
// texture's path and the cel-shading coefficients and factor.
struct MaterialRow {
    std::string name;
    Kind kind;
    std::string program;
    std::string texture;  // empty: none
    glm::vec3 coefficients;
    float factor;
};

// Lets gtest print a row by its name in failure messages.
void PrintTo(const MaterialRow& row, std::ostream* os)
{
    *os << row.name;
}

const glm::vec3 plain(1.0f);

const std::vector<MaterialRow> materialRows = {
    {"player", Kind::CelShaded, "assets/shader/cel", "assets/textures/bee_new.dds", {0.1f, 0.7f, 0.3f}, 1.0f},
    {"wood", Kind::Base, "assets/shader/wood", "", {}, 0.0f},
    {"ground", Kind::Texture, "assets/shader/cel", "assets/textures/ground_texture.dds", {}, 0.0f},
    {"flower", Kind::CelShaded, "assets/shader/cel", "assets/textures/flower_texture.dds", plain, 1.0f},
    {"tree", Kind::CelShaded, "assets/shader/cel", "assets/textures/tree_texture.dds", plain, 1.0f},
    {"gardenHose", Kind::CelShaded, "assets/shader/cel", "assets/textures/hose_texture.dds", plain, 1.0f},
    {"powerUp", Kind::CelShaded, "assets/shader/cel", "assets/textures/powerUp_texture.dds", plain, 1.0f},
    {"fence", Kind::CelShaded, "assets/shader/cel", "assets/textures/fence.dds", plain, 1.0f},
    {"particle", Kind::Texture, "assets/shader/particle", "assets/textures/particles.dds", {}, 0.0f},
    {"default", Kind::Base, "assets/shader/cel", "", {}, 0.0f},
};

// The start-up's material of a row: the bee's, the particles', the cache's
// default, or that of the first static object planned with it.
std::shared_ptr<BaseMaterial> startUpMaterial(const std::string& name)
{
    // Rows named after static objects are found through the first plan entry with that material. A
    // name that no plan entry carries indexes one past the end, and at() throws.
    if (name == "player")
        return bee->model->getMaterial();
    if (name == "particle")
        return particleRenderer.material;
    if (name == "default")
        return ResourceCache::get()->defaultMaterial;
    const std::vector<Planned> plan = plannedStaticEntities();
    const auto first = std::find_if(plan.begin(), plan.end(), [&](const Planned& p) { return p.material == name; });
    return staticEntities.at(std::size_t(first - plan.begin()))->model->getMaterial();
}

class StartUpMaterial : public GameStartUp, public testing::WithParamInterface<MaterialRow> {};

TEST_P(StartUpMaterial, HasItsClassProgramTextureAndShading)
{
    const MaterialRow& row = GetParam();
    const std::shared_ptr<BaseMaterial> material = startUpMaterial(row.name);
    ASSERT_NE(material, nullptr);
    const std::type_info& expectedClass = row.kind == Kind::CelShaded ? typeid(CelShadedMaterial)
                                          : row.kind == Kind::Texture ? typeid(TextureMaterial)
                                                                      : typeid(BaseMaterial);
    // Compares the exact dynamic class, so a subclass does not pass for its base.
    EXPECT_EQ(typeid(*material), expectedClass);
    ResourceCache& cache = *ResourceCache::get();
    EXPECT_EQ(material->getShader(), cache.getShader(row.program));
    if (!row.texture.empty()) {
        // For cel-shaded rows with a texture, this requires the cel-shaded material to also be a
        // TextureMaterial.
        auto* textured = dynamic_cast<TextureMaterial*>(material.get());
        ASSERT_NE(textured, nullptr);
        EXPECT_EQ(textured->getTexture(), cache.getTexture(row.texture));
    }
    if (row.kind != Kind::CelShaded)
        return;
    // The coefficients and the factor as a draw leaves them in the program.
    const GLuint program = material->getShader()->program;
    DirectionalLight light(glm::vec3(1.0f), glm::vec3(0, -1, 0), true);
    Camera view = camera;
    // The program is made current first, because setUniforms writes into whichever program is
    // bound.
    material->getShader()->use();
    material->setUniforms(glm::mat4(1.0f), &view, &light);
    // The -1 starting values show whether a read left a value untouched.
    glm::vec3 coefficients(-1.0f);
    float factor = -1.0f;
    // Locations 6 and 7 of the cel program hold the coefficients and the factor.
    glGetUniformfv(program, 6, &coefficients[0]);
    glGetUniformfv(program, 7, &factor);
    EXPECT_EQ(coefficients, row.coefficients);
    EXPECT_EQ(factor, row.factor);
}

INSTANTIATE_TEST_SUITE_P(Materials, StartUpMaterial, testing::ValuesIn(materialRows),
                         [](const testing::TestParamInfo<MaterialRow>& info) { return info.param.name; });

TEST_F(GameStartUp, EveryObjectDrawsWithTheMaterialOfItsKind)
{
    const std::vector<Planned> plan = plannedStaticEntities();
    for (std::size_t i = 0; i < plan.size(); ++i)
        EXPECT_EQ(object(i).model->getMaterial(), startUpMaterial(plan[i].material)) << "object " << i;
}

TEST_F(GameStartUp, TheFinalProgramHoldsTheEmissionIntensity)
{
    float intensity = -1.0f;
    // Reads location 0 of the final program without running a frame; the value comes from start-up
    // alone.
    glGetUniformfv(ResourceCache::get()->getShader("assets/shader/final")->program, 0, &intensity);
    EXPECT_EQ(intensity, settings.emissionIntensity);
    EXPECT_EQ(intensity, 1.2f);  // the shipped setting
}

TEST_F(GameStartUp, TheCameraProjectsWithTheSettings)
{
    // Field of view 50 and aspect ratio 1280 / 720 come from the settings overridden in
    // SetUpTestSuite; the near and far planes are 0.3 and 1000.
    const glm::mat4 expected = glm::perspective(glm::radians(50.0f), 1280.0f / 720.0f, 0.3f, 1000.0f);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_FLOAT_EQ(camera.projection[column][row], expected[column][row]) << column << ", " << row;
    EXPECT_EQ(camera.position, glm::vec3(0.0f, 0.0f, 7.0f));
    EXPECT_EQ(camera.target, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(camera.yaw, 0.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
}

TEST_F(GameStartUp, TheOctreeSpansTheGardenWithTheSettingsDetailDistances)
{
    EXPECT_EQ(octree.center, glm::vec3(0.0f));
    EXPECT_EQ(octree.halfSize, glm::vec3(1000.0f, 100.0f, 1000.0f));
    EXPECT_EQ(octree.capacity, 4u);
    EXPECT_EQ(octree.lodNear, 50.0f);  // the shipped settings
    EXPECT_EQ(octree.lodFar, 100.0f);
    // The octree holds 60 leaves, and print() writes one line per leaf, hence 60 newlines.
    EXPECT_EQ(leafNodes(octree).size(), 60u);
    const std::string lines = capturedCout([] { octree.print(); });
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 60);
}

TEST_F(GameStartUp, TheLightReachesTheDrawsWithItsColourAndDirection)
{
    // A frame of no time: nothing moves but the power-up's bobbing.
    glfwSetTime(game->frameBody().currentTime);
    game->frame();
    const GLuint cel = ResourceCache::get()->getShader("assets/shader/cel")->program;
    glm::vec3 colour(-1.0f);
    glm::vec3 direction(-1.0f);
    // Locations 4 and 5 of the cel program hold the light's colour and its direction. The
    // direction is (0, -1, -1) normalised, so y and z are each -1/√2, about -0.7071.
    glGetUniformfv(cel, 4, &colour[0]);
    glGetUniformfv(cel, 5, &direction[0]);
    EXPECT_EQ(colour, glm::vec3(0.6f));
    EXPECT_FLOAT_EQ(direction.x, 0.0f);
    EXPECT_FLOAT_EQ(direction.y, -1.0f / std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(direction.z, -1.0f / std::sqrt(2.0f));
}

// A contact record naming a shape of the started garden (or the bee, without
// a shape), met by the frame body in a frame without a physics step.
struct ContactCase {
    std::string name;
    int object;  // in staticEntities; -1 the bee
    unsigned shape;
    int matched;  // latestCollision afterwards; -1 none
    bool nearFlower;
    std::string text;  // drawn besides the progress and countdown; empty none
};

void PrintTo(const ContactCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartUpContact : public GameStartUp, public testing::WithParamInterface<ContactCase> {};

TEST_P(StartUpContact, IsMatchedByTheFrameBody)
{
    const ContactCase& c = GetParam();
    RecordingHost host;
    FrameBody body = freshFrameBody(host);
    GamePhysxCallback& record = game->physics().callback;
    if (c.object < 0) {
        // The bee's record has no shape, so it cannot match a static object.
        record.contacts.push_back({bee->getActor(), nullptr});
    } else {
        PxRigidActor* const actor = object(std::size_t(c.object)).getActor();
        record.contacts.push_back({actor, shapeAt(actor, c.shape)});
        // Fails when shapeAt finds no shape with that index on the actor.
        ASSERT_NE(record.contacts.back().shape, nullptr);
    }
    body.run(host);

    EXPECT_EQ(body.latestCollision.get(), c.matched < 0 ? nullptr : &object(std::size_t(c.matched)));
    EXPECT_EQ(body.nearFlower, c.nearFlower);
    // Progress and the countdown are always drawn, in that order. A case's extra text, if any,
    // follows them.
    std::vector<std::string> texts = {"current progess: 0", "countdown: " + std::to_string(settings.roundTime)};
    if (!c.text.empty())
        texts.push_back(c.text);
    EXPECT_EQ(host.textStrings(), texts);
    // The run consumes the recorded contacts.
    EXPECT_TRUE(record.contacts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Records, StartUpContact,
    testing::Values(ContactCase{"FirstFlowersHead", int(firstFlower), 2, int(firstFlower), true, "Press E to pollinate"},
                    ContactCase{"LastFlowersStem", int(firstFlower) + 3 * 36, 0, int(firstFlower) + 3 * 36, false, ""},
                    ContactCase{"LastFlowersPlate", int(firstFlower) + 3 * 36, 1, int(firstFlower) + 3 * 36, false, ""},
                    ContactCase{"FirstTreesTallBox", 3, 2, 3, true, ""},
                    ContactCase{"Stump", 1, 0, 1, false, ""},
                    ContactCase{"HosesSecondBox", 168, 1, 168, false, ""},
                    ContactCase{"PowerUp", 2, 0, -1, false, "boosted: 20"},
                    ContactCase{"TheBee", -1, 0, -1, false, ""}),
    [](const testing::TestParamInfo<ContactCase>& info) { return info.param.name; });

TEST_F(GameStartUp, TheBeeFlownIntoAFlowersHeadIsAskedToPollinate)
{
    // The flower at (95, 0, -40) stands alone on the garden's east side; the
    // bee comes from there, with the camera behind it on +x, into the top of
    // the head, beyond the contact distance (1.6) of the plate below it.
    PhysxStaticEntity& flower = object(firstFlower + 3 * 16);
    ASSERT_EQ(flower.getPosition(), glm::vec3(95, 0, -40));
    // The head stands upright: its top is its radius above the end of its axis.
    const staticShapes::Shape& head = staticShapes::flowerHead;
    // The head is a capsule, so its top lies halfHeight plus radius above its centre's y. The bee
    // starts 7 units east of the flower at x = 102, half a unit above that top.
    const float headTop = float(head.position.y + head.halfHeight() + head.radius());
    bee->setGlobalPose(glm::translate(glm::mat4(1.0f), glm::vec3(102, headTop + 0.5f, -40)));
    gameCamera.yaw = -90.0f;
    gameCamera.update(0.0, 0.0, zoom, false, bee->getPosition());
    // Clears records left by earlier cases so that only this flight's contacts count.
    game->physics().callback.contacts.clear();

    RecordingHost host;
    FrameBody body = freshFrameBody(host);
    keyCallback(window(), GLFW_KEY_W, 0, GLFW_PRESS, 0);
    // At most 120 frames of 0.02 s, 2.4 s in all, with W held, stopping at the first frame that
    // reports nearFlower.
    for (int frame = 0; frame < 120 && !body.nearFlower; ++frame) {
        host.clock += 0.02;
        body.run(host);
    }
    EXPECT_TRUE(body.nearFlower);
    EXPECT_EQ(body.latestCollision.get(), &flower);
    EXPECT_TRUE(host.shows("Press E to pollinate"));
}

} // namespace
