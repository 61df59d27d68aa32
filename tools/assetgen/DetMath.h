#pragma once

// Trigonometry for the asset generators that gives the same bits on every
// machine: the C library may pick different code paths for std::sin and
// std::cos by processor, and one flipped last digit changes a committed file.
// Built from + - * / only, which IEEE 754 rounds exactly.
namespace detmath {

inline constexpr double pi = 3.14159265358979323846;

double sin(double x);
double cos(double x);
// atan2 to about 1e-15, for the angle of a direction.
double atan2(double y, double x);

inline double clamp(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline double mix(double a, double b, double t) { return a + (b - a) * t; }
inline double smoothstep(double e0, double e1, double x)
{
    const double t = clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

} // namespace detmath
