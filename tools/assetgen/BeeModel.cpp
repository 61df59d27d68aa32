#include "BeeModel.h"

#include "AtlasLayout.h"
#include "DetMath.h"
#include "Noise.h"
#include "Shapes.h"

#include <cmath>

namespace {

// A frame whose y axis is `pole` and whose x axis is as close to world up as
// the pole allows, so that ellipsoid radii along x are heights.
// Sweeps round such a pole start (texture u = 0) along the frame's z, and
// reach straight up a quarter of the way round (u = 0.25), which the bee
// texture's eye sparkle and smile rely on.
Frame poleFrame(const glm::dvec3& centre, const glm::dvec3& pole)
{
    Frame f;
    f.origin = centre;
    f.y = glm::normalize(pole);
    const glm::dvec3 up(0.0, 1.0, 0.0);
    f.x = glm::normalize(up - f.y * glm::dot(up, f.y));
    f.z = glm::cross(f.x, f.y);
    return f;
}

// The abdomen's axis droops a little towards the tail, as a bee's does in flight.
const glm::dvec3 abdomenCentre(0.0, 0.0, 1.15);
const glm::dvec3 abdomenAxis(0.0, -0.12, 1.0);

Patch abdomen()
{
    const double front = -1.25, back = 1.8, widest = 0.05, radius = 0.95;
    std::vector<glm::dvec2> profile;
    const int rings = 22;
    for (int i = 0; i <= rings; ++i) {
        const double h = detmath::mix(front, back, static_cast<double>(i) / rings);
        double r;
        if (h < widest) {
            const double x = (widest - h) / (widest - front);
            r = radius * std::sqrt(std::fmax(0.0, 1.0 - x * x));
        } else {
            const double x = (h - widest) / (back - widest);
            r = radius * (1.0 - x * x);
        }
        profile.push_back({i == 0 || i == rings ? 0.0 : r, h});
    }
    return shapes::sweep(shapes::revolveRings(poleFrame(abdomenCentre, abdomenAxis), profile), 24,
                         atlas::bee::abdomen.inset(0.03), false);
}

Patch stinger()
{
    const Frame f = poleFrame(abdomenCentre, abdomenAxis);
    return shapes::sweep(shapes::revolveRings(f, {{0.1, 1.62}, {0.0, 1.8}}), 6, atlas::bee::stinger.inset(0.1), false);
}

Patch thorax()
{
    const shapes::Wobble fur = [](std::size_t ring, double angle) {
        return 0.97 + 0.05 * noise::unit(71, static_cast<std::uint32_t>(ring), static_cast<std::uint32_t>(angle * 100.0));
    };
    const Frame f = poleFrame({0.0, 0.1, -0.8}, {0.0, 0.0, 1.0});
    std::vector<shapes::Ring> rings;
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        const double phi = detmath::pi * i / n;
        const double s = i == 0 || i == n ? 0.0 : detmath::sin(phi);
        rings.push_back({f.point({0.0, -0.78 * detmath::cos(phi), 0.0}), f.z, f.x, 0.8 * s, 0.78 * s});
    }
    return shapes::sweep(rings, 20, atlas::bee::thorax.inset(0.04), false, fur);
}

Patch head()
{
    return shapes::ellipsoid(poleFrame({0.0, 0.08, -2.05}, {0.0, 0.0, 1.0}), {0.72, 0.62, 0.76}, 20, 14,
                             atlas::bee::head.inset(0.04));
}

Patch eye(double side)
{
    const glm::dvec3 centre(0.42 * side, 0.26, -2.4);
    const Frame f = poleFrame(centre, {0.6 * side, 0.25, -0.76});
    return shapes::ellipsoid(f, {0.4, 0.3, 0.3}, 14, 10, atlas::bee::eye.inset(0.04));
}

Patch antenna(double side)
{
    const std::vector<glm::dvec3> path = {{0.2 * side, 0.55, -2.3},
                                          {0.3 * side, 0.95, -2.45},
                                          {0.38 * side, 1.2, -2.62},
                                          {0.55 * side, 1.32, -2.9}};
    Patch p = shapes::sweep(shapes::tubeRings(path, {0.06, 0.055, 0.05, 0.05}), 5, atlas::bee::limb.inset(0.1), false);
    p.append(shapes::ellipsoid(poleFrame(path.back(), path.back() - path[2]), {0.1, 0.13, 0.1}, 6, 4,
                               atlas::bee::limb.inset(0.1)));
    return p;
}

Patch leg(double side, double z)
{
    const std::vector<glm::dvec3> path = {{0.28 * side, -0.45, z},
                                          {0.5 * side, -0.62, z + 0.15},
                                          {0.46 * side, -0.8, z + 0.45},
                                          {0.36 * side, -0.86, z + 0.7}};
    return shapes::sweep(shapes::tubeRings(path, {0.08, 0.07, 0.06, 0.05}), 5, atlas::bee::limb.inset(0.1), true);
}

// A wing from its root on the thorax, sweeping back and out, slightly arched.
Patch wing(double side)
{
    const glm::dvec3 root(0.32 * side, 0.78, -0.95);
    const glm::dvec3 along = glm::normalize(glm::dvec3(0.6 * side, 0.55, 0.6));
    const glm::dvec3 across = glm::normalize(glm::cross(along, glm::dvec3(0.0, 1.0, 0.0))) * side;
    const glm::dvec3 lift = glm::normalize(glm::cross(across, along)) * side;
    const double length = 2.4, width = 0.95;
    auto p = [&](double s, double t) {
        // Teardrop outline: narrow root, broad rounded tip.
        const double half = width * 0.5 * detmath::sin(detmath::pi * (0.08 + 0.88 * s)) * (0.55 + 0.45 * s);
        const double a = 2.0 * t - 1.0;
        return root + along * (length * s) + across * (half * a) + lift * (0.12 * detmath::sin(detmath::pi * s));
    };
    return shapes::sheet(6, 3, p, atlas::bee::wing.inset(0.04)).twoSided();
}

} // namespace

MeshBuilder beeModel()
{
    MeshBuilder mesh;
    mesh.object("body");
    mesh.add(abdomen());
    mesh.add(stinger());
    mesh.add(thorax());
    mesh.add(head());
    mesh.add(eye(1.0));
    mesh.add(eye(-1.0));
    for (double side : {1.0, -1.0})
        for (double z : {-1.2, -0.85, -0.5})
            mesh.add(leg(side, z));
    mesh.object("antennae");
    mesh.add(antenna(1.0));
    mesh.add(antenna(-1.0));
    mesh.object("wings");
    mesh.add(wing(1.0));
    mesh.add(wing(-1.0));
    return mesh;
}
