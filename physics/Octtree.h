#pragma once

#include "OcttreeNode.h"

#include <glm/glm.hpp>

#include <vector>

class Camera;
struct DirectionalLight;

// The level-of-detail switch: while it is on, Octtree::draw draws each object's
// level in use, while it is off their level 0. Process-wide, initially on; the
// key callback toggles it (L). Defined in ProcessWide.cpp.
extern bool useLod;

// One cell of the octree and, through its children, the subtree below it. A
// cell's box is half-open: center - halfSize <= p < center + halfSize on every
// axis. A leaf keeps up to `capacity` nodes; the next node inside it splits it
// for good into eight children of half its size, and from then on it passes
// every node down while its own list keeps the nodes it held. A cell at depth
// maxDepth never splits and keeps any number of nodes, so nodes that share a
// position stay in the tree. Only leaves are updated, drawn and printed.
// Copies are deep; the level entities stay shared. Filled at start-up, then
// updated and drawn once a frame on the frame loop's thread.
class Octtree {
public:
    // The depth (splits below the root) at which a cell stops splitting. There
    // the cells of the game's root have half sizes of 1000 / 2^16 in x and z,
    // and their bounds are still exact floats.
    static constexpr unsigned maxDepth = 16;

    // An empty tree whose empty box takes no node.
    Octtree();
    // An empty leaf at depth 0.
    Octtree(glm::vec3 center, glm::vec3 halfSize, unsigned capacity, float lodNear, float lodFar);
    Octtree(const Octtree&) = default;
    Octtree(Octtree&&) = default;
    Octtree& operator=(const Octtree&) = default;
    Octtree& operator=(Octtree&&) = default;
    virtual ~Octtree();

    // The point lies in the half-open box; a NaN coordinate is outside.
    bool contains(float x, float y, float z) const;
    // Stores the node in this cell or below it; drops it silently when its
    // position lies outside the box.
    void insert(OcttreeNode node);
    // Splits a leaf into its eight children and hands its nodes down.
    void subdivide();
    // Gives every object of a leaf level 0, 1 or 2 by the distance between the
    // reference point and the leaf's centre (lodNear, lodFar; both strict).
    void updateLod(glm::vec3 reference);
    // Draws the objects of every leaf (see useLod); needs a current context for
    // objects with models. Camera and light are only passed on.
    void draw(Camera* camera, DirectionalLight* light);
    // Prints every node of every leaf.
    void print();

    float lodNear;
    float lodFar;
    std::vector<OcttreeNode> nodes;
    // Empty, or the eight children: (+x, -y, +z), (-x, -y, +z), (+x, -y, -z),
    // (-x, -y, -z), then the same four with +y.
    std::vector<Octtree> children;
    glm::vec3 halfSize;
    glm::vec3 center;
    unsigned capacity;
    bool divided;

private:
    // Splits between the root and this cell.
    unsigned depth;
};
