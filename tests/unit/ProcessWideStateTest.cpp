/*
 * Guards the game's process-wide state, meaning every object with static storage in its libraries.
 * knownObjects lists each object with its kind, and for the reset kind a way to change it and a
 * check that it holds its start value. One test runs nm, through definedObjects, over every
 * archive named in the libraries' list file and matches the names against that table in both
 * directions. Parameterised tests then change each listed object and check that
 * resetProcessWideState puts it back, and that resetInputState puts back only the objects marked
 * as input. The start-value checks hold only before anything has changed the object, so each case
 * needs a fresh process.
 */
#include "DefinedObjects.h"

#include "app/Input.h"
#include "app/SceneObjects.h"
#include "tests/support/GardenPlan.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/SceneTestWorld.h"

#include "app/camera/Camera.h"
#include "framework/Framework.h"
#include "physics/Octtree.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/px/PxPhysicsAPI.h"
#include "render/ParticleRenderer.h"
#include "render/ParticleSimulation.h"
#include "render/ResourceCache.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What brings an object with static storage in the game's libraries back to its
// start value between two tests of one process.
enum class Kind {
    Reset,     // its library's reset, beside its definition in that library's ProcessWide.cpp
    Constant,  // const: built once, before main or on first use, and never written
    Kept,      // never reset, by design (the note says why)
    // a third-party header's file-local constant, in every file that includes
    // it; the optimiser drops it where it is unused, so a build may have none
    Header,
};

// One row of the table: which library defines the object, how it returns to its start value, and,
// for the reset kind, the hooks the parameterised tests call.
struct KnownObject {
    std::string library;  // as the libraries' list names it (tests/unit/CMakeLists.txt)
    std::string name;     // as normalisedSymbolName writes it
    // Decides which tests use the row. Only the reset kind is disturbed and checked, and the
    // header kind is exempt from the "no longer defined" check.
    Kind kind;
    // Reset only: part of the input state, which resetInputState puts back too.
    bool input;
    // Reset only: changes the object; empty where only a GL context can (the
    // note says which test does it).
    std::function<void()> disturb;
    // Reset only: succeeds exactly while the object holds its start value.
    std::function<testing::AssertionResult()> atStart;
    std::string note;
};

// Succeeds when actual == start; otherwise the message prints both values. For example,
// speedFactor at 1.8 gives "1.8 instead of 1". T must be comparable and printable by gtest.
template <typename T>
testing::AssertionResult is(const T& actual, const T& start)
{
    if (actual == start)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " instead of "
                                       << testing::PrintToString(start);
}

// Turns a plain condition into a gtest result that carries `otherwise` as its failure text.
testing::AssertionResult holds(bool condition, const std::string& otherwise)
{
    if (condition)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << otherwise;
}

// The reference is a freshly default-constructed Camera, so the start value is whatever that
// constructor gives. Only the fields listed are compared.
testing::AssertionResult isDefaultCamera(const Camera& camera)
{
    const Camera start;
    return holds(camera.projection == start.projection && camera.lastX == start.lastX &&
                     camera.lastY == start.lastY && camera.yaw == start.yaw && camera.pitch == start.pitch &&
                     camera.position == start.position && camera.target == start.target &&
                     camera.right == start.right,
                 "not the default camera");
}

// Nodes and children must be empty and the tree undivided. The remaining fields are compared with
// a default-constructed Octtree.
testing::AssertionResult isDefaultTree(const Octtree& tree)
{
    const Octtree start;
    return holds(tree.nodes.empty() && tree.children.empty() && !tree.divided && tree.capacity == start.capacity &&
                     tree.center == start.center && tree.halfSize == start.halfSize &&
                     tree.lodNear == start.lodNear && tree.lodFar == start.lodFar,
                 "not the default-constructed tree");
}

// Checks only plain fields, with zero counts, no material and zero GL names, so no GL context is
// needed.
testing::AssertionResult isDefaultRenderer(const ParticleRenderer& renderer)
{
    return holds(renderer.activeCount == 0 && !renderer.material && renderer.maxCount == 0 &&
                     renderer.quadVbo == 0 && renderer.instanceVbo == 0 && renderer.vao == 0,
                 "not the default particle renderer");
}

