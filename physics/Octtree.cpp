/*
 * Builds a point octree of level-of-detail objects. insert drops positions outside the cell's box,
 * keeps nodes in a leaf until it is full and then calls subdivide, which makes eight children and
 * hands them the stored nodes. updateLod and draw recurse to the leaves, where each node's level
 * is set by the leaf centre's distance and its model is drawn.
 */
#include "Octtree.h"

#include <cassert>

// With a zero half size, low equals high, so every x < high.x test fails and the tree takes no
// node.
Octtree::Octtree() : Octtree(glm::vec3(0.0f), glm::vec3(0.0f), 0, 0.0f, 0.0f) {}

Octtree::Octtree(glm::vec3 center, glm::vec3 halfSize, unsigned capacity, float lodNear, float lodFar)
    : lodNear(lodNear), lodFar(lodFar), halfSize(halfSize), center(center), capacity(capacity),
      divided(false), depth(0)
{
}

Octtree::~Octtree() = default;

bool Octtree::contains(float x, float y, float z) const
{
    const glm::vec3 low = center - halfSize;
    const glm::vec3 high = center + halfSize;
    // Written so that a NaN fails every comparison and so lies outside.
    return low.x <= x && x < high.x && low.y <= y && y < high.y && low.z <= z && z < high.z;
}

void Octtree::insert(OcttreeNode node)
{
    const glm::vec3 p = node.getPosition();
    if (!contains(p.x, p.y, p.z)) {
        return;
    }
    // For example, with capacity 4 the fifth node inside an undivided cell splits it, unless the
    // cell is at maxDepth. A divided cell keeps its full list, so later nodes always go on down.
    if (nodes.size() < capacity || depth == maxDepth) {
        nodes.push_back(std::move(node));
        return;
    }
    if (!divided) {
        subdivide();
    }
    // Each child tests the position itself, so only a child whose box holds it stores the node.
    for (Octtree& child : children) {
        child.insert(node);
    }
}

void Octtree::subdivide()
{
    assert(!divided && "Octtree::subdivide(): the cell has split already");
    // For example, half size (1000, 50, 1000) gives children of (500, 25, 500), centred at center
    // ± those halves.
    const glm::vec3 newDimension = halfSize / 2.0f;
    divided = true;
    static const float signs[8][3] = {
        {1, -1, 1}, {-1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {1, 1, 1}, {-1, 1, 1}, {1, 1, -1}, {-1, 1, -1},
    };
    children.reserve(8);
    for (const float* s : signs) {
        const glm::vec3 newOrigin = center + glm::vec3(s[0], s[1], s[2]) * newDimension;
        children.emplace_back(newOrigin, newDimension, capacity, lodNear, lodFar);
        // The constructor starts every cell at depth 0, so the child's depth is set afterwards;
        // this is what stops splitting at maxDepth.
        children.back().depth = depth + 1;
    }
    // The nodes are copied down but stay in this list; only leaves are drawn and updated, so none
    // is handled twice.
    for (const OcttreeNode& node : nodes) {
        for (Octtree& child : children) {
            child.insert(node);
        }
    }
}

void Octtree::updateLod(glm::vec3 reference)
{
    if (divided) {
        for (Octtree& child : children) {
            child.updateLod(reference);
        }
        return;
    }
    const float d = glm::distance(center, reference);
    // A NaN distance fails both tests and gives level 2.
    const int level = d < lodNear ? 0 : d < lodFar ? 1 : 2;
    for (OcttreeNode& node : nodes) {
        node.setLod(level);
    }
}

void Octtree::draw(Camera* camera, DirectionalLight* light)
{
    if (divided) {
        for (Octtree& child : children) {
            child.draw(camera, light);
        }
        return;
    }
    for (OcttreeNode& node : nodes) {
        // useLod is read for each node, so toggling it takes effect at the next draw.
        if (useLod) {
            node.getModel()->draw(camera, light);
        } else {
            node.getModel()->draw(camera, light, 0);
        }
    }
}

void Octtree::print()
{
    if (divided) {
        for (Octtree& child : children) {
            child.print();
        }
        return;
    }
    for (OcttreeNode& node : nodes) {
        node.print();
    }
}
