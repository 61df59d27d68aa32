#include "HoseModel.h"

#include "AtlasLayout.h"
#include "CollisionShapes.h"
#include "DetMath.h"
#include "Shapes.h"

namespace {

// The posts stand in the collision boxes, whose centres are at ground level.
const staticShapes::Shape& boxA = staticShapes::hosePosts[0];
const staticShapes::Shape& boxB = staticShapes::hosePosts[1];
const glm::dvec3 postA = toDvec3(boxA.position);
const glm::dvec3 postB = toDvec3(boxB.position);
constexpr double axleHeight = 5.2;
constexpr double drumRadius = 0.95;
constexpr double flangeRadius = 2.7;
constexpr double hoseRadius = 0.27;

// The reel's frame: origin at post A's axle point, y along the axle to post
// B, x straight down and z towards the front, where the hose comes off.
Frame reelFrame()
{
    Frame f;
    f.origin = postA + glm::dvec3(0.0, axleHeight, 0.0);
    f.y = glm::normalize(postB - postA);
    f.x = {0.0, -1.0, 0.0};
    f.z = glm::cross(f.x, f.y);
    return f;
}

double axleLength()
{
    return glm::length(postB - postA);
}

Patch post(const staticShapes::Shape& box)
{
    // From 1 below the ground up to 0.2 under the box's top, with a small
    // pointed cap up to the top.
    const glm::dvec3 at = toDvec3(box.position);
    const double foot = -1.0, top = box.size.y, capBase = top - 0.2;
    Patch p = shapes::box({0.42, (capBase - foot) / 2.0, 0.42}, atlas::hose::post.inset(0.05))
                  .placed(Frame::at(at + glm::dvec3(0.0, (capBase + foot) / 2.0, 0.0)));
    p.append(shapes::sweep(shapes::revolveRings(Frame::yTurn(at, detmath::pi / 4.0), {{0.59, capBase}, {0.0, top}}), 4,
                           atlas::hose::post.inset(0.05), false)
                 .faceted());
    return p;
}

// A disc of the reel at distance d along the axle.
Patch flange(const Frame& reel, double d, int sides)
{
    const double t = 0.09;
    std::vector<glm::dvec2> profile = {{0.0, d - t}, {flangeRadius, d - t}, {flangeRadius, d + t}, {0.0, d + t}};
    return shapes::sweep(shapes::revolveRings(reel, profile), sides, atlas::hose::reel.inset(0.05), false).faceted();
}

// One turn of hose round the drum, a closed ring of tube.
Patch winding(const Frame& reel, double d, double radius, int around, int sides)
{
    std::vector<glm::dvec3> loop;
    for (int i = 0; i <= around; ++i) {
        const double a = 2.0 * detmath::pi * i / around;
        loop.push_back(reel.point({radius * detmath::cos(a), d, radius * detmath::sin(a)}));
    }
    return shapes::sweep(shapes::tubeRings(loop, std::vector<double>(loop.size(), hoseRadius)), sides,
                         atlas::hose::tube.inset(0.05), false);
}

} // namespace

MeshBuilder hoseModel(int level)
{
    const bool fine = level == 0;
    const Frame reel = reelFrame();
    const double length = axleLength();
    MeshBuilder mesh;

    mesh.object("posts");
    mesh.add(post(boxA));
    mesh.add(post(boxB));

    mesh.object("reel");
    const int discSides = fine ? 16 : 8;
    mesh.add(flange(reel, 0.75, discSides));
    mesh.add(flange(reel, length - 0.75, discSides));
    // Axle through both posts, and the drum between the flanges.
    mesh.add(shapes::sweep(shapes::revolveRings(reel, {{0.18, -0.55}, {0.18, length + 0.55}}), 6,
                           atlas::hose::handle.inset(0.1), true));
    mesh.add(shapes::sweep(shapes::revolveRings(reel, {{drumRadius, 0.8}, {drumRadius, length - 0.8}}), discSides,
                           atlas::hose::reel.inset(0.05), false));

    mesh.object("hose");
    if (fine) {
        // Two layers of windings across the drum.
        for (int layer = 0; layer < 2; ++layer)
            for (int k = 0; k < 4; ++k) {
                const double d = 1.1 + k * 0.42 + layer * 0.21;
                mesh.add(winding(reel, d, drumRadius + hoseRadius + layer * 0.5, 14, 6));
            }
    } else {
        mesh.add(shapes::sweep(shapes::revolveRings(reel, {{drumRadius + 0.75, 0.95}, {drumRadius + 0.75, length - 0.95}}),
                               8, atlas::hose::tube.inset(0.05), true));
    }
    // The loose end: off the front of the drum, down to the grass and away.
    const double d = length / 2.0;
    const double r = drumRadius + hoseRadius + (fine ? 0.5 : 0.75);
    std::vector<glm::dvec3> tail = {reel.point({0.3 * r, d, 0.95 * r}), reel.point({1.4 * r, d, 1.25 * r}),
                                    {1.5, hoseRadius + 0.2, -1.7},       {3.5, hoseRadius, 0.4},
                                    {6.0, hoseRadius, 0.2},              {7.6, hoseRadius, 2.2}};
    if (fine)
        tail.insert(tail.begin() + 4, glm::dvec3(4.7, hoseRadius, 1.2));
    mesh.add(shapes::sweep(shapes::tubeRings(tail, std::vector<double>(tail.size(), hoseRadius)), fine ? 6 : 4,
                           atlas::hose::tube.inset(0.05), false));

    mesh.object("nozzle");
    const glm::dvec3 tip = tail.back();
    const glm::dvec3 heading = glm::normalize(tail.back() - tail[tail.size() - 2]);
    const Frame nozzle = Frame::along(tip, heading);
    mesh.add(shapes::sweep(shapes::revolveRings(nozzle, {{0.34, -0.1}, {0.36, 0.5}, {0.22, 1.3}, {0.0, 1.35}}),
                           fine ? 8 : 5, atlas::hose::brass.inset(0.1), true));

    if (fine) {
        mesh.object("crank");
        // Arm and knob on the outside of post B.
        const glm::dvec3 hub = reel.point({0.0, length + 0.55, 0.0});
        const glm::dvec3 arm = reel.point({1.3, length + 0.55, 0.6});
        mesh.add(shapes::sweep(shapes::tubeRings({hub, arm}, {0.13, 0.13}), 5, atlas::hose::reel.inset(0.1), true));
        const Frame knob = Frame::along(arm, reel.y);
        mesh.add(shapes::sweep(shapes::revolveRings(knob, {{0.0, 0.0}, {0.2, 0.05}, {0.2, 0.7}, {0.0, 0.75}}), 6,
                               atlas::hose::handle.inset(0.1), false));
    }
    return mesh;
}