// powerUpSpawnPoints is compared with this list through is(), so the list must have the same
// vector-of-int-vectors type. The float coordinates are cut to int, so 3.7 becomes 3.
std::vector<std::vector<int>> plannedRespawnList()
{
    std::vector<std::vector<int>> points;
    for (const glm::vec2& p : plannedRespawnPoints)
        points.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
    return points;
}

// Builds a reset-kind row that is not input; note is empty unless given.
KnownObject reset(std::string library, std::string name, std::function<void()> disturb,
                  std::function<testing::AssertionResult()> atStart, std::string note = "")
{
    return {std::move(library), std::move(name), Kind::Reset, false, std::move(disturb), std::move(atStart),
            std::move(note)};
}

// A reset-kind row that resetInputState must also put back.
KnownObject input(std::string library, std::string name, std::function<void()> disturb,
                  std::function<testing::AssertionResult()> atStart)
{
    KnownObject object = reset(std::move(library), std::move(name), std::move(disturb), std::move(atStart));
    object.input = true;
    return object;
}

// The constant, kept and header builders leave disturb and atStart empty, so neither parameterised
// test picks up these rows.
KnownObject constant(std::string library, std::string name, std::string note)
{
    return {std::move(library), std::move(name), Kind::Constant, false, {}, {}, std::move(note)};
}

KnownObject kept(std::string library, std::string name, std::string note)
{
    return {std::move(library), std::move(name), Kind::Kept, false, {}, {}, std::move(note)};
}

KnownObject header(std::string library, std::string name, std::string note)
{
    return {std::move(library), std::move(name), Kind::Header, false, {}, {}, std::move(note)};
}

