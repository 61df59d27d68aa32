#include "BeeTexture.h"

#include "AtlasLayout.h"
#include "DetMath.h"
#include "Noise.h"

#include <cmath>

using detmath::smoothstep;

namespace {

const glm::dvec3 yellow = rgb(250, 196, 30);
const glm::dvec3 black = rgb(34, 26, 22);

// Bands along the abdomen, front (t = 0) to tail: waist, then alternating
// yellow and black, ending in a black tip.
glm::dvec3 abdomenColour(double s, double t)
{
    const double fuzz = 0.03 * (noise::value2(s * 64.0, t * 48.0, 64, 81) - 0.5);
    const double x = t + fuzz;
    const double edges[] = {0.1, 0.3, 0.42, 0.6, 0.72, 0.86};
    bool isYellow = false;
    double nearest = 1.0;
    for (double e : edges) {
        if (x > e)
            isYellow = !isYellow;
        nearest = std::fmin(nearest, std::fabs(x - e));
    }
    const glm::dvec3 flat = isYellow ? yellow : black;
    const glm::dvec3 other = isYellow ? black : yellow;
    // Half a band's blur at each edge, so the stripes read as fur, not paint.
    glm::dvec3 c = mixColour(flat, other, 0.5 * smoothstep(0.012, 0.0, nearest));
    return c * (0.92 + 0.16 * noise::value2(s * 96.0, t * 96.0, 96, 82));
}

glm::dvec3 thoraxColour(double s, double t)
{
    const double fur = noise::fbm2(s * 40.0, t * 24.0, 40, 2, 83);
    return mixColour(rgb(196, 126, 30), rgb(246, 184, 58), fur);
}

// The head's front is its pole at t = 0; u = 0.75 points down.
glm::dvec3 headColour(double s, double t)
{
    glm::dvec3 c = mixColour(rgb(132, 88, 56), rgb(52, 36, 28), smoothstep(0.2, 0.55, t));
    const double smileArc = smoothstep(0.26, 0.2, std::fabs(s - 0.75)) * smoothstep(0.022, 0.008, std::fabs(t - 0.27));
    c = mixColour(c, rgb(236, 120, 110), smileArc);
    for (double cheek : {0.57, 0.93}) {
        const double ds = (s - cheek) * 2.0, dt = t - 0.3;
        c = mixColour(c, rgb(200, 96, 98), 0.7 * smoothstep(0.08, 0.03, std::sqrt(ds * ds + dt * dt)));
    }
    return c;
}

// The eye's outer pole is at t = 1; u = 0.25 points up.
glm::dvec3 eyeColour(double s, double t)
{
    glm::dvec3 c = rgb(214, 212, 204);
    c = mixColour(c, rgb(24, 18, 30), smoothstep(0.76, 0.8, t));
    const double ds = (s - 0.28) * 3.0, dt = t - 0.9;
    c = mixColour(c, rgb(255, 255, 255), smoothstep(0.05, 0.03, std::sqrt(ds * ds + dt * dt)));
    return c;
}

// Root at s = 0, tip at s = 1; a few veins branch along the wing.
glm::dvec3 wingColour(double s, double t)
{
    glm::dvec3 c = mixColour(rgb(170, 204, 230), rgb(200, 224, 240), s * 0.6 + 0.3 * std::fabs(t - 0.5));
    const double veins[] = {0.3, 0.5, 0.72};
    for (double v : veins) {
        const double line = v + 0.08 * (s - 0.5) * (v - 0.5) * 4.0;
        c = mixColour(c, rgb(92, 112, 140), 0.8 * smoothstep(0.012, 0.004, std::fabs(t - line)) * smoothstep(0.9, 0.6, s));
    }
    const double cross = smoothstep(0.01, 0.003, std::fabs(s - 0.62)) * smoothstep(0.75, 0.25, std::fabs(t - 0.5) * 2.0);
    c = mixColour(c, rgb(92, 112, 140), 0.7 * cross);
    // A sheen across the middle, as light on glass.
    return mixColour(c, rgb(210, 232, 244), 0.35 * smoothstep(0.12, 0.0, std::fabs(t - 0.35 - 0.2 * s)));
}

} // namespace

Image beeTexture()
{
    Image image(512, 512);
    image.paint(atlas::bee::abdomen, abdomenColour);
    image.paint(atlas::bee::thorax, thoraxColour);
    image.paint(atlas::bee::head, headColour);
    image.paint(atlas::bee::eye, eyeColour);
    image.paint(atlas::bee::limb, [](double s, double t) { return rgb(30, 24, 22) * (0.9 + 0.2 * noise::value2(s * 8, t * 8, 8, 84)); });
    image.paint(atlas::bee::wing, wingColour);
    image.paint(atlas::bee::stinger, [](double, double t) { return mixColour(rgb(40, 30, 24), rgb(70, 56, 44), t); });
    return image;
}
