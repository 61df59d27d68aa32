/*
 * Places and reshapes triangle surfaces. Frame factories build orthonormal axes that placed()
 * applies to positions (with origin) and normals (without). Patch keeps four parallel arrays:
 * vertex() pushes one entry to each, and triangles index into them. append, backSide, twoSided and
 * faceted build new patches from existing ones, always keeping the arrays the same length.
 */
#include "Patch.h"

#include "DetMath.h"

#include <cmath>

Frame Frame::at(const glm::dvec3& origin)
{
    Frame f;
    f.origin = origin;
    return f;
}

Frame Frame::zTurn(const glm::dvec3& origin, double angle)
{
    const double c = detmath::cos(angle);
    const double s = detmath::sin(angle);
    Frame f;
    f.origin = origin;
    // Example: angle pi/2 gives x = (0, 1, 0) and y = (-1, 0, 0); z stays (0, 0, 1).
    f.x = {c, s, 0.0};
    f.y = {-s, c, 0.0};
    return f;
}

Frame Frame::yTurn(const glm::dvec3& origin, double angle)
{
    const double c = detmath::cos(angle);
    const double s = detmath::sin(angle);
    Frame f;
    f.origin = origin;
    // Rotation about y: x tips towards -z and z towards +x as the angle grows; y stays unchanged.
    f.x = {c, 0.0, -s};
    f.z = {s, 0.0, c};
    return f;
}

Frame Frame::along(const glm::dvec3& origin, const glm::dvec3& up)
{
    Frame f;
    f.origin = origin;
    f.y = glm::normalize(up);
    // The helper must not be near parallel to up, or the cross product below would vanish; for up
    // = (0, 0, 1) it is the x axis, giving x = (0, 1, 0) and z = (1, 0, 0).
    const glm::dvec3 helper = std::fabs(f.y.z) < 0.9 ? glm::dvec3(0.0, 0.0, 1.0) : glm::dvec3(1.0, 0.0, 0.0);
    f.x = glm::normalize(glm::cross(f.y, helper));
    // z = x × y makes the axes right-handed.
    f.z = glm::cross(f.x, f.y);
    return f;
}

std::uint32_t Patch::vertex(const glm::dvec3& p, const glm::dvec2& uv, const glm::dvec3& n)
{
    positions.push_back(p);
    uvs.push_back(uv);
    normals.push_back(n);
    // The returned index is the one triangles must use for this vertex.
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Patch::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    triangle(a, b, c);
    triangle(a, c, d);
}

void Patch::append(const Patch& other)
{
    // Indices of the appended triangles are shifted by this patch's old vertex count.
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    for (const auto& t : other.triangles)
        triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
}

Patch Patch::placed(const Frame& frame) const
{
    Patch out = *this;
    for (auto& p : out.positions)
        p = frame.point(p);
    for (auto& n : out.normals)
        n = frame.direction(n);
    return out;
}

Patch Patch::backSide() const
{
    Patch out = *this;
    for (auto& n : out.normals)
        n = -n;
    for (auto& t : out.triangles)
        std::swap(t[1], t[2]);
    return out;
}

Patch Patch::twoSided() const
{
    // The back copy comes first, so the front's indices are shifted by the back's vertex count.
    Patch out = backSide();
    out.append(*this);
    return out;
}

Patch Patch::faceted() const
{
    Patch out;
    for (const auto& t : triangles) {
        // The edge cross product gives the face normal; a degenerate triangle falls back to its
        // first corner's normal.
        const glm::dvec3 c = glm::cross(positions[t[1]] - positions[t[0]], positions[t[2]] - positions[t[0]]);
        const double length = glm::length(c);
        const glm::dvec3 n = length > 1e-12 ? c / length : normals[t[0]];
        // Three new vertices per triangle: the result has 3 × triangles vertices, and unused input
        // vertices vanish.
        const std::uint32_t a = out.vertex(positions[t[0]], uvs[t[0]], n);
        const std::uint32_t b = out.vertex(positions[t[1]], uvs[t[1]], n);
        const std::uint32_t d = out.vertex(positions[t[2]], uvs[t[2]], n);
        out.triangle(a, b, d);
    }
    return out;
}