// Every object with static storage that the game's libraries define in
// writable memory. A new one belongs here, with its start value, once its
// library's reset puts it back; EveryObjectTheLibrariesDefineIsKnown fails
// until it is.
const std::vector<KnownObject>& knownObjects()
{
    // Built once, on the first call. Every reset-kind name is a plain identifier and unique, since
    // these names serve as gtest test names and as keys for knownByName.
    static const std::vector<KnownObject> objects = {
        reset("camera", "gameCamera",
              [] { gameCamera = Camera(60.0f, 1.0f, 0.1f, 1000.0f, glm::vec3(0.0f, 0.0f, 7.0f), glm::vec3(0.0f)); },
              [] { return isDefaultCamera(gameCamera); }),

        input("game", "keys", [] { keys[GLFW_KEY_W] = true; },
              [] {
                  return holds(std::none_of(std::begin(keys), std::end(keys), [](bool held) { return held; }),
                               "a key is held");
              }),
        input("game", "speedFactor", [] { speedFactor = 1.8f; }, [] { return is(speedFactor, 1.0f); }),
        input("game", "showHud", [] { showHud = false; }, [] { return is(showHud, true); }),
        input("game", "backFaceCulling", [] { backFaceCulling = false; }, [] { return is(backFaceCulling, true); }),
        input("game", "wireframe", [] { wireframe = true; }, [] { return is(wireframe, false); }),
        input("game", "zoom", [] { zoom = 3.0f; }, [] { return is(zoom, 15.0f); }),
        input("game", "leftMouseDown", [] { leftMouseDown = true; }, [] { return is(leftMouseDown, false); }),
        reset("game", "octree",
              [] { octree = Octtree(glm::vec3(0.0f), glm::vec3(1000.0f, 100.0f, 1000.0f), 4, 10.0f, 40.0f); },
              [] { return isDefaultTree(octree); }),
        reset("game", "bee", [] { bee = std::make_shared<PhysxDynamicEntity>(testWorld(), nullptr); },
              [] { return holds(bee == nullptr, "the bee exists"); }),
        reset("game", "staticEntities", [] { staticEntities.push_back(entityAt(glm::vec3(0.0f))); },
              [] { return is(staticEntities.size(), std::size_t{0}); }),
        reset("game", "powerUpSpawnPoints", [] { powerUpSpawnPoints.pop_back(); },
              [] { return is(powerUpSpawnPoints, plannedRespawnList()); }),
        constant("game", "spawnTrees()::treeModelPaths", "the trees' model paths"),
        constant("game", "spawnFlowers()::flowerModelPaths", "the flowers' model paths"),
        constant("game", "treePositions()::positions", "the trees' placement table"),
        constant("game", "flowerPositions()::positions", "the flowers' placement table"),

        input("physics", "useLod", [] { useLod = false; }, [] { return is(useLod, true); }),

        reset("render", "textureCount", [] { textureCount = 5; }, [] { return is(textureCount, 0); }),
        reset("render", "maxParticles", [] { maxParticles = 10; }, [] { return is(maxParticles, 0); }),
        reset("render", "particlePool", [] { particlePool = new Particle[10]; },
              [] { return holds(particlePool == nullptr, "a pool is allocated"); }),
        reset("render", "lastUsedParticle", [] { lastUsedParticle = 7; }, [] { return is(lastUsedParticle, 0); }),
        reset("render", "particlePositionSize", [] { particlePositionSize = new float[40]; },
              [] { return holds(particlePositionSize == nullptr, "a staging array is allocated"); }),
        reset("render", "resourceCache", [] { ResourceCache::create(); },
              [] { return holds(ResourceCache::get() == nullptr, "the cache exists"); }),
        reset("render", "particleRenderer",
              [] {
                  // Only plain fields are set, and no GL call is made, so the renderer can be
                  // disturbed without a context.
                  particleRenderer.activeCount = 3;
                  particleRenderer.material = std::make_shared<TextureMaterial>(nullptr, nullptr);
                  particleRenderer.maxCount = 10;
                  particleRenderer.quadVbo = 1;
                  particleRenderer.instanceVbo = 2;
                  particleRenderer.vao = 4;
              },
              [] { return isDefaultRenderer(particleRenderer); }),

        reset("framework", "demoVao", [] { demoVao = 4; }, [] { return is(demoVao, GLuint{0}); }),
        reset("framework", "demoVbo", [] { demoVbo = 5; }, [] { return is(demoVbo, GLuint{0}); }),
        reset("framework", "demoIbo", [] { demoIbo = 6; }, [] { return is(demoIbo, GLuint{0}); }),
        reset("framework", "demoIndexCount", [] { demoIndexCount = 1728; },
              [] { return is(demoIndexCount, std::uint32_t{0}); }),
        reset("framework", "defaultShader", {}, [] { return holds(defaultShader == nullptr, "a program is held"); },
              "made only with a context: gl.FrameworkTest.ResetReleasesTheDefaultProgramAndForgetsTheDemoMesh"),
        reset("framework", "defaultVertexShaderSource", [] { defaultVertexShaderSource += "\n"; },
              [] {
                  return is(defaultVertexShaderSource, std::string("#version 330 core\n"
                                                                   "layout(location = 0) in vec3 position;\n"
                                                                   "void main() {\n"
                                                                   "\tgl_Position = vec4(position.xy, -position.z, 1);\n"
                                                                   "}"));
              }),
        reset("framework", "defaultFragmentShaderSource", [] { defaultFragmentShaderSource.clear(); },
              [] {
                  return is(defaultFragmentShaderSource, std::string("#version 330 core \n"
                                                                     "uniform vec3 fragColor = vec3(1, 0, 0); \n"
                                                                     "out vec4 color; \n"
                                                                     "void main() {  \n"
                                                                     "\tcolor = vec4(fragColor, 1); \n"
                                                                     "}"));
              }),
        constant("framework", "builtInShaderTable", "the built-in shader texts"),

        kept("px", "physx::detail::(anonymous namespace)::registry",
             "owns the physics worlds, whose objects are never released while the process runs: the tests of a "
             "process share one world (testWorld), which a reset must leave whole"),
        header("px", "btInfinityMask", "Bullet's btScalar.h: the bits of infinity, read only"),
    };
    return objects;
}

// A linear search on library and name together; null means the table has no row for that pair.
const KnownObject* known(const std::string& library, const std::string& name)
{
    for (const KnownObject& object : knownObjects()) {
        if (object.library == library && object.name == name)
            return &object;
    }
    return nullptr;
}

// Matches on the name alone and takes the first hit. An unknown name throws logic_error, which
// fails the case rather than checking the wrong object.
const KnownObject& knownByName(const std::string& name)
{
    for (const KnownObject& object : knownObjects()) {
        if (object.name == name)
            return object;
    }
    throw std::logic_error("no known object " + name);
}

// Takes a plain function pointer, so only lambdas without captures can be passed. Names come out
// in table order and become the parameter lists below.
std::vector<std::string> namesOf(bool (*wanted)(const KnownObject&))
{
    std::vector<std::string> names;
    for (const KnownObject& object : knownObjects()) {
        if (wanted(object))
            names.push_back(object.name);
    }
    return names;
}

