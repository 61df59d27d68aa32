#include "FlowerTexture.h"

#include "AtlasLayout.h"
#include "DetMath.h"
#include "Noise.h"
#include "TreeTexture.h"

#include <cmath>

using detmath::smoothstep;

namespace {

const glm::dvec3 petalBase = rgb(168, 34, 104);
const glm::dvec3 petalMid = rgb(232, 96, 156);
const glm::dvec3 petalTip = rgb(248, 164, 196);
const glm::dvec3 floretDark = rgb(120, 58, 26);
const glm::dvec3 floretOrange = rgb(222, 120, 34);
const glm::dvec3 pollen = rgb(250, 206, 60);
const glm::dvec3 stemGreen = rgb(70, 138, 52);

glm::dvec3 petalColour(double s, double t)
{
    glm::dvec3 c = mixColour(petalBase, petalMid, smoothstep(0.0, 0.45, s));
    c = mixColour(c, petalTip, smoothstep(0.45, 1.0, s));
    // Fine veins along the petal and slightly darker edges.
    const double vein = std::fabs(detmath::sin(t * detmath::pi * 7.0));
    c *= 1.0 - 0.08 * smoothstep(0.15, 0.0, vein) * smoothstep(1.0, 0.2, s);
    c *= 1.0 - 0.12 * smoothstep(0.3, 0.5, std::fabs(t - 0.5));
    return c;
}

// Florets sit where two families of spirals cross, as in a real flower head
// (13 one way round, 21 the other); their tips catch the orange, and towards
// the top of the cone they carry pollen.
glm::dvec3 floretColour(double s, double t)
{
    const double green = smoothstep(0.42, 0.34, t);
    const double a = s * 13.0 + t * 11.0, b = s * 21.0 - t * 13.0;
    const double bump = smoothstep(0.2, 0.75, (0.5 + 0.5 * detmath::cos(2.0 * detmath::pi * a)) *
                                                  (0.5 + 0.5 * detmath::cos(2.0 * detmath::pi * b)));
    const double shade = 0.85 + 0.3 * noise::value2(s * 12.0, t * 12.0, 12, 18);
    glm::dvec3 c = mixColour(floretDark, floretOrange, bump * 0.85) * shade;
    c = mixColour(c, rgb(150, 60, 40), 0.35 * smoothstep(0.5, 0.9, t));
    const double dust = smoothstep(0.62, 0.95, t) *
                        smoothstep(0.55, 0.8, noise::unit(static_cast<std::uint32_t>(a * 2.0), static_cast<std::uint32_t>(b * 2.0 + 100.0), 17));
    c = mixColour(c, pollen, dust * bump);
    return mixColour(c, stemGreen * 0.9, green);
}

glm::dvec3 stemColour(double s, double t)
{
    const double streak = noise::fbm2(s * 12.0, t * 2.0, 12, 2, 33);
    glm::dvec3 c = stemGreen * (0.88 + 0.24 * streak);
    // A light edge where the stem turns towards the sun.
    return mixColour(c, rgb(132, 190, 84), 0.35 * smoothstep(0.2, 0.0, std::fabs(s - 0.3)));
}

// The far ball: pollen-orange crown on top, pink petals round the middle,
// green underneath.
glm::dvec3 ballColour(double s, double t)
{
    glm::dvec3 c = mixColour(floretOrange, petalMid, smoothstep(0.22, 0.32, t));
    c = mixColour(c, petalBase, smoothstep(0.55, 0.75, t));
    c = mixColour(c, stemGreen, smoothstep(0.78, 0.86, t));
    return c * (0.94 + 0.12 * noise::value2(s * 16.0, t * 16.0, 16, 44));
}

glm::dvec3 leafColour(double s, double t)
{
    glm::dvec3 c = leafTone(s, t * 0.4 + 0.3, rgb(44, 110, 44), rgb(78, 150, 58), rgb(132, 188, 78), 105);
    const double rib = smoothstep(0.06, 0.0, std::fabs(t - 0.5));
    return mixColour(c, rgb(170, 210, 110), rib * 0.6);
}

} // namespace

Image flowerTexture()
{
    Image image(512, 512);
    image.paint(atlas::foliage, ballColour);
    image.paint(atlas::stalk, stemColour);
    image.paint(atlas::flower::petal, petalColour);
    image.paint(atlas::flower::centre, floretColour);
    image.paint(atlas::flower::leaf, leafColour);
    return image;
}
