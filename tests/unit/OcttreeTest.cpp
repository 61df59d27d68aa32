/*
 * Unit tests for an octree of LOD-model nodes. They check a cell's half-open bounds, the order of
 * children after a split, and how nodes are handed down once a cell exceeds its capacity. They
 * also cover the depth limit for coincident points, distance-based level selection per leaf,
 * printing, and deep copies. The helpers build one-level nodes, a game-sized root, and a recursive
 * walk that collects the nodes held by leaves. Each test builds its own tree, so no state carries
 * from one case to the next.
 */
#include "physics/Octtree.h"
#include "physics/PhysxStaticEntity.h"
#include "tests/support/OctreeLeaves.h"
#include "tests/support/SceneTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Used both as a coordinate for the bounds test and as a reference distance in the level cases,
// where every comparison with it is false.
const float nan = std::numeric_limits<float>::quiet_NaN();

// A one-level node standing at `position`.
OcttreeNode nodeAt(glm::vec3 position)
{
    // Stdout is captured and thrown away so that any output while the entity and model are built
    // stays out of the test log.
    testing::internal::CaptureStdout();
    OcttreeNode node{LODModel(entityAt(position))};
    testing::internal::GetCapturedStdout();
    return node;
}

Octtree gameRoot()
{
    // Centred at the origin with half sizes (1000, 100, 1000), capacity 4 and level distances 10
    // and 40, so it covers x and z in [-1000, 1000) and y in [-100, 100).
    return Octtree(glm::vec3(0.0f), glm::vec3(1000, 100, 1000), 4, 10.0f, 40.0f);
}

// The leaves' nodes in traversal order, and the deepest leaf depth reached.
void collectLeafNodes(Octtree& cell, std::vector<OcttreeNode*>& out, unsigned depth, unsigned& deepest)
{
    // A split cell keeps its own copies of the nodes it had, so only undivided cells are read;
    // otherwise those copies would be counted twice.
    if (cell.divided) {
        for (Octtree& child : cell.children) {
            collectLeafNodes(child, out, depth + 1, deepest);
        }
        return;
    }
    for (OcttreeNode& node : cell.nodes) {
        out.push_back(&node);
        // Only leaves that hold a node raise the depth, so empty leaves never count towards the
        // deepest level.
        deepest = std::max(deepest, depth);
    }
}

// A point and whether the game root is expected to accept it.
struct InsertCase {
    glm::vec3 position;
    bool taken;
};

// Googletest calls this to name a failing parameter by its coordinates.
void PrintTo(const InsertCase& c, std::ostream* os)
{
    *os << "(" << c.position.x << ", " << c.position.y << ", " << c.position.z << ")";
}

class GameRootBounds : public testing::TestWithParam<InsertCase> {};

TEST_P(GameRootBounds, TakesPointsOfTheHalfOpenBoxOnly)
{
    Octtree tree = gameRoot();
    const glm::vec3 p = GetParam().position;
    // The bounds check and the insert must agree: a point that contains rejects is dropped by
    // insert rather than stored.
    EXPECT_EQ(tree.contains(p.x, p.y, p.z), GetParam().taken);
    tree.insert(nodeAt(p));
    EXPECT_EQ(tree.nodes.size(), GetParam().taken ? 1u : 0u);
}

// The lower faces (-1000, -100, -1000) are inside and the upper faces are outside, which makes the
// box half-open: [centre - half, centre + half).
INSTANTIATE_TEST_SUITE_P(Edges, GameRootBounds,
                         testing::Values(InsertCase{{-1000, 0, 0}, true}, InsertCase{{1000, 0, 0}, false},
                                         InsertCase{{0, 100, 0}, false}, InsertCase{{0, -100, 0}, true},
                                         InsertCase{{0, 0, -1000}, true}, InsertCase{{0, 0, 1000}, false},
                                         InsertCase{{999.9f, 99.9f, 999.9f}, true}));

TEST(Octtree, NanIsOutside)
{
    Octtree tree = gameRoot();
    // NaN fails every comparison, so no bound holds and the point counts as outside.
    EXPECT_FALSE(tree.contains(nan, 0, 0));
    EXPECT_FALSE(tree.contains(0, nan, 0));
    EXPECT_FALSE(tree.contains(0, 0, nan));
}

