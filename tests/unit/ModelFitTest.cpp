// Every model imports as the game imports it and sits on the collision shapes
// of its scene object, so what the player sees is what the bee touches. The
// shapes below are the scene objects' own, in each actor's space.
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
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

constexpr unsigned importFlags =
    aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_FlipUVs;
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
    const aiScene* scene = importer.ReadFile("assets/models/" + file, importFlags);
    Model model;
    EXPECT_TRUE(scene && !(scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) && scene->mRootNode)
        << file << ": " << importer.GetErrorString();
    if (!scene)
        return model;
    importer.ApplyPostProcessing(aiProcess_GenNormals);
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

const Box treeBoxes[] = {{{-3, 5, 0}, {1, 5, 1}, 0.663225f},
                         {{-5, 13, 0}, {1, 5, 1}, 0.05f},
                         {{4.5f, 5, 0}, {1, 8, 1}, -0.360305f},
                         {{10, 15, -1}, {1, 5, 1}, -0.463225f}};
const Sphere treeCrowns[] = {{{-8, 26, 0}, 8}, {{-15, 23, -4}, 6}, {{3, 36, 1}, 3.4f}, {{15, 30, -2}, 7}};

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
    std::vector<float> reach(4, 0.0f);
    for (const glm::vec3& p : tree.part("crowns")) {
        bool inside = false;
        for (int i = 0; i < 4; ++i)
            if (treeCrowns[i].holds(p)) {
                inside = true;
                reach[i] = std::max(reach[i], glm::distance(p, treeCrowns[i].centre) / treeCrowns[i].radius);
            }
        EXPECT_TRUE(inside) << "crown vertex outside every crown sphere at " << p.x << ", " << p.y << ", " << p.z;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(reach[i], 0.95f) << "crown " << i << " does not reach its sphere's surface";
}

TEST_P(TreeFit, TrunksStandInTheirBoxes)
{
    const Model tree = load(GetParam());
    // Where a trunk bends from one box into the next, or leaves a box's end for
    // the crown above it, it strays a little; near the ground the two trunks
    // meet in one root.
    for (const glm::vec3& p : tree.part("trunk")) {
        if (p.y < 1.5f)
            continue;
        bool inside = false;
        for (const Box& b : treeBoxes)
            inside = inside || b.holds(p, 0.75f);
        for (const Sphere& s : treeCrowns)
            inside = inside || s.holds(p);
        EXPECT_TRUE(inside) << "trunk vertex outside the tree's shapes at " << p.x << ", " << p.y << ", " << p.z;
    }
    // The twigs carry the crowns that no box reaches, across short gaps.
    for (const glm::vec3& p : tree.part("twigs")) {
        float nearest = 1e9f;
        for (const Box& b : treeBoxes)
            nearest = std::min(nearest, b.distance(p));
        for (const Sphere& s : treeCrowns)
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

// Flowers: stem box (0.5, 8, 0.5) at the origin, plate (3.5, 0.2, 3.5) at
// height 8.1, head capsule upright from 6 to 11 with radius 1.
class FlowerFit : public testing::TestWithParam<const char*> {};

TEST_P(FlowerFit, PartsSitOnTheirShapes)
{
    const Model flower = load(GetParam());
    for (const glm::vec3& p : flower.part("stem"))
        EXPECT_TRUE((Box{{0, 0, 0}, {0.5f, 8, 0.5f}}.holds(p)));
    for (const glm::vec3& p : flower.part("petals"))
        EXPECT_TRUE((Box{{0, 8.1f, 0}, {3.5f, 0.2f, 3.5f}}.holds(p)));
    for (const glm::vec3& p : flower.part("blossom"))
        EXPECT_LE(segmentDistance(p, {0, 7, 0}, {0, 10, 0}), 1.0f + slack);

    EXPECT_GT(highest(flower.part("stem")).y, 6.0f);
    EXPECT_LT(lowest(flower.part("stem")).y, 0.0f) << "the stem must come out of the ground";
    const glm::vec3 petalsLo = lowest(flower.part("petals")), petalsHi = highest(flower.part("petals"));
    EXPECT_GT(std::min(-petalsLo.x, petalsHi.x), 3.0f);
    EXPECT_GT(std::min(-petalsLo.z, petalsHi.z), 3.0f);
    EXPECT_GT(highest(flower.part("blossom")).y, 10.5f);
    EXPECT_LT(lowest(flower.part("blossom")).y, 6.5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, FlowerFit, testing::Values("Flower_Test.obj", "Flower_Test_LOD1.obj"), levelName);

TEST(FlowerFit, LeavesStayUnderTheHead)
{
    const Model flower = load("Flower_Test.obj");
    for (const glm::vec3& p : flower.part("leaves")) {
        EXPECT_LT(p.y, 7.9f);
        EXPECT_TRUE((Box{{0, 4, 0}, {3.5f, 4, 3.5f}}.holds(p)));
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
    const Box box{{0, 0, 0}, {3.5f, 3.7f, 3.5f}};
    for (const glm::vec3& p : points)
        EXPECT_TRUE(box.holds(p));
    const glm::vec3 lo = lowest(points), hi = highest(points);
    EXPECT_GT(std::min(-lo.x, hi.x), 3.3f);
    EXPECT_GT(std::min(-lo.z, hi.z), 3.3f);
    EXPECT_LT(lo.y, -3.6f);
    EXPECT_GT(hi.y, 3.6f);
}

TEST(ModelFit, PowerUpFillsItsSphere)
{
    float reach = 0.0f;
    for (const glm::vec3& p : load("powerUp.obj").all()) {
        EXPECT_LE(glm::length(p), 1.6f + slack);
        reach = std::max(reach, glm::length(p));
    }
    EXPECT_GT(reach, 1.5f);
}

TEST(ModelFit, HoseReelStandsOnItsPosts)
{
    const Model hose = load("gardenHose.obj");
    const Box posts[] = {{{-2, 0, -2}, {0.5f, 9, 0.5f}}, {{0.3f, 0, -5}, {0.5f, 9, 0.5f}}};
    int onA = 0, onB = 0;
    for (const glm::vec3& p : hose.part("posts")) {
        EXPECT_TRUE(posts[0].holds(p) || posts[1].holds(p));
        onA += posts[0].holds(p);
        onB += posts[1].holds(p);
    }
    EXPECT_GT(onA, 0);
    EXPECT_GT(onB, 0);
    EXPECT_GT(highest(hose.part("posts")).y, 8.5f);
    // The reel hangs between the posts, above the ground.
    const glm::vec3 lo = lowest(hose.part("reel")), hi = highest(hose.part("reel"));
    EXPECT_GT(lo.y, 0.5f);
    EXPECT_LT(hi.y, 9.0f);
    EXPECT_LE(segmentDistance((lo + hi) * 0.5f, {-2, 5, -2}, {0.3f, 5, -5}), 0.5f);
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
        const aiScene* scene = importer.ReadFile(entry.path().string(), importFlags);
        ASSERT_TRUE(scene) << file;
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
