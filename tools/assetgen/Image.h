#pragma once

#include "UvRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// An RGBA picture for the texture painters, in linear floats from 0 to 1,
// row 0 at the top (the order in which a DDS file stores its rows).
class Image {
public:
    Image(int width, int height, const glm::dvec4& fill = glm::dvec4(0.0, 0.0, 0.0, 1.0));

    int width() const { return w; }
    int height() const { return h; }

    glm::dvec4& at(int x, int y) { return texels[static_cast<std::size_t>(y) * w + x]; }
    const glm::dvec4& at(int x, int y) const { return texels[static_cast<std::size_t>(y) * w + x]; }

    // Calls paint(texel, s, t) for every texel of the pixel rectangle that the
    // atlas region (fractions of the image) covers; s and t run from 0 to 1
    // across the region, sampled at texel centres.
    template <typename Paint>
    void fillRegion(double u0, double v0, double u1, double v1, Paint paint)
    {
        const int x0 = static_cast<int>(u0 * w + 0.5), x1 = static_cast<int>(u1 * w + 0.5);
        const int y0 = static_cast<int>(v0 * h + 0.5), y1 = static_cast<int>(v1 * h + 0.5);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                paint(at(x, y), (x - x0 + 0.5) / (x1 - x0), (y - y0 + 0.5) / (y1 - y0));
    }

    // Paints the region opaque with colour(s, t).
    template <typename Colour>
    void paint(const UvRect& r, Colour colour)
    {
        fillRegion(r.u0, r.v0, r.u1, r.v1,
                   [&](glm::dvec4& texel, double s, double t) { texel = glm::dvec4(colour(s, t), 1.0); });
    }

    // Bytes in RGBA order, rounded and clamped.
    std::vector<std::uint8_t> rgba8() const;

private:
    int w;
    int h;
    std::vector<glm::dvec4> texels;
};

// Colour helpers for the painters.
glm::dvec3 rgb(int r, int g, int b);
glm::dvec3 mixColour(const glm::dvec3& a, const glm::dvec3& b, double t);