TEST(Octtree, DefaultTreeDropsEveryNodeAndDoesNothing)
{
    // A default tree contains not even the origin, so the insert is dropped; updating, drawing
    // with null arguments and printing are expected to do nothing.
    Octtree tree;
    EXPECT_FALSE(tree.contains(0, 0, 0));
    tree.insert(nodeAt(glm::vec3(0.0f)));
    tree.updateLod(glm::vec3(0.0f));
    tree.draw(nullptr, nullptr);
    testing::internal::CaptureStdout();
    tree.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(tree.nodes.empty());
    EXPECT_FALSE(tree.divided);
}

TEST(Octtree, FirstSplitOfTheGameRootGivesChildrenInOrder)
{
    Octtree tree = gameRoot();
    tree.subdivide();
    ASSERT_TRUE(tree.divided);
    ASSERT_EQ(tree.children.size(), 8u);
    // Child i lies on the negative x side when bit 0 of i is set, on the negative z side for bit
    // 1, and on the positive y side for bit 2. Each centre sits half a half-size from the parent
    // centre, for example 1000 / 2 = 500 and 100 / 2 = 50.
    const std::vector<glm::vec3> centres = {
        {500, -50, 500}, {-500, -50, 500}, {500, -50, -500}, {-500, -50, -500},
        {500, 50, 500},  {-500, 50, 500},  {500, 50, -500},  {-500, 50, -500},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(tree.children[i].center, centres[i]) << "child " << i + 1;
        EXPECT_EQ(tree.children[i].halfSize, glm::vec3(500, 50, 500));
        // Children inherit the capacity and both level distances unchanged.
        EXPECT_EQ(tree.children[i].capacity, 4u);
        EXPECT_EQ(tree.children[i].lodNear, 10.0f);
        EXPECT_EQ(tree.children[i].lodFar, 40.0f);
        EXPECT_FALSE(tree.children[i].divided);
    }
}

TEST(Octtree, ObjectsOnTheGroundGoToTheUpperHalf)
{
    Octtree tree = gameRoot();
    // All five points have y = 0, on the split plane, so they fall to the upper children 4 to 7.
    // (10, 0, 10) and (20, 0, 20) both land in child 4, and the fifth insert is the one that
    // splits the root.
    for (const glm::vec3& p : {glm::vec3(10, 0, 10), glm::vec3(-10, 0, 10), glm::vec3(10, 0, -10),
                               glm::vec3(-10, 0, -10), glm::vec3(20, 0, 20)}) {
        tree.insert(nodeAt(p));
    }
    ASSERT_TRUE(tree.divided);
    const std::vector<std::size_t> counts = {0, 0, 0, 0, 2, 1, 1, 1};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(tree.children[i].nodes.size(), counts[i]) << "child " << i + 1;
    }
}

TEST(Octtree, FifthNodeSplitsAndComesAfterTheFourHandedDown)
{
    Octtree tree(glm::vec3(0.0f), glm::vec3(8.0f), 4, 1.0f, 2.0f);
    const std::vector<glm::vec3> positions = {{1, 1, 1}, {-1, 1, 1}, {2, 2, 2}, {1, -1, -1}, {3, 3, 3}};
    for (std::size_t i = 0; i < 4; ++i) {
        tree.insert(nodeAt(positions[i]));
    }
    EXPECT_FALSE(tree.divided);
    tree.insert(nodeAt(positions[4]));
    ASSERT_TRUE(tree.divided);
    // After the split the root still holds its first four nodes in insertion order; new inserts go
    // only to the children.
    ASSERT_EQ(tree.nodes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tree.nodes[i].getPosition(), positions[i]);
    }
    // Child 5 (+x, +y, +z) holds (1, 1, 1), (2, 2, 2), then the fifth.
    const Octtree& upper = tree.children[4];
    ASSERT_EQ(upper.nodes.size(), 3u);
    EXPECT_EQ(upper.nodes[0].getPosition(), positions[0]);
    EXPECT_EQ(upper.nodes[1].getPosition(), positions[2]);
    EXPECT_EQ(upper.nodes[2].getPosition(), positions[4]);
    // (-1, 1, 1) has negative x and positive y, which gives index 1 + 4 = 5; (1, -1, -1) has
    // negative y and z, which gives index 2.
    EXPECT_EQ(tree.children[5].nodes.size(), 1u);  // (-1, 1, 1)
    EXPECT_EQ(tree.children[2].nodes.size(), 1u);  // (1, -1, -1)

    // All three coordinates are negative, so the point goes to child 1 + 2 = 3; the root keeps
    // four nodes and no further children are made.
    tree.insert(nodeAt(glm::vec3(-3, -3, -3)));
    EXPECT_EQ(tree.nodes.size(), 4u);
    EXPECT_EQ(tree.children.size(), 8u);
    EXPECT_EQ(tree.children[3].nodes.size(), 1u);
    EXPECT_EQ(leafNodes(tree).size(), 6u);
}

