#include "StumpModel.h"

#include "CollisionShapes.h"
#include "DetMath.h"
#include "Noise.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// The stump stands in its collision box, on the actor's y axis: its half
// width, its bottom and its top.
constexpr const staticShapes::Shape& box = staticShapes::stump;
constexpr double half = box.size.x;
constexpr double bottom = box.position.y - box.size.y, top = box.position.y + box.size.y;

// How far the roots reach out at height y: full at the ground, gone 1.6 up.
double rootReach(double y)
{
    return detmath::smoothstep(1.6, -0.2, y);
}

} // namespace

MeshBuilder stumpModel()
{
    // From the box's bottom to just under the sawn top.
    const std::vector<double> heights = {bottom, -0.6, 0.0, 0.25, 0.6, 1.0, 1.6, 2.3, 3.0, top - 0.25};
    std::vector<shapes::Ring> rings;
    for (double y : heights)
        rings.push_back({{0.0, y, 0.0}, {0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, 3.2, 3.2});

    const shapes::Wobble shape = [&](std::size_t ring, double angle) {
        const double y = heights[ring];
        // Roots point at the corners (angles pi/4 + k pi/2).
        const double c = detmath::cos(4.0 * angle);
        const double lobe = detmath::smoothstep(-0.2, -1.0, c);
        const double bark = 0.97 + 0.03 * noise::unit(41, static_cast<std::uint32_t>(ring),
                                                      static_cast<std::uint32_t>(angle * 100.0));
        double r = 3.2 * bark * (1.0 + 0.55 * lobe * rootReach(y));
        // Keep every point inside the square section of the box.
        const double limit = (half - 0.04) / std::max(std::fabs(detmath::cos(angle)), std::fabs(detmath::sin(angle)));
        return std::min(r, limit) / 3.2;
    };
    const Patch side = shapes::sweep(rings, 32, {0.0, 0.0, 1.0, 1.0}, false, shape);

    // The sawn top: a slightly tilted, rough disc that closes the last ring.
    Patch lid;
    const auto& rim = rings.back();
    // Up to 0.1 below the box's top, so the uneven cut never leaves it.
    const std::uint32_t centre = lid.vertex({0.0, top - 0.08, 0.0}, {0.5, 0.5}, {0.0, 1.0, 0.0});
    std::vector<std::uint32_t> edge;
    for (int j = 0; j <= 32; ++j) {
        const double a = 2.0 * detmath::pi * j / 32;
        const double r = rim.ra * shape(rings.size() - 1, a) * 0.985;
        const double y = top - 0.1 + 0.06 * detmath::cos(a) - 0.03 * noise::unit(42, static_cast<std::uint32_t>(j % 32));
        edge.push_back(lid.vertex({r * detmath::sin(a), y, r * detmath::cos(a)},
                                  {0.5 + 0.5 * detmath::sin(a), 0.5 + 0.5 * detmath::cos(a)}, {0.0, 1.0, 0.0}));
    }
    for (int j = 0; j < 32; ++j)
        lid.triangle(centre, edge[j], edge[j + 1]);
    // A bevel joins the bark's last ring to the top's edge.
    Patch bevel;
    for (int j = 0; j <= 32; ++j) {
        const double a = 2.0 * detmath::pi * j / 32;
        const glm::dvec3 outward(detmath::sin(a), 0.35, detmath::cos(a));
        const double r = rim.ra * shape(rings.size() - 1, a);
        const glm::dvec3 lower(r * detmath::sin(a), rim.centre.y, r * detmath::cos(a));
        bevel.vertex(lower, {static_cast<double>(j) / 32, 0.0}, glm::normalize(outward));
        bevel.vertex(lid.positions[edge[j]], {static_cast<double>(j) / 32, 1.0}, glm::normalize(outward));
    }
    for (std::uint32_t j = 0; j < 32; ++j)
        bevel.quad(2 * j, 2 * j + 2, 2 * j + 3, 2 * j + 1);

    MeshBuilder mesh;
    mesh.object("stump");
    mesh.add(side);
    mesh.add(bevel);
    mesh.add(lid);
    return mesh;
}
