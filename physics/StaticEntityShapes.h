#pragma once

#include "StaticEntityType.h"

#include <cstddef>

// The collision shapes of the static scene objects, by type code: the one
// place where they are written down. The game builds every actor from them
// (PhysxStaticEntity), the asset generators take the models' sizes and places
// from them (tools/assetgen), and the tests hold both to them. Plain constant
// data that needs neither the physics layer, GL nor the game, so that the
// generators include this header alone.
//
// The numbers are doubles, as the generators compute; the game builds each
// shape with the nearest float of each (which is the float the same decimal
// literal gives). Positions and turns are in the actor's space.
namespace staticShapes {

enum class Geometry { Box, Sphere, Capsule };

// How the game makes the shape: with createExclusiveShape, its local pose set
// afterwards (AtCreation), or by the physics object, given its pose and then
// attached (Attached). Either way it takes the actor's next shape index.
enum class Made { AtCreation, Attached };

struct Vector {
    double x, y, z;
};

struct Shape {
    Geometry geometry;
    // Box: half extents; sphere: radius in x; capsule: radius in x, half height
    // in y (the half length of its axis, which is its local x). 0 elsewhere.
    Vector size;
    // The centre.
    Vector position;
    // Radians about the actor's z axis.
    double zTurn;
    Made made;

    // Sphere and capsule.
    constexpr double radius() const { return size.x; }
    // Capsule.
    constexpr double halfHeight() const { return size.y; }
};

constexpr Shape box(Vector halfExtents, Vector position, double zTurn, Made made)
{
    return {Geometry::Box, halfExtents, position, zTurn, made};
}

constexpr Shape sphere(double radius, Vector position, Made made)
{
    return {Geometry::Sphere, {radius, 0.0, 0.0}, position, 0.0, made};
}

constexpr Shape capsule(double radius, double halfHeight, Vector position, double zTurn, Made made)
{
    return {Geometry::Capsule, {radius, halfHeight, 0.0}, position, zTurn, made};
}

// The tree: four leaning limbs and four crowns.
inline constexpr Shape treeLimbs[4] = {
    box({1, 5, 1}, {-3, 5, 0}, 0.663225, Made::Attached),
    box({1, 5, 1}, {-5, 13, 0}, 0.05, Made::Attached),
    // The tall one, shape 2.
    box({1, 8, 1}, {4.5, 5, 0}, -0.360305, Made::Attached),
    box({1, 5, 1}, {10, 15, -1}, -0.463225, Made::Attached),
};
inline constexpr Shape treeCrowns[4] = {
    sphere(8, {-8, 26, 0}, Made::Attached),
    sphere(6, {-15, 23, -4}, Made::Attached),
    sphere(3.4, {3, 36, 1}, Made::Attached),
    sphere(7, {15, 30, -2}, Made::Attached),
};

// The flower: a stem, the plate that carries the petals, and the head.
inline constexpr Shape flowerStem = box({0.5, 8, 0.5}, {0, 0, 0}, 0.0, Made::AtCreation);
inline constexpr Shape flowerPlate = box({3.5, 0.2, 3.5}, {0, 8.1, 0}, 0.0, Made::Attached);
// The quarter turn stands the capsule upright, from height 6 to 11.
inline constexpr Shape flowerHead = capsule(1, 1.5, {0, 8.5, 0}, 1.570796, Made::Attached);

inline constexpr Shape stump = box({3.5, 3.7, 3.5}, {0, 0, 0}, 0.0, Made::AtCreation);

inline constexpr Shape powerUp = sphere(1.6, {0, 0, 0}, Made::AtCreation);

// The garden hose's reel hangs between two posts.
inline constexpr Shape hosePosts[2] = {
    box({0.5, 9, 0.5}, {-2, 0, -2}, 0.0, Made::AtCreation),
    box({0.5, 9, 0.5}, {0.3, 0, -5}, 0.0, Made::Attached),
};

// An actor's shapes in index order.
struct ShapeList {
    const Shape* first = nullptr;
    std::size_t count = 0;

    constexpr const Shape* begin() const { return first; }
    constexpr const Shape* end() const { return first + count; }
    constexpr std::size_t size() const { return count; }
    constexpr const Shape& operator[](std::size_t i) const { return first[i]; }
};

template <std::size_t N>
constexpr ShapeList listOf(const Shape (&shapes)[N])
{
    return {shapes, N};
}

inline constexpr Shape treeShapes[] = {
    treeLimbs[0], treeLimbs[1], treeLimbs[2], treeLimbs[3], treeCrowns[0], treeCrowns[1], treeCrowns[2], treeCrowns[3],
    // Index 8 repeats the crown of index 5.
    treeCrowns[1],
};
// The head is shape 2: the frame reads a touch of shape 2 as the head's.
inline constexpr Shape flowerShapes[] = {flowerStem, flowerPlate, flowerHead};
inline constexpr Shape stumpShapes[] = {stump};
inline constexpr Shape powerUpShapes[] = {powerUp};
inline constexpr Shape hoseShapes[] = {hosePosts[0], hosePosts[1]};

// A type code, the actor's name and its shapes.
struct Type {
    int code;
    const char* name;
    ShapeList shapes;
};

// Every type code that names an actor, in the codes' order. Codes without an
// entry make an unnamed actor without shapes.
inline constexpr Type types[] = {
    {StaticEntityType::Tree, "tree", listOf(treeShapes)},
    {StaticEntityType::Flower, "flower", listOf(flowerShapes)},
    {StaticEntityType::Stump, "stump", listOf(stumpShapes)},
    {StaticEntityType::Ground, "ground", {}},
    {StaticEntityType::Default, "default", {}},
    {StaticEntityType::PowerUp, "powerUp", listOf(powerUpShapes)},
    {StaticEntityType::GardenHose, "garden hose", listOf(hoseShapes)},
};

// The entry of `code`, or null.
constexpr const Type* typeOf(int code)
{
    for (const Type& type : types) {
        if (type.code == code)
            return &type;
    }
    return nullptr;
}

} // namespace staticShapes
