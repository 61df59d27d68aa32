#include "PowerUpModel.h"

#include "AtlasLayout.h"
#include "CollisionShapes.h"
#include "Shapes.h"

namespace {

constexpr double coreRadius = 1.05;
// The spikes' tips stay just inside the collision sphere, which is centred on the actor.
constexpr double tipRadius = staticShapes::powerUp.radius() - 0.02;

// A six-sided cone standing on the core along `direction`.
Patch spike(const glm::dvec3& direction)
{
    const Frame f = Frame::along({0.0, 0.0, 0.0}, direction);
    std::vector<shapes::Ring> rings = shapes::revolveRings(f, {{0.2, coreRadius - 0.1}, {0.0, tipRadius}});
    return shapes::sweep(rings, 6, atlas::powerup::spike.inset(0.1), false).faceted();
}

} // namespace

MeshBuilder powerUpModel()
{
    MeshBuilder mesh;
    mesh.object("core");
    const Patch core = shapes::geosphere(2, [](const glm::dvec3&) { return coreRadius; },
                                         atlas::powerup::core.inset(0.05));
    mesh.add(core);
    mesh.object("spikes");
    // The 12 corners of an icosahedron and the centres of its 20 faces spread
    // the spikes evenly.
    const Patch guide = shapes::geosphere(0, [](const glm::dvec3&) { return 1.0; }, {});
    for (const glm::dvec3& d : guide.positions)
        mesh.add(spike(d));
    for (const auto& t : guide.triangles)
        mesh.add(spike(glm::normalize(guide.positions[t[0]] + guide.positions[t[1]] + guide.positions[t[2]])));
    return mesh;
}