// A library of the game as the libraries' list gives it: its name, its folder
// in the repository and the archive (or, for the executable, an object file).
struct Library {
    std::string name;
    std::string folder;
    std::string path;
};

// Each line gives a name and a folder separated by whitespace, and the rest of the line after them
// is the path, spaces included. Lines without a path are skipped. A list that cannot be opened
// gives an empty result, which the first test reports.
std::vector<Library> gameLibraries()
{
    std::vector<Library> libraries;
    std::ifstream list(PROCESS_WIDE_LIBRARIES);
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        Library library;
        fields >> library.name >> library.folder >> std::ws;
        std::getline(fields, library.path);
        if (!library.path.empty())
            libraries.push_back(library);
    }
    return libraries;
}

// The prefix nm puts on the guard variable of a function-local static.
const std::string guardPrefix = "guard variable for ";

// The names below are those of the objects that the game's libraries define.
TEST(ProcessWideObjects, EveryObjectTheLibrariesDefineIsKnown)
{
    const std::vector<Library> libraries = gameLibraries();
    // Without this check, an empty or unreadable list would pass and check nothing.
    ASSERT_FALSE(libraries.empty()) << "no libraries listed in " << PROCESS_WIDE_LIBRARIES;
    std::set<std::pair<std::string, std::string>> found;
    for (const Library& library : libraries) {
        // PROCESS_WIDE_NM is the nm tool that definedObjects runs on each archive. Each object it
        // returns carries its demangled name and the object file that defines it.
        for (const DefinedObject& object : definedObjects(PROCESS_WIDE_NM, library.path)) {
            // A function-local static's guard belongs to that static.
            const bool guard = object.name.compare(0, guardPrefix.size(), guardPrefix) == 0;
            const std::string name = guard ? object.name.substr(guardPrefix.size()) : object.name;
            const KnownObject* entry = known(library.name, name);
            if (!entry) {
                ADD_FAILURE() << library.folder << "/" << object.objectFile << " defines `" << name
                              << "`, a process-wide object that no reset puts back. Define it in " << library.folder
                              << "/ProcessWide.cpp, put it back in that library's reset beside it, and add it with "
                                 "its start value to knownObjects in tests/unit/ProcessWideStateTest.cpp (or make "
                                 "it const, and list it there as constant).";
                // Continues rather than stopping, so one run lists every unknown object.
                continue;
            }
            found.insert({library.name, name});
            // Only reset-kind objects must sit in ProcessWide.cpp. Constants and kept objects may
            // be defined in any file.
            if (entry->kind == Kind::Reset && object.objectFile != "ProcessWide.cpp.o")
                ADD_FAILURE() << "`" << name << "` is defined in " << library.folder << "/" << object.objectFile
                              << ", away from its reset: define it in " << library.folder << "/ProcessWide.cpp.";
        }
    }
    // The reverse direction: every row except the header kind must have been found in its library.
    // This catches rows left behind after an object is removed.
    for (const KnownObject& object : knownObjects()) {
        if (object.kind == Kind::Header)
            continue;
        EXPECT_TRUE(found.count({object.library, object.name}))
            << "knownObjects lists `" << object.name << "` of " << object.library
            << ", which that library no longer defines: take it out of the list.";
    }
}

// The names of the writable objects the way the tests above write them.
TEST(ProcessWideObjects, NamesDropParameterListsAndAbiTags)
{
    // Parameter lists are dropped even when they nest parentheses, and abi tags are removed.
    // "(anonymous namespace)" is kept as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"keys", "keys"},
        {"defaultVertexShaderSource[abi:cxx11]", "defaultVertexShaderSource"},
        {"spawnTrees(unsigned int, std::shared_ptr<BaseMaterial>, PhysxSystem)::treeModelPaths",
         "spawnTrees()::treeModelPaths"},
        {"(anonymous namespace)::table()::entries", "(anonymous namespace)::table()::entries"},
        {"f(std::function<void (int)>)::x", "f()::x"},
        {"physx::detail::(anonymous namespace)::registry", "physx::detail::(anonymous namespace)::registry"},
    };
    for (const auto& [demangled, name] : cases)
        EXPECT_EQ(normalisedSymbolName(demangled), name) << demangled;
}

// Each case runs in a process of its own, where the object still holds the
// value it had before main: the check sees that value, sees the change, and
// sees the reset put the value back.
class ProcessWideReset : public testing::TestWithParam<std::string> {};

