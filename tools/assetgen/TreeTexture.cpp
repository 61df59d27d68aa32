#include "TreeTexture.h"

#include "AtlasLayout.h"
#include "DetMath.h"
#include "Noise.h"

using detmath::smoothstep;

glm::dvec3 leafTone(double s, double t, const glm::dvec3& dark, const glm::dvec3& mid, const glm::dvec3& light,
                    unsigned seed)
{
    // Broad clumps, then a finer ripple; the height gradient makes the top of
    // a crown catch the sun. Soft steps between three tones keep it painterly.
    const double clumps = noise::fbm2(s * 6.0, t * 6.0, 6, 3, seed);
    const double fine = noise::value2(s * 40.0, t * 40.0, 40, seed + 7);
    const double level = clumps * 0.8 + fine * 0.2 + (0.5 - t) * 0.55;
    const glm::dvec3 low = mixColour(dark, mid, smoothstep(0.28, 0.36, level));
    return mixColour(low, light, smoothstep(0.58, 0.66, level));
}

namespace {

glm::dvec3 bark(double s, double t)
{
    const glm::dvec3 base = rgb(112, 74, 46), furrow = rgb(66, 42, 28), ridge = rgb(146, 102, 66);
    // Furrows run along the trunk (t), so the noise is stretched that way.
    const double f = noise::fbm2(s * 10.0, t * 2.0, 10, 3, 301);
    glm::dvec3 c = mixColour(base, furrow, smoothstep(0.52, 0.62, f));
    c = mixColour(c, ridge, smoothstep(0.36, 0.28, f) * 0.7);
    return c;
}

} // namespace

Image treeTexture()
{
    Image image(512, 512);
    image.paint(atlas::foliage, [](double s, double t) {
        return leafTone(s, t, rgb(46, 104, 44), rgb(84, 150, 56), rgb(150, 196, 80), 101);
    });
    image.paint(atlas::stalk, bark);
    image.paint(atlas::tree::canopyA, [](double s, double t) {
        return leafTone(s, t, rgb(40, 98, 48), rgb(76, 146, 58), rgb(140, 192, 78), 102);
    });
    image.paint(atlas::tree::canopyB, [](double s, double t) {
        return leafTone(s, t, rgb(70, 118, 40), rgb(122, 168, 52), rgb(190, 210, 86), 103);
    });
    return image;
}
