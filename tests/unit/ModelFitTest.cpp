// Every model imports as the game imports it and sits on the collision shapes
// of its scene object, so what the player sees is what the bee touches. The
// shapes are the scene objects' own (physics/StaticEntityShapes.h), in each
// actor's space.
#include "physics/StaticEntityShapes.h"
#include "render/ModelImport.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float slack = 0.02f; // the files' four decimals, and then some

struct Model {
    std::map<std::string, std::vector<glm::vec3>> parts; // mesh name -> positions
    std::size_t triangles = 0;

    std::vector<glm::vec3> all() const
    {
        std::vector<glm::vec3> out;
        for (const auto& [name, points] : parts)
            out.insert(out.end(), points.begin(), points.end());
        return out;
    }
    const std::vector<glm::vec3>& part(const std::string& name) const
    {
        static const std::vector<glm::vec3> none;
        const auto it = parts.find(name);
        EXPECT_NE(it, parts.end()) << "no mesh named " << name;
        return it == parts.end() ? none : it->second;
    }
};

Model load(const std::string& file)
{
    Assimp::Importer importer;
    const aiScene* scene = importModel(importer, "assets/models/" + file);
    Model model;
    EXPECT_NE(scene, nullptr) << file << ": " << importer.GetErrorString();
    if (!scene)
        return model;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        EXPECT_TRUE(mesh->HasNormals() && mesh->HasTextureCoords(0)) << file << ": " << mesh->mName.C_Str();
        auto& points = model.parts[mesh->mName.C_Str()];
        for (unsigned v = 0; v < mesh->mNumVertices; ++v)
            points.emplace_back(mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z);
        for (unsigned f = 0; f < mesh->mNumFaces; ++f)
            EXPECT_EQ(mesh->mFaces[f].mNumIndices, 3u);
        model.triangles += mesh->mNumFaces;
    }
    return model;
}

// A box given by centre, half extents and a turn about z (radians).
struct Box {
    glm::vec3 centre;
    glm::vec3 half;
    float zTurn = 0.0f;

    glm::vec3 local(const glm::vec3& p) const
    {
        const glm::vec3 d = p - centre;
        const float c = std::cos(zTurn), s = std::sin(zTurn);
        return {c * d.x + s * d.y, -s * d.x + c * d.y, d.z};
    }
    bool holds(const glm::vec3& p, float tolerance = slack) const
    {
        return glm::all(glm::lessThanEqual(glm::abs(local(p)), half + tolerance));
    }
    float distance(const glm::vec3& p) const { return glm::length(glm::max(glm::abs(local(p)) - half, 0.0f)); }
};

struct Sphere {
    glm::vec3 centre;
    float radius;
    bool holds(const glm::vec3& p, float tolerance = slack) const { return distance(p) <= tolerance; }
    float distance(const glm::vec3& p) const { return std::max(glm::distance(p, centre) - radius, 0.0f); }
};

