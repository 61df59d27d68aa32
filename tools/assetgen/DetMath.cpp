#include "DetMath.h"

#include <cmath>

namespace detmath {

namespace {

// Taylor series on [-pi/4, pi/4]; the terms shrink fast enough that 12 of them
// reach the last bit of a double.
double sinKernel(double x)
{
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int k = 1; k < 12; ++k) {
        term *= -x2 / ((2.0 * k) * (2.0 * k + 1.0));
        sum += term;
    }
    return sum;
}

double cosKernel(double x)
{
    const double x2 = x * x;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k < 12; ++k) {
        term *= -x2 / ((2.0 * k - 1.0) * (2.0 * k));
        sum += term;
    }
    return sum;
}

// x = q * pi/2 + r with r in [-pi/4, pi/4]. Only exactly rounded operations,
// so the reduction is as portable as the kernels (the asset angles are small,
// so the lost low bits of pi/2 do not matter).
void reduce(double x, long& quadrant, double& r)
{
    const double halfPi = pi / 2.0;
    const double q = std::floor(x / halfPi + 0.5);
    quadrant = static_cast<long>(q);
    r = x - q * halfPi;
}

double atanKernel(double z)
{
    // atan(z) for |z| <= tan(pi/12) by its series, then two angle additions
    // widen the range to [0, 1].
    const double z2 = z * z;
    double term = z;
    double sum = z;
    for (int k = 1; k < 20; ++k) {
        term *= -z2;
        sum += term / (2.0 * k + 1.0);
    }
    return sum;
}

double atanUnit(double t)
{
    // t in [0, 1]: atan(t) = pi/6 + atan((t - 1/sqrt3) / (1 + t/sqrt3)) above tan(pi/12).
    const double tan15 = 2.0 - std::sqrt(3.0);
    if (t <= tan15)
        return atanKernel(t);
    const double s = 1.0 / std::sqrt(3.0);
    return pi / 6.0 + atanKernel((t - s) / (1.0 + t * s));
}

} // namespace

double sin(double x)
{
    long q;
    double r;
    reduce(x, q, r);
    switch (((q % 4) + 4) % 4) {
    case 0: return sinKernel(r);
    case 1: return cosKernel(r);
    case 2: return -sinKernel(r);
    default: return -cosKernel(r);
    }
}

double cos(double x)
{
    long q;
    double r;
    reduce(x, q, r);
    switch (((q % 4) + 4) % 4) {
    case 0: return cosKernel(r);
    case 1: return -sinKernel(r);
    case 2: return -cosKernel(r);
    default: return sinKernel(r);
    }
}

double atan2(double y, double x)
{
    if (x == 0.0 && y == 0.0)
        return 0.0;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    double a = ay <= ax ? atanUnit(ay / ax) : pi / 2.0 - atanUnit(ax / ay);
    if (x < 0.0)
        a = pi - a;
    return y < 0.0 ? -a : a;
}

} // namespace detmath
