/*
 * Each function paints one texture by filling atlas regions of an Image with a colour chosen from
 * the region's own s and t coordinates. The painters draw on the DetMath trigonometry and the
 * seeded noise functions. A shared wood-grain helper serves the hose posts and every fence part.
 * Each function returns its finished Image.
 */
#include "GardenTextures.h"

#include "AtlasLayout.h"
#include "DetMath.h"
#include "Noise.h"

#include <cmath>

using detmath::smoothstep;

namespace {

// Scales the noise 28 across but only 3 along, so the grain streaks along the board, and brightens
// or darkens base by 0.86 plus 0.22 times the noise. The rail passes s as along where pickets and
// posts pass t, so its grain runs the other way in its region.
glm::dvec3 grain(const glm::dvec3& base, double along, double across, unsigned seed)
{
    const double g = noise::fbm2(across * 28.0, along * 3.0, 28, 3, seed);
    return base * (0.86 + 0.22 * g);
}

} // namespace

Image hoseTexture()
{
    Image image(256, 256);
    image.paint(atlas::hose::tube, [](double s, double t) {
        glm::dvec3 c = rgb(46, 150, 64) * (0.94 + 0.1 * noise::value2(s * 16, t * 16, 16, 91));
        // The reversed edges make smoothstep rise towards the centre: fully yellow where |s - 0.5|
        // <= 0.03, fading to none at 0.06.
        return mixColour(c, rgb(236, 206, 60), smoothstep(0.06, 0.03, std::fabs(s - 0.5)));
    });
    image.paint(atlas::hose::reel, [](double s, double t) {
        const double wear = smoothstep(0.7, 0.85, noise::fbm2(s * 10, t * 10, 10, 3, 92));
        return mixColour(rgb(206, 54, 40), rgb(150, 96, 80), wear);
    });
    image.paint(atlas::hose::post, [](double s, double t) { return grain(rgb(150, 104, 64), t, s, 93); });
    image.paint(atlas::hose::brass, [](double s, double t) {
        return mixColour(rgb(200, 150, 54), rgb(236, 196, 96), 0.5 + 0.5 * detmath::sin(t * 18.0 + s * 2.0));
    });
    image.paint(atlas::hose::handle, [](double, double) { return rgb(36, 34, 34); });
    // A fixed rectangle (right half of the bottom quarter) gets the same black as the handle
    // region.
    image.paint({0.5, 0.75, 1.0, 1.0}, [](double, double) { return rgb(36, 34, 34); });
    return image;
}

Image fenceTexture()
{
    Image image(256, 256);
    const glm::dvec3 paint = rgb(210, 202, 184);
    image.paint(atlas::fence::picket, [&](double s, double t) { return grain(paint, t, s, 94); });
    image.paint(atlas::fence::rail, [&](double s, double t) { return grain(paint * 0.96, s, t, 95); });
    image.paint(atlas::fence::post, [&](double s, double t) { return grain(paint * 0.9, t, s, 96); });
    return image;
}

Image powerUpTexture()
{
    Image image(256, 256);
    image.paint(atlas::powerup::core, [](double s, double t) {
        const double swirl = 0.5 + 0.5 * detmath::sin((s * 3.0 + t * 5.0) * detmath::pi + 2.0 * noise::value2(s * 6, t * 6, 6, 97));
        return mixColour(rgb(255, 234, 112), rgb(255, 248, 176), swirl);
    });
    image.paint(atlas::powerup::spike, [](double, double t) { return mixColour(rgb(255, 234, 116), rgb(255, 252, 214), t); });
    return image;
}

Image groundTexture()
{
    Image image(512, 512);
    image.paint({0.0, 0.0, 1.0, 1.0}, [](double s, double t) {
        // One pair of mowing stripes per tile, a shade apart.
        const double stripe = 0.5 + 0.5 * detmath::cos(2.0 * detmath::pi * s);
        // cos(2 pi s) completes one full period across s, so the stripes meet where the tile
        // repeats.
        glm::dvec3 c = mixColour(rgb(90, 130, 56), rgb(102, 142, 60), smoothstep(0.25, 0.75, stripe));
        const double patches = noise::fbm2(s * 3.0, t * 3.0, 3, 4, 98);
        c = mixColour(c * 0.9, c * 1.08 + glm::dvec3(0.02, 0.01, -0.01), patches);
        // Blades: fine noise stretched along the mowing direction.
        c *= 0.92 + 0.16 * noise::value2(s * 160.0, t * 48.0, 160, 48, 99);
        // Clover clumps and tiny daisies, one chance per cell of a lattice.
        const double cx = s * 24.0, cy = t * 24.0;
        const int ix = static_cast<int>(std::floor(cx)), iy = static_cast<int>(std::floor(cy));
        // Each of the 24 x 24 cells gets a dot whose centre sits 0.3 plus 0.4 times a per-cell
        // noise value into the cell; d is the distance from it.
        const double px = cx - ix - 0.3 - 0.4 * noise::unit(ix, iy, 100), py = cy - iy - 0.3 - 0.4 * noise::unit(ix, iy, 101);
        const double d = std::sqrt(px * px + py * py);
        const double kind = noise::unit(ix, iy, 102);
        // The cell's kind picks the mark: below 0.1 a darker clover patch out to radius 0.3, from
        // 0.1 to 0.14 a white daisy to 0.09 with a yellow centre to 0.04, otherwise nothing.
        if (kind < 0.1)
            c = mixColour(c, c * 0.82, smoothstep(0.3, 0.18, d));
        else if (kind < 0.14) {
            c = mixColour(c, rgb(220, 216, 200), smoothstep(0.09, 0.06, d));
            c = mixColour(c, rgb(236, 190, 48), smoothstep(0.04, 0.025, d));
        }
        return c;
    });
    return image;
}

Image particleTexture()
{
    // Starts fully transparent, so any texel the painter leaves dim stays see-through.
    Image image(256, 256, glm::dvec4(0.0));
    image.fillRegion(0.0, 0.0, 1.0, 1.0, [](glm::dvec4& texel, double s, double t) {
        const double dx = s - 0.5, dy = t - 0.5;
        // r is 1 at the edge of the inscribed circle; halo is 0 from there out, so the corners
        // stay transparent. At the centre core and halo are 1 and alpha is 0.55 + 0.45 = 1; at r =
        // 0.65 core is 0, halo 0.5, alpha 0.1375.
        const double r = std::sqrt(dx * dx + dy * dy) * 2.0;
        // A bright grain with a soft halo; a little knobbly, as pollen is.
        const double bumps = 0.04 * detmath::sin(detmath::atan2(dy, dx) * 9.0);
        const double core = smoothstep(0.5 + bumps, 0.3, r);
        const double halo = smoothstep(1.0, 0.3, r);
        const glm::dvec3 colour = mixColour(rgb(255, 178, 40), rgb(255, 236, 140), core);
        texel = glm::dvec4(colour, detmath::clamp(0.55 * halo * halo + 0.45 * core, 0.0, 1.0));
    });
    return image;
}