// The distance from p to the segment a-b.
float segmentDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b)
{
    const glm::vec3 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// A capsule given by the ends of its axis and its radius.
struct Capsule {
    glm::vec3 a;
    glm::vec3 b;
    float radius;
    bool holds(const glm::vec3& p, float tolerance = slack) const
    {
        return segmentDistance(p, a, b) <= radius + tolerance;
    }
};

// The game's shapes, in floats as the game builds them.
glm::vec3 vec(const staticShapes::Vector& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

Box boxOf(const staticShapes::Shape& shape)
{
    EXPECT_EQ(shape.geometry, staticShapes::Geometry::Box);
    return {vec(shape.position), vec(shape.size), float(shape.zTurn)};
}

Sphere sphereOf(const staticShapes::Shape& shape)
{
    EXPECT_EQ(shape.geometry, staticShapes::Geometry::Sphere);
    return {vec(shape.position), float(shape.radius())};
}

// A capsule's axis is its local x, turned about z with the shape.
Capsule capsuleOf(const staticShapes::Shape& shape)
{
    EXPECT_EQ(shape.geometry, staticShapes::Geometry::Capsule);
    const float turn = float(shape.zTurn);
    const glm::vec3 half = float(shape.halfHeight()) * glm::vec3(std::cos(turn), std::sin(turn), 0.0f);
    return {vec(shape.position) - half, vec(shape.position) + half, float(shape.radius())};
}

// The lowest and the highest corner of a box shape that does not turn.
glm::vec3 lowCorner(const staticShapes::Shape& box)
{
    EXPECT_EQ(box.zTurn, 0.0);
    const staticShapes::Vector& c = box.position;
    return {float(c.x - box.size.x), float(c.y - box.size.y), float(c.z - box.size.z)};
}

glm::vec3 highCorner(const staticShapes::Shape& box)
{
    EXPECT_EQ(box.zTurn, 0.0);
    const staticShapes::Vector& c = box.position;
    return {float(c.x + box.size.x), float(c.y + box.size.y), float(c.z + box.size.z)};
}

std::vector<Box> treeBoxes()
{
    std::vector<Box> boxes;
    for (const staticShapes::Shape& limb : staticShapes::treeLimbs)
        boxes.push_back(boxOf(limb));
    return boxes;
}

std::vector<Sphere> treeCrowns()
{
    std::vector<Sphere> spheres;
    for (const staticShapes::Shape& crown : staticShapes::treeCrowns)
        spheres.push_back(sphereOf(crown));
    return spheres;
}

glm::vec3 lowest(const std::vector<glm::vec3>& points)
{
    glm::vec3 lo(1e9f);
    for (const auto& p : points)
        lo = glm::min(lo, p);
    return lo;
}

glm::vec3 highest(const std::vector<glm::vec3>& points)
{
    glm::vec3 hi(-1e9f);
    for (const auto& p : points)
        hi = glm::max(hi, p);
    return hi;
}

class TreeFit : public testing::TestWithParam<const char*> {};

TEST_P(TreeFit, CrownsFillTheirSpheres)
{
    const Model tree = load(GetParam());
    const std::vector<Sphere> crowns = treeCrowns();
    ASSERT_EQ(crowns.size(), 4u);
    std::vector<float> reach(crowns.size(), 0.0f);
    for (const glm::vec3& p : tree.part("crowns")) {
        bool inside = false;
        for (std::size_t i = 0; i < crowns.size(); ++i)
            if (crowns[i].holds(p)) {
                inside = true;
                reach[i] = std::max(reach[i], glm::distance(p, crowns[i].centre) / crowns[i].radius);
            }
        EXPECT_TRUE(inside) << "crown vertex outside every crown sphere at " << p.x << ", " << p.y << ", " << p.z;
    }
    for (std::size_t i = 0; i < crowns.size(); ++i)
        EXPECT_GT(reach[i], 0.95f) << "crown " << i << " does not reach its sphere's surface";
}

TEST_P(TreeFit, TrunksStandInTheirBoxes)
{
    const Model tree = load(GetParam());
    const std::vector<Box> boxes = treeBoxes();
    const std::vector<Sphere> crowns = treeCrowns();
    // Where a trunk bends from one box into the next, or leaves a box's end for
    // the crown above it, it strays a little; near the ground the two trunks
    // meet in one root.
    for (const glm::vec3& p : tree.part("trunk")) {
        if (p.y < 1.5f)
            continue;
        bool inside = false;
        for (const Box& b : boxes)
            inside = inside || b.holds(p, 0.75f);
        for (const Sphere& s : crowns)
            inside = inside || s.holds(p);
        EXPECT_TRUE(inside) << "trunk vertex outside the tree's shapes at " << p.x << ", " << p.y << ", " << p.z;
    }
    // The twigs carry the crowns that no box reaches, across short gaps.
    for (const glm::vec3& p : tree.part("twigs")) {
        float nearest = 1e9f;
        for (const Box& b : boxes)
            nearest = std::min(nearest, b.distance(p));
        for (const Sphere& s : crowns)
            nearest = std::min(nearest, s.distance(p));
        EXPECT_LT(nearest, 2.5f) << "twig vertex far from the tree's shapes at " << p.x << ", " << p.y << ", " << p.z;
    }
}

std::string levelName(const testing::TestParamInfo<const char*>& info)
{
    return "Level" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Levels, TreeFit, testing::Values("Lowpoly_tree_sample.obj", "Lowpoly_tree_sample2.obj"),
                         levelName);

// Flowers: the stem stands in its box out of the ground and up into the head,
// the petals lie on the plate and the blossom fills the upright head capsule.
class FlowerFit : public testing::TestWithParam<const char*> {};

TEST_P(FlowerFit, PartsSitOnTheirShapes)
{
    const Model flower = load(GetParam());
    const Box stem = boxOf(staticShapes::flowerStem), plate = boxOf(staticShapes::flowerPlate);
    const Capsule head = capsuleOf(staticShapes::flowerHead);
    const float headBottom = std::min(head.a.y, head.b.y) - head.radius;
    const float headTop = std::max(head.a.y, head.b.y) + head.radius;
    for (const glm::vec3& p : flower.part("stem"))
        EXPECT_TRUE(stem.holds(p));
    for (const glm::vec3& p : flower.part("petals"))
        EXPECT_TRUE(plate.holds(p));
    for (const glm::vec3& p : flower.part("blossom"))
        EXPECT_TRUE(head.holds(p));

    EXPECT_GT(highest(flower.part("stem")).y, headBottom);
    EXPECT_LT(lowest(flower.part("stem")).y, 0.0f) << "the stem must come out of the ground";
    // The petals spread nearly to the plate's edges.
    const glm::vec3 petalsLo = lowest(flower.part("petals")), petalsHi = highest(flower.part("petals"));
    const glm::vec3 plateLow = lowCorner(staticShapes::flowerPlate), plateHigh = highCorner(staticShapes::flowerPlate);
    EXPECT_LT(petalsLo.x, plateLow.x + 0.5f);
    EXPECT_GT(petalsHi.x, plateHigh.x - 0.5f);
    EXPECT_LT(petalsLo.z, plateLow.z + 0.5f);
    EXPECT_GT(petalsHi.z, plateHigh.z - 0.5f);
    EXPECT_GT(highest(flower.part("blossom")).y, headTop - 0.5f);
    EXPECT_LT(lowest(flower.part("blossom")).y, headBottom + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, FlowerFit, testing::Values("Flower_Test.obj", "Flower_Test_LOD1.obj"), levelName);

// The leaves stay below the plate, within its width, above the ground and
// below the stem box's top.
TEST(FlowerFit, LeavesStayUnderTheHead)
{
    const Model flower = load("Flower_Test.obj");
    const Box plate = boxOf(staticShapes::flowerPlate);
    const float stemTop = highCorner(staticShapes::flowerStem).y;
    const Box underPlate{{plate.centre.x, stemTop / 2.0f, plate.centre.z}, {plate.half.x, stemTop / 2.0f, plate.half.z}};
    for (const glm::vec3& p : flower.part("leaves")) {
        EXPECT_LT(p.y, lowCorner(staticShapes::flowerPlate).y);
        EXPECT_TRUE(underPlate.holds(p));
    }
}

TEST(ModelFit, BeeFillsItsCapsuleHeadFirst)
{
    const Model bee = load("biene.obj");
    // Capsule of radius 1 along z, its axis from z = -2 to 2.
    for (const glm::vec3& p : bee.part("body"))
        EXPECT_LE(segmentDistance(p, {0, 0, -2}, {0, 0, 2}), 1.0f + slack) << p.x << ", " << p.y << ", " << p.z;
    const glm::vec3 lo = lowest(bee.part("body")), hi = highest(bee.part("body"));
    EXPECT_LT(lo.z, -2.6f);
    EXPECT_GT(hi.z, 2.8f);
    EXPECT_GT(hi.y - lo.y, 1.7f);
    // The antennae are on the head, so the head is at -z.
    for (const glm::vec3& p : bee.part("antennae"))
        EXPECT_LT(p.z, -2.0f);
    // The wings rise from the back and stay close to the body.
    for (const glm::vec3& p : bee.part("wings")) {
        EXPECT_GT(p.y, 0.5f);
        EXPECT_LE(segmentDistance(p, {0, 0, -2}, {0, 0, 2}), 3.0f);
    }
    EXPECT_GE(bee.triangles, 2000u);
    EXPECT_LE(bee.triangles, 5000u);
}

TEST(ModelFit, StumpFillsItsBox)
{
    const std::vector<glm::vec3> points = load("treeStump.obj").all();
    const Box box = boxOf(staticShapes::stump);
    for (const glm::vec3& p : points)
        EXPECT_TRUE(box.holds(p));
    const glm::vec3 lo = lowest(points), hi = highest(points);
    // Out to the box's sides, up to its top and down to its bottom, nearly.
    const glm::vec3 low = lowCorner(staticShapes::stump), high = highCorner(staticShapes::stump);
    EXPECT_LT(lo.x, low.x + 0.2f);
    EXPECT_GT(hi.x, high.x - 0.2f);
    EXPECT_LT(lo.z, low.z + 0.2f);
    EXPECT_GT(hi.z, high.z - 0.2f);
    EXPECT_LT(lo.y, low.y + 0.1f);
    EXPECT_GT(hi.y, high.y - 0.1f);
}

TEST(ModelFit, PowerUpFillsItsSphere)
{
    const Sphere sphere = sphereOf(staticShapes::powerUp);
    float reach = 0.0f;
    for (const glm::vec3& p : load("powerUp.obj").all()) {
        EXPECT_LE(glm::distance(p, sphere.centre), sphere.radius + slack);
        reach = std::max(reach, glm::distance(p, sphere.centre));
    }
    EXPECT_GT(reach, sphere.radius - 0.1f);
}

TEST(ModelFit, HoseReelStandsOnItsPosts)
{
    const Model hose = load("gardenHose.obj");
    const Box posts[] = {boxOf(staticShapes::hosePosts[0]), boxOf(staticShapes::hosePosts[1])};
    const float postTop = std::min(highCorner(staticShapes::hosePosts[0]).y, highCorner(staticShapes::hosePosts[1]).y);
    int onA = 0, onB = 0;
    for (const glm::vec3& p : hose.part("posts")) {
        EXPECT_TRUE(posts[0].holds(p) || posts[1].holds(p));
        onA += posts[0].holds(p);
        onB += posts[1].holds(p);
    }
    EXPECT_GT(onA, 0);
    EXPECT_GT(onB, 0);
    EXPECT_GT(highest(hose.part("posts")).y, postTop - 0.5f);
    // The reel hangs between the posts, above the ground and below their tops,
    // its middle near the line between them 5 above the ground.
    const glm::vec3 lo = lowest(hose.part("reel")), hi = highest(hose.part("reel"));
    EXPECT_GT(lo.y, 0.5f);
    EXPECT_LT(hi.y, postTop);
    const glm::vec3 axle(0, 5, 0);
    EXPECT_LE(segmentDistance((lo + hi) * 0.5f, posts[0].centre + axle, posts[1].centre + axle), 0.5f);
    for (const char* level : {"gardenHose.obj", "gardenHose_LOD1.obj"})
        EXPECT_GT(load(level).part("hose").size(), 0u);
}

struct FenceCase {
    const char* file;
    int axis; // 0: x, 2: z
    float length;
};

class FenceFit : public testing::TestWithParam<FenceCase> {};

TEST_P(FenceFit, RunsTheLengthOfItsSide)
{
    const std::vector<glm::vec3> points = load(GetParam().file).all();
    const int axis = GetParam().axis, across = 2 - axis;
    const glm::vec3 lo = lowest(points), hi = highest(points);
    EXPECT_GE(lo[axis], -slack);
    EXPECT_LE(hi[axis], GetParam().length + slack);
    EXPECT_LT(lo[axis], 1.0f);
    EXPECT_GT(hi[axis], GetParam().length - 1.0f);
    EXPECT_LT(hi[across] - lo[across], 2.0f) << "a fence is thin";
    EXPECT_GT(hi.y, 6.0f);
}

INSTANTIATE_TEST_SUITE_P(Pieces, FenceFit,
                         testing::Values(FenceCase{"fence.obj", 0, 171.0f}, FenceCase{"fenceSide.obj", 2, 172.0f}),
                         [](const testing::TestParamInfo<FenceCase>& info) { return info.param.axis == 0 ? "AlongX" : "AlongZ"; });

TEST(ModelFit, LawnLiesAtWorldHeightZeroUnderTheGarden)
{
    // The ground object stands at (15, 10, 0).
    const glm::vec3 placement(15, 10, 0);
    int underGarden = 0;
    for (const glm::vec3& p : load("ground.obj").all()) {
        const glm::vec3 world = p + placement;
        if (std::fabs(world.x) < 200.0f && std::fabs(world.z) < 200.0f) {
            EXPECT_NEAR(world.y, 0.0f, 1e-4f);
            ++underGarden;
        }
    }
    EXPECT_GT(underGarden, 0);
    const glm::vec3 lo = lowest(load("ground.obj").all()) + placement, hi = highest(load("ground.obj").all()) + placement;
    EXPECT_LT(lo.x, -400.0f);
    EXPECT_GT(hi.x, 400.0f);
    EXPECT_LT(lo.z, -400.0f);
    EXPECT_GT(hi.z, 400.0f);
}

TEST(ModelFit, FarLevelIsARoundCrownOnAStalk)
{
    const Model sphere = load("sphere.obj");
    const glm::vec3 lo = lowest(sphere.part("ball")), hi = highest(sphere.part("ball"));
    EXPECT_NEAR(hi.x - lo.x, hi.y - lo.y, 0.05f);
    EXPECT_NEAR(hi.x - lo.x, hi.z - lo.z, 0.05f);
    EXPECT_GT(lo.y, 0.0f) << "the ball stands above the ground";
    EXPECT_LT(lowest(sphere.part("stalk")).y, 0.0f);
}

// The files write a pair of triangles that share a diagonal as one quad, so
// that the import gives the pair four vertices instead of six: every face of
// every file must come back as the triangles fanned from its first corner, in
// the file's order, and nothing else.
TEST(ModelFit, FacesImportAsTheTrianglesFannedFromTheirFirstCorner)
{
    for (const auto& entry : std::filesystem::directory_iterator("assets/models")) {
        const std::string file = entry.path().filename().string();
        std::vector<glm::vec3> positions, written;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string tag;
            words >> tag;
            if (tag == "v") {
                glm::vec3 p;
                words >> p.x >> p.y >> p.z;
                positions.push_back(p);
            } else if (tag == "f") {
                std::vector<glm::vec3> corners;
                for (std::string corner; words >> corner;)
                    corners.push_back(positions.at(std::stoul(corner) - 1));
                ASSERT_GE(corners.size(), 3u) << file << ": " << line;
                for (std::size_t i = 1; i + 1 < corners.size(); ++i)
                    written.insert(written.end(), {corners[0], corners[i], corners[i + 1]});
            }
        }
        std::vector<glm::vec3> imported;
        Assimp::Importer importer;
        const aiScene* scene = importModel(importer, entry.path().string());
        ASSERT_NE(scene, nullptr) << file << ": " << importer.GetErrorString();
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            const aiMesh* mesh = scene->mMeshes[m];
            for (unsigned f = 0; f < mesh->mNumFaces; ++f)
                for (unsigned k = 0; k < mesh->mFaces[f].mNumIndices; ++k) {
                    const aiVector3D& v = mesh->mVertices[mesh->mFaces[f].mIndices[k]];
                    imported.emplace_back(v.x, v.y, v.z);
                }
        }
        // The importer reads numbers its own way, a last bit off at times.
        ASSERT_EQ(imported.size(), written.size()) << file;
        std::size_t moved = 0;
        for (std::size_t i = 0; i < imported.size(); ++i)
            moved += glm::any(glm::greaterThan(glm::abs(imported[i] - written[i]), glm::vec3(1e-4f)));
        EXPECT_EQ(moved, 0u) << file << " imports as other triangles than it writes";
    }
}

// The game imports every file once per scene object and detail level: 18
// trees and 37 flowers with three levels each (the third is the sphere), the
// hose with two, four fence pieces, the ground, the stump and the power-up
// (174 static objects), and the bee: 175 imports that must stay quick.
TEST(ModelFit, StartUpImportsStayWithinTheTriangleBudget)
{
    const std::pair<const char*, int> imports[] = {
        {"Lowpoly_tree_sample.obj", 18}, {"Lowpoly_tree_sample2.obj", 18}, {"Flower_Test.obj", 37},
        {"Flower_Test_LOD1.obj", 37},    {"sphere.obj", 55},              {"gardenHose.obj", 1},
        {"gardenHose_LOD1.obj", 1},      {"fence.obj", 2},                {"fenceSide.obj", 2},
        {"biene.obj", 1},                {"ground.obj", 1},               {"treeStump.obj", 1},
        {"powerUp.obj", 1}};
    std::size_t total = 0;
    int files = 0;
    for (const auto& [file, count] : imports) {
        const std::size_t triangles = load(file).triangles;
        std::cout << file << ": " << triangles << " triangles x " << count << std::endl;
        total += triangles * static_cast<std::size_t>(count);
        files += count;
    }
    std::cout << "start-up: " << total << " triangles in " << files << " imports" << std::endl;
    EXPECT_EQ(files, 175);
    EXPECT_LT(total, 150000u);
    // Level 1 must be much lighter than level 0.
    EXPECT_LT(load("Lowpoly_tree_sample2.obj").triangles * 3, load("Lowpoly_tree_sample.obj").triangles);
    EXPECT_LT(load("Flower_Test_LOD1.obj").triangles * 3, load("Flower_Test.obj").triangles);
    EXPECT_LT(load("gardenHose_LOD1.obj").triangles * 3, load("gardenHose.obj").triangles);
}

} // namespace