TEST_P(ProcessWideReset, PutsTheObjectBack)
{
    const KnownObject& object = knownByName(GetParam());
    // The start check comes first. It would fail in a process where an earlier case had already
    // changed the object and not reset it.
    ASSERT_TRUE(object.atStart()) << object.name << " before any change";
    if (object.disturb) {
        object.disturb();
        // Proves that atStart can see the change, since otherwise the final check would pass
        // without showing anything.
        ASSERT_FALSE(object.atStart()) << object.name << ": the change is not seen";
    }
    resetProcessWideState();
    EXPECT_TRUE(object.atStart()) << object.name << " after resetProcessWideState: its library's reset does not put it back";
}

// Only reset-kind names are used; every such name is an identifier and therefore a valid test
// name.
INSTANTIATE_TEST_SUITE_P(Objects, ProcessWideReset,
                         testing::ValuesIn(namesOf([](const KnownObject& o) { return o.kind == Kind::Reset; })),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Between the cases of a game started once per process only the input is
// reset; the scene it built stays.
class InputReset : public testing::TestWithParam<std::string> {};

TEST_P(InputReset, PutsBackTheInputStateAlone)
{
    const KnownObject& object = knownByName(GetParam());
    // The parameter list holds only rows with a disturbance, so this call always has one to run.
    object.disturb();
    resetInputState();
    // Input rows must be back after resetInputState. Every other row must still show its change,
    // which proves the input reset left it alone.
    if (object.input)
        EXPECT_TRUE(object.atStart()) << object.name << " after resetInputState";
    else
        EXPECT_FALSE(object.atStart()) << "resetInputState put back " << object.name << ", which is not input";
    // The full reset undoes the change to an object that is not input, so later cases start from
    // start values.
    resetProcessWideState();
}

// Takes every row with a disturbance, whether or not it is input, so the negative branch gets
// exercised too.
INSTANTIATE_TEST_SUITE_P(Objects, InputReset,
                         testing::ValuesIn(namesOf([](const KnownObject& o) { return static_cast<bool>(o.disturb); })),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The physics worlds are never released: a body made before the reset still
// moves in its scene after it.
TEST(ProcessWideState, TheResetLeavesThePhysicsWorldsAlone)
{
    // The body is made in the shared world before the reset and given a speed of 6 along x.
    const auto body = std::make_shared<PhysxDynamicEntity>(testWorld(), nullptr);
    body->setGlobalPose(glm::translate(glm::mat4(1.0f), glm::vec3(500.0f, 50.0f, 500.0f)));
    body->getActor()->setLinearVelocity(physx::PxVec3(6.0f, 0.0f, 0.0f));

    resetProcessWideState();
    // One step of 1/60 s at speed 6 moves the body about 0.1, so passing 500.05 shows the body and
    // its scene survived the reset.
    testWorld().getScene()->simulate(1.0f / 60.0f);
    testWorld().getScene()->fetchResults(true);

    EXPECT_GT(body->getPosition().x, 500.05f);
}

// A case that changes everything process-wide, through the game's own writers
// where they need no context, leaves nothing behind for the next case.
TEST(ProcessWideState, ResetPutsBackTheStateBeforeMain)
{
    // srand(1) puts the generator where the C standard puts it before any seeding, so `firstDraw`
    // is the first value the process would have drawn.
    std::srand(1);
    const int firstDraw = std::rand();

    // The key, mouse and scroll input goes through the game's own callbacks, so the check covers
    // whatever state those handlers write.
    keyCallback(nullptr, GLFW_KEY_W, 0, GLFW_PRESS, 0);
    keyCallback(nullptr, GLFW_KEY_L, 0, GLFW_PRESS, 0);
    keyCallback(nullptr, GLFW_KEY_U, 0, GLFW_PRESS, 0);
    mouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    scrollCallback(nullptr, 0.0, 4.0);
    speedFactor = 1.8f;
    backFaceCulling = false;
    wireframe = true;
    textureCount = 5;
    // Allocating the pool changes maxParticles and both arrays, which are checked below.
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
    // One more draw moves the generator on, so the final check passes only if the reset reseeds
    // it.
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
    // Equal only when the reset has put the generator back to its state before main, as after
    // srand(1).
    EXPECT_EQ(std::rand(), firstDraw);
}

} // namespace
