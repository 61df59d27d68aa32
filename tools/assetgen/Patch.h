#pragma once

#include "UvRect.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

// A place and orientation for a part: local x, y, z axes (unit, right-handed)
// at an origin. Parts are built around their own origin and put in place.
struct Frame {
    glm::dvec3 origin{0.0};
    glm::dvec3 x{1.0, 0.0, 0.0};
    glm::dvec3 y{0.0, 1.0, 0.0};
    glm::dvec3 z{0.0, 0.0, 1.0};

    glm::dvec3 point(const glm::dvec3& local) const { return origin + x * local.x + y * local.y + z * local.z; }
    glm::dvec3 direction(const glm::dvec3& local) const { return x * local.x + y * local.y + z * local.z; }

    static Frame at(const glm::dvec3& origin);
    // Turned by `angle` radians about the z axis (+y leans towards -x), as the
    // collision shapes of a tree are.
    static Frame zTurn(const glm::dvec3& origin, double angle);
    static Frame yTurn(const glm::dvec3& origin, double angle);
    // Local y along `up`; x and z chosen perpendicular to it.
    static Frame along(const glm::dvec3& origin, const glm::dvec3& up);
};

// A piece of triangle surface with one normal and texture coordinate per
// vertex. Triangles wind counter-clockwise seen from the side they face.
struct Patch {
    std::vector<glm::dvec3> positions;
    std::vector<glm::dvec2> uvs;
    std::vector<glm::dvec3> normals;
    std::vector<std::array<std::uint32_t, 3>> triangles;

    std::uint32_t vertex(const glm::dvec3& p, const glm::dvec2& uv, const glm::dvec3& n);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { triangles.push_back({a, b, c}); }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    void append(const Patch& other);
    Patch placed(const Frame& frame) const;
    // The other side: reversed winding and normals.
    Patch backSide() const;
    // This side and the other, for thin sheets (petals, leaves, wings) that
    // must show from both sides with back faces culled.
    Patch twoSided() const;
    // Every triangle with its own three vertices and the face normal: the
    // faceted look of a low-poly part.
    Patch faceted() const;
};
