/*
 * Stores texels row by row in one vector of width times height and converts them to 8-bit RGBA
 * bytes.
 */
#include "Image.h"

#include "DetMath.h"

#include <cmath>

Image::Image(int width, int height, const glm::dvec4& fill)
    : w(width), h(height), texels(static_cast<std::size_t>(width) * height, fill)
{
}

std::vector<std::uint8_t> Image::rgba8() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(texels.size() * 4);
    for (const glm::dvec4& t : texels)
        for (int c = 0; c < 4; ++c)
            bytes.push_back(static_cast<std::uint8_t>(std::floor(detmath::clamp(t[c], 0.0, 1.0) * 255.0 + 0.5)));
    return bytes;
}

glm::dvec3 rgb(int r, int g, int b)
{
    return glm::dvec3(r, g, b) / 255.0;
}

glm::dvec3 mixColour(const glm::dvec3& a, const glm::dvec3& b, double t)
{
    return a + (b - a) * t;
}
