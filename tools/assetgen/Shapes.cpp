/*
 * Builds the primitive surfaces as Patches. sweep is the core: it samples each Ring at `sides`
 * angles into a grid, makes one vertex per grid point plus a duplicated seam column, joins
 * consecutive rings with quads, closes zero-radius rings as points and can add flat caps.
 * tubeRings, revolveRings and ellipsoid produce ring lists for it. geosphere, box, prism and sheet
 * create their vertices directly.
 */
#include "Shapes.h"

#include "DetMath.h"

#include <cmath>

namespace shapes {

namespace {

// Vectors shorter than 1e-12 take the fallback instead of dividing by a near-zero length.
glm::dvec3 safeNormalize(const glm::dvec3& v, const glm::dvec3& fallback)
{
    const double length = glm::length(v);
    return length > 1e-12 ? v / length : fallback;
}

glm::dvec3 ringPoint(const Ring& r, double angle, double scale)
{
    // The scale multiplies only the offset from the centre, so a wobble changes the radius, not
    // where the ring sits.
    return r.centre + (r.a * (r.ra * detmath::cos(angle)) + r.b * (r.rb * detmath::sin(angle))) * scale;
}

// a × b: the direction the sweep travels through this ring.
glm::dvec3 travel(const Ring& r)
{
    return glm::normalize(glm::cross(r.a, r.b));
}

// Flat lid over ring `r` (already computed as `points`), facing `outward`.
void cap(Patch& patch, const Ring& ring, const std::vector<glm::dvec3>& points, const glm::dvec3& outward,
         const UvRect& uv)
{
    const int sides = static_cast<int>(points.size());
    // The lid gets its own vertices carrying the flat normal, so the edge to the side wall stays
    // sharp; texture coordinates trace the circle inscribed in the region.
    const std::uint32_t centre = patch.vertex(ring.centre, uv.at(0.5, 0.5), outward);
    std::vector<std::uint32_t> rim;
    for (int j = 0; j < sides; ++j) {
        const double angle = 2.0 * detmath::pi * j / sides;
        rim.push_back(patch.vertex(points[j], uv.at(0.5 + 0.5 * detmath::cos(angle), 0.5 + 0.5 * detmath::sin(angle)),
                                   outward));
    }
    // Rim points go from a towards b, which is counter-clockwise seen from a × b; the fan keeps
    // that order when outward follows travel and reverses it otherwise.
    const bool forward = glm::dot(travel(ring), outward) > 0.0;
    for (int j = 0; j < sides; ++j) {
        const std::uint32_t a = rim[j];
        const std::uint32_t b = rim[(j + 1) % sides];
        if (forward)
            patch.triangle(centre, a, b);
        else
            patch.triangle(centre, b, a);
    }
}

} // namespace

Patch sweep(const std::vector<Ring>& rings, int sides, const UvRect& uv, bool caps, const Wobble& wobble)
{
    const std::size_t n = rings.size();
    // grid[i][j] is ring i at angle 2 pi j / sides, scaled by the wobble when one is given.
    std::vector<std::vector<glm::dvec3>> grid(n, std::vector<glm::dvec3>(sides));
    for (std::size_t i = 0; i < n; ++i)
        for (int j = 0; j < sides; ++j) {
            const double angle = 2.0 * detmath::pi * j / sides;
            grid[i][j] = ringPoint(rings[i], angle, wobble ? wobble(i, angle) : 1.0);
        }

    // A ring with both radii at zero (or below) is a single point closing the surface.
    auto isPole = [&](std::size_t i) { return rings[i].ra <= 0.0 && rings[i].rb <= 0.0; };
    Patch patch;
    // One more column than sides: column `sides` repeats column 0's positions with u = 1, so the
    // texture does not run backwards across the seam.
    std::vector<std::vector<std::uint32_t>> index(n, std::vector<std::uint32_t>(sides + 1));
    for (std::size_t i = 0; i < n; ++i) {
        // v runs from 0 at the first ring to 1 at the last; a single ring gets 0.
        const double v = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        for (int j = 0; j <= sides; ++j) {
            const int jj = j % sides;
            glm::dvec3 normal;
            if (isPole(i)) {
                // A pole's normal points out of the end: backwards along travel at the first ring,
                // forwards anywhere else.
                normal = i == 0 ? -travel(rings[i]) : travel(rings[i]);
            } else {
                // Central differences around and along the ring, one-sided at the end rings. At
                // angle 0 around runs along b and along along a × b, and b × (a × b) = a, so the
                // normal points outward.
                const glm::dvec3 around = grid[i][(jj + 1) % sides] - grid[i][(jj + sides - 1) % sides];
                const glm::dvec3 along = grid[i + 1 < n ? i + 1 : i][jj] - grid[i > 0 ? i - 1 : i][jj];
                normal = safeNormalize(glm::cross(around, along), travel(rings[i]));
            }
            index[i][j] = patch.vertex(grid[i][jj], uv.at(static_cast<double>(j) / sides, v), normal);
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (int j = 0; j < sides; ++j) {
            const std::uint32_t p00 = index[i][j], p01 = index[i][j + 1];
            const std::uint32_t p10 = index[i + 1][j], p11 = index[i + 1][j + 1];
            // At a pole p00 and p01 (or p10 and p11) coincide, so one triangle with the quad's
            // winding replaces the quad; fewer than two rings give no faces.
            if (isPole(i))
                patch.triangle(p00, p11, p10);
            else if (isPole(i + 1))
                patch.triangle(p00, p01, p11);
            else
                patch.quad(p00, p01, p11, p10);
        }
    // Only open ends are capped: the first lid faces against travel, the last with it.
    if (caps && n > 1) {
        if (!isPole(0))
            cap(patch, rings[0], grid[0], -travel(rings[0]), uv);
        if (!isPole(n - 1))
            cap(patch, rings[n - 1], grid[n - 1], travel(rings[n - 1]), uv);
    }
    return patch;
}

std::vector<Ring> tubeRings(const std::vector<glm::dvec3>& points, const std::vector<double>& radii)
{
    const std::size_t n = points.size();
    std::vector<Ring> rings;
    glm::dvec3 a(0.0);
    for (std::size_t i = 0; i < n; ++i) {
        // Tangent by central difference, one-sided at the ends; radii needs one entry per point.
        const glm::dvec3 t = glm::normalize(points[i + 1 < n ? i + 1 : i] - points[i > 0 ? i - 1 : i]);
        if (i == 0)
            a = Frame::along(points[0], t).x;
        // The previous a, with its tangent part removed and renormalised, so the rings turn with
        // the path without twisting.
        a = glm::normalize(a - t * glm::dot(a, t));
        // b = t × a makes a × b equal t, so travel follows the polyline.
        const glm::dvec3 b = glm::cross(t, a);
        rings.push_back({points[i], a, b, radii[i], radii[i]});
    }
    return rings;
}

std::vector<Ring> revolveRings(const Frame& frame, const std::vector<glm::dvec2>& profile, double ratioZ)
{
    std::vector<Ring> rings;
    for (const glm::dvec2& p : profile)
        rings.push_back({frame.point({0.0, p.y, 0.0}), frame.z, frame.x, p.x * ratioZ, p.x});
    return rings;
}

Patch ellipsoid(const Frame& frame, const glm::dvec3& radii, int sides, int rings, const UvRect& uv)
{
    std::vector<Ring> sections;
    for (int i = 0; i <= rings; ++i) {
        const double phi = detmath::pi * i / rings;
        // The end sections are set to exactly zero (sin(pi) is not), so sweep recognises them as
        // poles; rings = 2 gives y = -radii.y, 0 and +radii.y.
        const double s = i == 0 || i == rings ? 0.0 : detmath::sin(phi);
        sections.push_back({frame.point({0.0, -radii.y * detmath::cos(phi), 0.0}), frame.z, frame.x, radii.z * s,
                            radii.x * s});
    }
    return sweep(sections, sides, uv, false);
}

Patch geosphere(int subdivisions, const std::function<double(const glm::dvec3& direction)>& radius,
                const UvRect& uv)
{
    const double g = (1.0 + std::sqrt(5.0)) / 2.0;
    // The icosahedron's 12 corners: cyclic permutations of (0, ±1, ±g) with g the golden ratio,
    // normalised below.
    std::vector<glm::dvec3> dirs = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0}, {0, -1, g}, {0, 1, g},
                                    {0, -1, -g}, {0, 1, -g}, {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
    for (auto& d : dirs)
        d = glm::normalize(d);
    std::vector<std::array<std::uint32_t, 3>> faces = {
        {0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
        {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    for (int s = 0; s < subdivisions; ++s) {
        std::vector<std::array<std::uint32_t, 3>> next;
        std::vector<std::array<std::uint32_t, 3>> edges; // (lo, hi, midpoint)
        // Edges are keyed by (smaller, larger) index, so the two faces sharing an edge reuse one
        // midpoint vertex.
        auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
            const std::uint32_t lo = a < b ? a : b, hi = a < b ? b : a;
            for (const auto& e : edges)
                if (e[0] == lo && e[1] == hi)
                    return e[2];
            // The midpoint is pushed out to the unit sphere.
            dirs.push_back(glm::normalize(dirs[a] + dirs[b]));
            const auto m = static_cast<std::uint32_t>(dirs.size() - 1);
            edges.push_back({lo, hi, m});
            return m;
        };
        for (const auto& f : faces) {
            const std::uint32_t ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]), ca = midpoint(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        // Each pass quadruples the faces: s passes give 20 × 4^s faces and 10 × 4^s + 2 vertices
        // (12, 42, 162).
        faces = next;
    }
    Patch patch;
    for (const auto& d : dirs)
        patch.vertex(d * radius(d), uv.at(0.5 + 0.5 * d.x, 0.5 - 0.5 * d.y), d);
    patch.triangles = faces;
    return patch;
}

Patch box(const glm::dvec3& h, const UvRect& uv)
{
    Patch patch;
    // Each face: its normal axis and the two axes that span it (u x v = normal).
    const glm::dvec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            const glm::dvec3 n = axes[axis] * static_cast<double>(sign);
            // Flipping u with the sign keeps u × v = n on both faces of an axis: for -x, u = (0,
            // -1, 0) and u × (0, 0, 1) = (-1, 0, 0).
            const glm::dvec3 u = axes[(axis + 1) % 3] * static_cast<double>(sign);
            const glm::dvec3 v = axes[(axis + 2) % 3];
            // A unit-cube corner scaled component-wise by the half extents.
            auto corner = [&](double su, double sv) { return (n + u * su + v * sv) * h; };
            // Corners go (-,-), (+,-), (+,+), (-,+), counter-clockwise about n; each face has four
            // vertices of its own, 24 in all.
            const std::uint32_t a = patch.vertex(corner(-1, -1), uv.at(0, 1), n);
            const std::uint32_t b = patch.vertex(corner(1, -1), uv.at(1, 1), n);
            const std::uint32_t c = patch.vertex(corner(1, 1), uv.at(1, 0), n);
            const std::uint32_t d = patch.vertex(corner(-1, 1), uv.at(0, 0), n);
            patch.quad(a, b, c, d);
        }
    return patch;
}

Patch prism(const std::vector<glm::dvec2>& outline, double depth, const UvRect& uv, bool openBase)
{
    glm::dvec2 lo = outline[0], hi = outline[0];
    for (const auto& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The span is held at 1e-9 or more so a flat outline does not divide by zero.
    const glm::dvec2 span = glm::max(hi - lo, glm::dvec2(1e-9));
    auto capUv = [&](const glm::dvec2& p) { return uv.at((p.x - lo.x) / span.x, (hi.y - p.y) / span.y); };

    Patch patch;
    const double z = depth / 2.0;
    const std::size_t n = outline.size();
    // A fan from the first corner: the outline is convex and the mapping
    // planar, so no centre vertex is needed.
    for (int side = -1; side <= 1; side += 2) {
        // The +z cap fans the counter-clockwise outline as given; the -z cap reverses it.
        const glm::dvec3 normal(0.0, 0.0, side);
        std::vector<std::uint32_t> rim;
        for (const auto& p : outline)
            rim.push_back(patch.vertex({p, z * side}, capUv(p), normal));
        for (std::size_t i = 1; i + 1 < n; ++i) {
            if (side > 0)
                patch.triangle(rim[0], rim[i], rim[i + 1]);
            else
                patch.triangle(rim[0], rim[i + 1], rim[i]);
        }
    }
    double perimeter = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        perimeter += glm::length(outline[(i + 1) % n] - outline[i]);
    double run = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::dvec2 p = outline[i], q = outline[(i + 1) % n];
        const glm::dvec2 e = q - p;
        // (e.y, -e.x) is the right-hand side of the edge, outward for a counter-clockwise outline:
        // e = (1, 0) gives (0, -1).
        const glm::dvec3 normal = glm::normalize(glm::dvec3(e.y, -e.x, 0.0));
        // u runs by arc length round the outline, so long edges are not squeezed in the texture.
        const double s0 = run / perimeter;
        run += glm::length(e);
        const double s1 = run / perimeter;
        // The run is advanced before skipping, so leaving out the first side does not shift the
        // others' u.
        if (i == 0 && openBase)
            continue;
        // cross(b - a, c - a) = e × (0, 0, depth), the outward normal, so the side faces out.
        const std::uint32_t a = patch.vertex({p, -z}, uv.at(s0, 1), normal);
        const std::uint32_t b = patch.vertex({q, -z}, uv.at(s1, 1), normal);
        const std::uint32_t c = patch.vertex({q, z}, uv.at(s1, 0), normal);
        const std::uint32_t d = patch.vertex({p, z}, uv.at(s0, 0), normal);
        patch.quad(a, b, c, d);
    }
    return patch;
}

Patch sheet(int nu, int nv, const std::function<glm::dvec3(double s, double t)>& p, const UvRect& uv)
{
    Patch patch;
    // Step for the finite-difference normal; at the borders the difference becomes one-sided.
    const double e = 1e-4;
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) {
            const double s = static_cast<double>(i) / nu, t = static_cast<double>(j) / nv;
            const double s0 = s > e ? s - e : s, s1 = s < 1 - e ? s + e : s;
            const double t0 = t > e ? t - e : t, t1 = t < 1 - e ? t + e : t;
            // p is evaluated five times per vertex; a degenerate surface point falls back to +y.
            const glm::dvec3 n = safeNormalize(glm::cross(p(s1, t) - p(s0, t), p(s, t1) - p(s, t0)), {0, 1, 0});
            patch.vertex(p(s, t), uv.at(s, t), n);
        }
    const auto row = static_cast<std::uint32_t>(nu + 1);
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // Vertices are stored row by row with s fastest, so a + row is the same s one t step
            // on; the quad runs counter-clockwise about d/ds × d/dt.
            const std::uint32_t a = j * row + i;
            patch.quad(a, a + 1, a + 1 + row, a + row);
        }
    return patch;
}

} // namespace shapes
