#include "TreeModel.h"

#include "AtlasLayout.h"
#include "CollisionShapes.h"
#include "DetMath.h"
#include "Noise.h"
#include "Shapes.h"

#include <vector>

namespace {

// The crowns fill the tree's crown spheres; two of them are yellowish.
struct Crown {
    const staticShapes::Shape& sphere;
    bool yellowish;
};
const Crown crowns[4] = {{staticShapes::treeCrowns[0], false},
                         {staticShapes::treeCrowns[1], true},
                         {staticShapes::treeCrowns[2], true},
                         {staticShapes::treeCrowns[3], false}};

// A point on the axis of the tree's collision box i (its local y, turned with
// it), t from -1 (the box's bottom) to 1 (its top).
glm::dvec3 onLimb(int i, double t)
{
    const staticShapes::Shape& limb = staticShapes::treeLimbs[i];
    return Frame::zTurn(toDvec3(limb.position), limb.zTurn).point({0.0, t * limb.size.y, 0.0});
}

// Catmull-Rom through the control points, so the trunks bend instead of kink.
std::vector<glm::dvec3> smoothPath(const std::vector<glm::dvec3>& c, int perSegment)
{
    std::vector<glm::dvec3> out;
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        const glm::dvec3 p0 = c[i > 0 ? i - 1 : i], p1 = c[i], p2 = c[i + 1], p3 = c[i + 2 < c.size() ? i + 2 : i + 1];
        for (int k = 0; k < perSegment; ++k) {
            const double t = static_cast<double>(k) / perSegment, t2 = t * t, t3 = t2 * t;
            out.push_back(0.5 * ((2.0 * p1) + (-p0 + p2) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t2 +
                                 (-p0 + 3.0 * p1 - 3.0 * p2 + p3) * t3));
        }
    }
    out.push_back(c.back());
    return out;
}

std::vector<double> taper(std::size_t n, double from, double to)
{
    std::vector<double> r;
    for (std::size_t i = 0; i < n; ++i)
        r.push_back(detmath::mix(from, to, n > 1 ? static_cast<double>(i) / (n - 1) : 0.0));
    return r;
}

Patch limbPatch(const std::vector<glm::dvec3>& control, double r0, double r1, int sides, int perSegment,
                std::uint32_t seed)
{
    const auto path = smoothPath(control, perSegment);
    const shapes::Wobble bark = [seed](std::size_t ring, double angle) {
        return 0.9 + 0.1 * noise::unit(seed, static_cast<std::uint32_t>(ring),
                                       static_cast<std::uint32_t>(angle * 100.0));
    };
    return shapes::sweep(shapes::tubeRings(path, taper(path.size(), r0, r1)), sides, atlas::stalk.inset(0.05), true,
                         bark)
        .faceted();
}

Patch crownPatch(const Crown& c, int subdivisions, std::uint32_t seed)
{
    const double lumpiness = subdivisions >= 2 ? 0.16 : 0.08;
    auto radius = [&](const glm::dvec3& d) {
        const double n = noise::value3(d.x * 1.7 + 5.0, d.y * 1.7 + 5.0, d.z * 1.7 + 5.0, seed);
        return c.sphere.radius() * (1.0 - lumpiness * n);
    };
    const UvRect region = (c.yellowish ? atlas::tree::canopyB : atlas::tree::canopyA).inset(0.05);
    return shapes::geosphere(subdivisions, radius, region).placed(Frame::at(toDvec3(c.sphere.position))).faceted();
}

} // namespace

MeshBuilder treeModel(int level)
{
    const bool fine = level == 0;
    const int sides = fine ? 7 : 5;
    const int perSegment = fine ? 3 : 1;

    // Trunk A: out of the ground, up limb 0, bending into limb 1 and the big crown.
    const std::vector<glm::dvec3> trunkA = {{0.9, -0.8, 0.2}, onLimb(0, -0.75), onLimb(0, 0.55), onLimb(1, -0.55),
                                            onLimb(1, 1.3)};
    // Trunk B: limb 2, then limb 3.
    const std::vector<glm::dvec3> trunkB = {onLimb(2, -0.95), onLimb(2, 0.0), onLimb(2, 0.75), onLimb(3, -0.6),
                                            onLimb(3, 1.0)};
    // Twigs carry the crowns that no box reaches: the right-hand crown from the
    // end of limb 3, the small top crown from inside the big one.
    const std::vector<glm::dvec3> twigRight = {onLimb(3, 0.6), onLimb(3, 1.1), {14.0, 24.5, -1.7}};
    const std::vector<glm::dvec3> twigTop = {{-3.0, 30.0, 0.4}, {-0.5, 32.6, 0.7}, {2.2, 34.6, 0.9}};

    MeshBuilder mesh;
    mesh.object("trunk");
    mesh.add(limbPatch(trunkA, 0.95, 0.62, sides, perSegment, 11));
    mesh.add(limbPatch(trunkB, 0.95, 0.62, sides, perSegment, 12));
    mesh.object("twigs");
    mesh.add(limbPatch(twigRight, 0.6, 0.4, sides - 2, perSegment, 14));
    mesh.add(limbPatch(twigTop, 0.42, 0.3, sides - 2, perSegment, 13));
    mesh.object("crowns");
    for (int i = 0; i < 4; ++i)
        mesh.add(crownPatch(crowns[i], fine ? 2 : 1, 20U + static_cast<std::uint32_t>(i)));
    return mesh;
}
