#pragma once

#include "Patch.h"

#include <functional>
#include <vector>

// The building blocks of every model: swept tubes and bodies of revolution,
// spheres, boxes, extruded outlines and parametric sheets. Each returns a
// Patch in its own local space, with smooth normals unless it says otherwise.
namespace shapes {

// One cross-section of a sweep: the ellipse centre + ra cos(t) a + rb sin(t) b,
// where a x b is the direction in which the sweep travels.
struct Ring {
    glm::dvec3 centre;
    glm::dvec3 a;
    glm::dvec3 b;
    double ra;
    double rb;
};

// Radius factor by ring index and angle (radians), for bark, lumps and bumps.
using Wobble = std::function<double(std::size_t ring, double angle)>;

// A closed surface through the rings: texture u runs round the rings, v along
// them. Rings of radius 0 close the ends to a point; `caps` closes open ends flat.
Patch sweep(const std::vector<Ring>& rings, int sides, const UvRect& uv, bool caps, const Wobble& wobble = {});

// Rings along a polyline, turned with the path (parallel transport).
std::vector<Ring> tubeRings(const std::vector<glm::dvec3>& points, const std::vector<double>& radii);

// Rings of a body of revolution about the frame's y axis; profile entries are
// (radius, height). Sections may be squashed: radius x ratioZ along the frame's z.
std::vector<Ring> revolveRings(const Frame& frame, const std::vector<glm::dvec2>& profile, double ratioZ = 1.0);

// An ellipsoid with semi-axes `radii` along the frame's x, y, z, poles on y.
Patch ellipsoid(const Frame& frame, const glm::dvec3& radii, int sides, int rings, const UvRect& uv);

// A geodesic sphere (icosahedron split `subdivisions` times); `radius` gives
// the distance of each vertex from the centre by its unit direction. Texture
// coordinates are a side-on projection, so there is no seam.
Patch geosphere(int subdivisions, const std::function<double(const glm::dvec3& direction)>& radius,
                const UvRect& uv);

// A box with the given half extents, faceted; every face shows the whole region.
Patch box(const glm::dvec3& halfExtents, const UvRect& uv);

// A convex outline in the xy plane (counter-clockwise) extruded from z = -depth/2
// to +depth/2, faceted. The caps show the outline's bounding box in the region.
// An open base leaves out the side along the outline's first edge (an end that
// stands in the ground and is never seen).
Patch prism(const std::vector<glm::dvec2>& outline, double depth, const UvRect& uv, bool openBase = false);

// A surface p(s, t) over s, t in [0, 1], split into nu x nv quads; its front
// faces the side of d/ds x d/dt.
Patch sheet(int nu, int nv, const std::function<glm::dvec3(double s, double t)>& p, const UvRect& uv);

} // namespace shapes
