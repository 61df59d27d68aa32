#include "GroundModel.h"

#include "DetMath.h"
#include "Noise.h"
#include "Shapes.h"

namespace {

const glm::dvec3 placement(15.0, 10.0, 0.0);
constexpr double tile = 16.0;
// The lawn is flat out to the first radius; the hills rise beyond it.
const std::vector<double> radii = {260.0, 310.0, 360.0, 420.0, 490.0, 570.0, 660.0, 760.0};
constexpr int sectors = 64;

double radiusAt(double t)
{
    const double x = t * (radii.size() - 1);
    const std::size_t i = static_cast<std::size_t>(x);
    if (i + 1 >= radii.size())
        return radii.back();
    return detmath::mix(radii[i], radii[i + 1], x - i);
}

// Hills: nothing inside 260, then rolling heights that grow towards the rim.
double hillHeight(double angle01, double r)
{
    const double rise = detmath::smoothstep(260.0, 520.0, r);
    const double rolling = noise::fbm2(angle01 * 14.0, r / 140.0, 14, 3, 61);
    return rise * (10.0 + 55.0 * rolling) + detmath::smoothstep(560.0, 760.0, r) * 30.0;
}

} // namespace

MeshBuilder groundModel()
{
    auto p = [](double s, double t) {
        const double a = 2.0 * detmath::pi * s;
        const double r = radiusAt(t);
        return glm::dvec3(r * detmath::cos(a), hillHeight(s, r) - placement.y, r * detmath::sin(a));
    };
    Patch lawn = shapes::sheet(sectors, static_cast<int>(radii.size() - 1), p, {});
    // The flat garden inside the hills is one fan from its middle to the
    // sheet's first row: it is flat and mapped by position, so rings inside it
    // would only add triangle edges for the rasteriser.
    const std::uint32_t centre = lawn.vertex({0.0, p(0.0, 0.0).y, 0.0}, {}, {0.0, 1.0, 0.0});
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(sectors); ++i)
        lawn.triangle(centre, i + 1, i);
    for (std::size_t i = 0; i < lawn.positions.size(); ++i) {
        const glm::dvec3 world = lawn.positions[i] + placement;
        lawn.uvs[i] = {world.x / tile, world.z / tile};
    }
    MeshBuilder mesh;
    mesh.object("lawn");
    mesh.add(lawn);
    return mesh;
}
