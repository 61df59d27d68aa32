#include "FlowerModel.h"

#include "AtlasLayout.h"
#include "CollisionShapes.h"
#include "DetMath.h"
#include "Noise.h"
#include "Shapes.h"

#include <cmath>

namespace {

// The petals lie on the plate, the cone of florets stands in the head.
const staticShapes::Shape& plate = staticShapes::flowerPlate;
const staticShapes::Shape& head = staticShapes::flowerHead;

// One petal from the cone out to 0.1 inside the plate's edge at angle `a`,
// cupped a little (its middle sags 0.15, its sides rise 0.1): all within the
// plate's thickness of 0.4.
Patch petal(double a, int along, int across, double halfWidth)
{
    const glm::dvec3 out(detmath::cos(a), 0.0, -detmath::sin(a));
    const glm::dvec3 side(detmath::sin(a), 0.0, detmath::cos(a));
    auto p = [&](double s, double t) {
        const double r = detmath::mix(0.75, plate.size.x - 0.1, s);
        // Narrow at the base, widest two thirds out, rounded at the tip.
        const double width = halfWidth * detmath::sin(detmath::pi * (0.12 + 0.8 * s)) * (1.0 - 0.35 * s * s * s);
        const double across01 = 2.0 * t - 1.0;
        const double sag = -0.15 * detmath::sin(detmath::pi * s) + 0.1 * across01 * across01;
        return glm::dvec3(0.0, plate.position.y + sag, 0.0) + out * r + side * (width * across01);
    };
    // The sheet faces down (out x side points down); its back side is the top.
    return shapes::sheet(along, across, p, atlas::flower::petal.inset(0.04)).twoSided();
}

Patch leaf(double angle, double height, double length)
{
    const glm::dvec3 out(detmath::cos(angle), 0.0, -detmath::sin(angle));
    const glm::dvec3 side(detmath::sin(angle), 0.0, detmath::cos(angle));
    auto p = [&](double s, double t) {
        const double across01 = 2.0 * t - 1.0;
        const double width = 0.55 * detmath::sin(detmath::pi * s) * (1.0 - 0.3 * s);
        // Rises from the stem, then arches over and droops at the tip.
        const double lift = 1.6 * s - 1.3 * s * s + 0.12 * across01 * across01;
        return glm::dvec3(0.0, height + lift, 0.0) + out * (0.3 + length * s) + side * (width * across01);
    };
    return shapes::sheet(6, 1, p, atlas::flower::leaf.inset(0.04)).twoSided();
}

// The cone of florets: a rounded bottom under the petals, a straight column
// and a tall dome, 0.1 inside the head capsule's side (florets add up to 0.06)
// and 0.15 inside its ends.
Patch cone(bool fine)
{
    // The quarter turn stands the head upright about its centre.
    const double reach = head.halfHeight() + head.radius();
    const double radius = head.radius() - 0.1;
    const double bottom = head.position.y - reach + 0.15, top = head.position.y + reach - 0.15;
    // A round bottom, and a dome 1.45 tall.
    const double lowerEnd = bottom + radius, upperStart = top - 1.45;
    auto r = [&](double h) {
        if (h <= bottom || h >= top)
            return 0.0;
        if (h < lowerEnd) {
            const double x = (lowerEnd - h) / (lowerEnd - bottom);
            return radius * std::sqrt(1.0 - x * x);
        }
        if (h > upperStart) {
            const double x = (h - upperStart) / (top - upperStart);
            return radius * std::sqrt(1.0 - x * x);
        }
        return radius;
    };
    // The profile's heights above the bottom, up to the top.
    const std::vector<double> steps = fine ? std::vector<double>{0.0, 0.1, 0.35, 0.65, 1.15, 1.85, 2.65, 3.35, 3.75,
                                                                 4.1, 4.4, 4.6}
                                           : std::vector<double>{0.0, 0.35, 1.15, 3.15, 4.05};
    std::vector<double> heights;
    for (double step : steps)
        heights.push_back(bottom + step);
    heights.push_back(top);
    std::vector<glm::dvec2> profile;
    for (double h : heights)
        profile.push_back({r(h), h});
    const shapes::Wobble florets = [fine](std::size_t ring, double angle) {
        return fine ? 0.94 + 0.12 * noise::unit(7, static_cast<std::uint32_t>(ring),
                                               static_cast<std::uint32_t>(angle * 100.0))
                    : 1.0;
    };
    return shapes::sweep(shapes::revolveRings(Frame(), profile), fine ? 12 : 7, atlas::flower::centre.inset(0.05),
                         false, florets);
}

} // namespace

MeshBuilder flowerModel(int level)
{
    const bool fine = level == 0;
    MeshBuilder mesh;

    mesh.object("stem");
    mesh.add(shapes::sweep(shapes::tubeRings({{0.0, -1.0, 0.0}, {0.0, 3.0, 0.0}, {0.0, 6.4, 0.0}}, {0.42, 0.4, 0.37}),
                           fine ? 8 : 5, atlas::stalk.inset(0.05), false));
    if (fine) {
        mesh.object("leaves");
        mesh.add(leaf(0.5, 2.6, 2.6));
        mesh.add(leaf(0.5 + detmath::pi * 0.95, 4.2, 2.2));
    }

    mesh.object("petals");
    const int petals = fine ? 14 : 8;
    for (int i = 0; i < petals; ++i) {
        const double a = 2.0 * detmath::pi * i / petals + (fine ? 0.0 : 0.2);
        mesh.add(petal(a, fine ? 4 : 2, fine ? 2 : 1, fine ? 0.62 : 0.95));
    }

    mesh.object("blossom");
    mesh.add(cone(fine));
    return mesh;
}
