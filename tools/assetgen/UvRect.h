#pragma once

#include <glm/glm.hpp>

// An atlas region in image space: (0, 0) is the image's top-left corner and
// (1, 1) its bottom-right one.
struct UvRect {
    double u0 = 0.0, v0 = 0.0, u1 = 1.0, v1 = 1.0;

    glm::dvec2 at(double s, double t) const { return {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}; }
    // The same region shrunk by `margin` of its size on each side, so that
    // mipmaps do not bleed the neighbouring regions in.
    UvRect inset(double margin) const
    {
        const double du = (u1 - u0) * margin, dv = (v1 - v0) * margin;
        return {u0 + du, v0 + dv, u1 - du, v1 - dv};
    }
    // Upside down: t = 0 at the bottom of the region.
    UvRect flipped() const { return {u0, v1, u1, v0}; }
};
