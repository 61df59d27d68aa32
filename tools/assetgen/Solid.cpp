#include "Solid.h"

#include <map>
#include <tuple>
#include <utility>

namespace {

using Point = std::tuple<double, double, double>;

Point key(const glm::dvec3& p)
{
    return {p.x, p.y, p.z};
}

// Six times the signed volume of the tetrahedron a b c d.
double orient(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c, const glm::dvec3& d)
{
    return glm::dot(glm::cross(b - a, c - a), d - a);
}

enum class Crossing { None, Through, Unsure };

// Where the segment p q meets the triangle a b c: not at all, through its
// inside, or on an edge, a corner or in its plane.
Crossing crossing(const glm::dvec3& p, const glm::dvec3& q, const glm::dvec3& a, const glm::dvec3& b,
                  const glm::dvec3& c)
{
    const double sp = orient(a, b, c, p), sq = orient(a, b, c, q);
    if ((sp > 0.0 && sq > 0.0) || (sp < 0.0 && sq < 0.0))
        return Crossing::None;
    const double s1 = orient(p, q, a, b), s2 = orient(p, q, b, c), s3 = orient(p, q, c, a);
    if ((s1 > 0.0 && s2 > 0.0 && s3 > 0.0) || (s1 < 0.0 && s2 < 0.0 && s3 < 0.0))
        return sp == 0.0 || sq == 0.0 ? Crossing::Unsure : Crossing::Through;
    if ((s1 < 0.0 || s2 < 0.0 || s3 < 0.0) && (s1 > 0.0 || s2 > 0.0 || s3 > 0.0))
        return Crossing::None;
    return Crossing::Unsure;
}

bool overlap(const glm::dvec3& lo1, const glm::dvec3& hi1, const glm::dvec3& lo2, const glm::dvec3& hi2)
{
    return glm::all(glm::lessThanEqual(lo1, hi2)) && glm::all(glm::lessThanEqual(lo2, hi1));
}

} // namespace

std::optional<Solid> Solid::of(const Patch& patch)
{
    // Each edge of a closed, consistently wound surface is walked once each way.
    std::map<std::pair<Point, Point>, int> edges;
    for (const auto& t : patch.triangles)
        for (int i = 0; i < 3; ++i)
            ++edges[{key(patch.positions[t[i]]), key(patch.positions[t[(i + 1) % 3]])}];
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1)
            return std::nullopt;
    }
    Solid solid;
    for (const auto& t : patch.triangles) {
        const glm::dvec3 a = patch.positions[t[0]], b = patch.positions[t[1]], c = patch.positions[t[2]];
        solid.surface.push_back({a, b, c, glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))});
    }
    if (solid.surface.empty())
        return std::nullopt;
    solid.lo = solid.surface.front().lo;
    solid.hi = solid.surface.front().hi;
    for (const Triangle& t : solid.surface) {
        solid.lo = glm::min(solid.lo, t.lo);
        solid.hi = glm::max(solid.hi, t.hi);
    }
    return solid;
}

bool Solid::contains(const glm::dvec3& p) const
{
    // Rays in three directions that no axis or diagonal of the models follows;
    // each must cross the surface an odd number of times.
    static const glm::dvec3 directions[] = {{0.5713, 0.6427, 0.5104}, {-0.3178, 0.8121, -0.4893},
                                            {0.7321, -0.2234, -0.6436}};
    const double reach = 2.0 * glm::length(hi - lo) + 1.0;
    for (const glm::dvec3& d : directions) {
        const glm::dvec3 q = p + d * reach;
        const glm::dvec3 rayLo = glm::min(p, q), rayHi = glm::max(p, q);
        int crossings = 0;
        for (const Triangle& t : surface) {
            if (!overlap(rayLo, rayHi, t.lo, t.hi))
                continue;
            const Crossing c = crossing(p, q, t.a, t.b, t.c);
            if (c == Crossing::Unsure)
                return false;
            crossings += c == Crossing::Through;
        }
        if (crossings % 2 == 0)
            return false;
    }
    return true;
}

bool Solid::hides(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c) const
{
    const glm::dvec3 triangleLo = glm::min(a, glm::min(b, c)), triangleHi = glm::max(a, glm::max(b, c));
    if (!glm::all(glm::lessThan(lo, triangleLo)) || !glm::all(glm::lessThan(triangleHi, hi)) || !contains(a))
        return false;
    // Inside at one corner and meeting the surface nowhere: inside everywhere.
    const glm::dvec3 corners[3] = {a, b, c};
    for (const Triangle& t : surface) {
        if (!overlap(triangleLo, triangleHi, t.lo, t.hi))
            continue;
        const glm::dvec3 others[3] = {t.a, t.b, t.c};
        for (int i = 0; i < 3; ++i)
            if (crossing(corners[i], corners[(i + 1) % 3], t.a, t.b, t.c) != Crossing::None ||
                crossing(others[i], others[(i + 1) % 3], a, b, c) != Crossing::None)
                return false;
    }
    return true;
}
