#pragma once

#include "Patch.h"

#include <optional>
#include <vector>

// The inside of a closed surface: a patch whose every edge (by position) is
// shared by exactly two of its triangles. What lies wholly inside it can never
// be seen. Only + - * on doubles, so the answers are the same on every machine.
class Solid {
public:
    // Nothing when the patch is open.
    static std::optional<Solid> of(const Patch& patch);

    // True when the triangle lies inside and crosses no triangle of the
    // surface. Where the geometry is too close to call, the answer is false.
    bool hides(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c) const;

private:
    struct Triangle {
        glm::dvec3 a, b, c;
        glm::dvec3 lo, hi;
    };
    bool contains(const glm::dvec3& p) const;

    std::vector<Triangle> surface;
    glm::dvec3 lo{0.0}, hi{0.0};
};