TEST(Octtree, NodeOnASharedFaceGoesToThePositiveSide)
{
    // With capacity 1, the second insert splits the cell. The origin lies on all three split
    // planes and goes to the positive side (child 4), while (-1, -1, -1) goes to child 3.
    Octtree tree(glm::vec3(0.0f), glm::vec3(8.0f), 1, 1.0f, 2.0f);
    tree.insert(nodeAt(glm::vec3(-1, -1, -1)));
    tree.insert(nodeAt(glm::vec3(0, 0, 0)));
    ASSERT_TRUE(tree.divided);
    EXPECT_EQ(tree.children[4].nodes.size(), 1u);
    EXPECT_EQ(tree.children[3].nodes.size(), 1u);
}

TEST(Octtree, NodesSharingAPositionStayInADeepestCell)
{
    Octtree tree = gameRoot();
    const glm::vec3 p(15, 0, -7.5f);
    // Seven identical points always fall into the same child, so splitting can never bring a cell
    // under capacity 4. Subdivision stops at Octtree::maxDepth, where the leaf keeps all seven.
    for (int i = 0; i < 7; ++i) {
        tree.insert(nodeAt(p));
    }
    std::vector<OcttreeNode*> out;
    unsigned deepest = 0;
    collectLeafNodes(tree, out, 0, deepest);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(deepest, Octtree::maxDepth);
    for (OcttreeNode* node : out) {
        EXPECT_EQ(node->getPosition(), p);
    }
    testing::internal::CaptureStdout();
    tree.print();
    const std::string printed = testing::internal::GetCapturedStdout();
    // Print writes only the leaf nodes, one line each; the copies held by split cells above are
    // not printed.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 7);
}

TEST(Octtree, CapacityZeroKeepsNodesAtTheDeepestCell)
{
    // With capacity 0 every insert would ask for a split, so only the depth limit stops the
    // descent.
    Octtree tree(glm::vec3(0.0f), glm::vec3(8.0f), 0, 1.0f, 2.0f);
    tree.insert(nodeAt(glm::vec3(1, 2, 3)));
    tree.insert(nodeAt(glm::vec3(-1, -2, -3)));
    std::vector<OcttreeNode*> out;
    unsigned deepest = 0;
    collectLeafNodes(tree, out, 0, deepest);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(deepest, Octtree::maxDepth);
}

// Level distances for the cell, the reference distance from the cell centre, and the level
// expected.
struct LevelCase {
    float lodNear;
    float lodFar;
    float distance;
    int level;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << "near " << c.lodNear << ", far " << c.lodFar << ", distance " << c.distance;
}

class LevelSelection : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelSelection, ByTheDistanceToTheLeafCentre)
{
    const LevelCase& c = GetParam();
    Octtree tree(glm::vec3(0.0f), glm::vec3(100.0f), 4, c.lodNear, c.lodFar);
    // The object stands away from the centre: only the centre's distance counts.
    tree.insert(nodeAt(glm::vec3(50, 50, 50)));
    tree.updateLod(glm::vec3(c.distance, 0, 0));
    ASSERT_EQ(tree.nodes.size(), 1u);
    EXPECT_EQ(tree.nodes[0].getModel()->currentLevel, c.level);
}

// Level 0 is chosen below near, level 1 below far, and level 2 otherwise, with both bounds
// exclusive: 10 with (10, 40) gives 1. With near 40 and far 10, a distance of 20 gives 0 because
// near is tested first, while 40 passes neither test and gives 2. NaN passes neither test either
// and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Distances, LevelSelection,
    testing::Values(LevelCase{10, 40, 0, 0}, LevelCase{10, 40, 9.99f, 0}, LevelCase{10, 40, 10, 1},
                    LevelCase{10, 40, 39.99f, 1}, LevelCase{10, 40, 40, 2}, LevelCase{10, 40, 1000, 2},
                    LevelCase{10, 10, 10, 2}, LevelCase{40, 10, 20, 0}, LevelCase{40, 10, 40, 2},
                    LevelCase{1, 1, 0.5f, 0}, LevelCase{1, 1, 1, 2}, LevelCase{10, 40, nan, 2}));

TEST(Octtree, LevelsGoPerLeafAndOnlyToLeaves)
{
    Octtree tree(glm::vec3(0.0f), glm::vec3(8.0f), 1, 5.0f, 12.0f);
    tree.insert(nodeAt(glm::vec3(7, 7, 7)));
    tree.insert(nodeAt(glm::vec3(-7, -7, -7)));
    // Leaf centres (4, 4, 4) and (-4, -4, -4); the reference stands at the first.
    tree.updateLod(glm::vec3(4, 4, 4));
    EXPECT_EQ(tree.children[4].nodes[0].getModel()->currentLevel, 0);
    EXPECT_EQ(tree.children[3].nodes[0].getModel()->currentLevel, 2);
    // From (-4, -4, 4), the distance to (4, 4, 4) is sqrt(64 + 64) ≈ 11.31 and the distance to
    // (-4, -4, -4) is 8; both lie in [5, 12), so both leaves get level 1.
    tree.updateLod(glm::vec3(-4, -4, 4));
    EXPECT_EQ(tree.children[4].nodes[0].getModel()->currentLevel, 1);
    EXPECT_EQ(tree.children[3].nodes[0].getModel()->currentLevel, 1);
    EXPECT_EQ(tree.nodes[0].getModel()->currentLevel, 0);  // the split cell's own copy is left alone
}

TEST(Octtree, PrintWritesOneLinePerLeafNode)
{
    Octtree tree = gameRoot();
    tree.insert(nodeAt(glm::vec3(15, 0, -7.5f)));
    testing::internal::CaptureStdout();
    tree.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Node Position x:15, y:0, z:-7.5\n");
}

TEST(Octtree, CopiesAreDeep)
{
    Octtree tree(glm::vec3(0.0f), glm::vec3(8.0f), 1, 5.0f, 10.0f);
    tree.insert(nodeAt(glm::vec3(1, 1, 1)));
    tree.insert(nodeAt(glm::vec3(-1, -1, -1)));
    Octtree copy = tree;
    // From (100, 100, 100) the leaf centre (4, 4, 4) is far beyond 10, which gives level 2. The
    // original, never updated, stays at level 0, and the levels themselves still compare equal.
    copy.updateLod(glm::vec3(100.0f));
    EXPECT_EQ(copy.children[4].nodes[0].getModel()->currentLevel, 2);
    EXPECT_EQ(tree.children[4].nodes[0].getModel()->currentLevel, 0);
    EXPECT_EQ(copy.children[4].nodes[0].getModel()->levels, tree.children[4].nodes[0].getModel()->levels);

    Octtree assigned;
    assigned = tree;
    // The insert goes only into the assigned tree, which shows that assignment copies the children
    // as well.
    assigned.insert(nodeAt(glm::vec3(2, 2, 2)));
    EXPECT_EQ(leafNodes(assigned).size(), 3u);
    EXPECT_EQ(leafNodes(tree).size(), 2u);
}

TEST(OcttreeNode, TakesThePositionOfTheLevelInUse)
{
    testing::internal::CaptureStdout();
    LODModel model;
    model.addLod(entityAt(glm::vec3(1, 2, 3)));
    model.addLod(entityAt(glm::vec3(4, 5, 6)));
    testing::internal::GetCapturedStdout();
    // The level is set on the model before the node is built, so the node takes its position from
    // level 1.
    model.setLod(1);
    OcttreeNode node(model);
    EXPECT_EQ(node.getPosition(), glm::vec3(4, 5, 6));
    EXPECT_EQ(node.getModel()->currentLevel, 1);
    // The node keeps its position when the actor moves.
    model.levels[1]->setGlobalPose(glm::mat4(1.0f));
    EXPECT_EQ(node.getPosition(), glm::vec3(4, 5, 6));

    // The node holds its own copy of the model, so changing the node's level leaves the local
    // model at level 1.
    node.setLod(0);
    EXPECT_EQ(node.getModel()->currentLevel, 0);
    EXPECT_EQ(model.currentLevel, 1);

    OcttreeNode empty;
    EXPECT_EQ(empty.getPosition(), glm::vec3(0.0f));
    EXPECT_EQ(empty.getModel()->getLod(0), nullptr);
}

} // namespace
