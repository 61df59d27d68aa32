/*
 * Turns integer lattice coordinates and a seed into repeatable pseudo-random numbers, and builds
 * smooth noise from them. hash() chains mix32 over up to four words, and unit() scales that hash
 * into [0, 1). value2 and value3 interpolate unit() values at lattice corners with the fade curve.
 * fbm2 stacks value2 octaves. Rng is separate: a counter-based 64-bit stream whose output depends
 * only on its seed and how many numbers were drawn.
 */
#include "Noise.h"

#include <cmath>

namespace noise {

namespace {

// Xor-shifts alternate with multiplies by odd constants; each step can be undone mod 2^32, so
// distinct inputs give distinct outputs.
std::uint32_t mix32(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// 6t^5 - 15t^4 + 10t^3: it runs from 0 to 1 with zero slope and curvature at both ends, so
// neighbouring cells join smoothly; fade(0.5) = 0.5.
double fade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// C++ % keeps the sign of i, so negative i needs the extra period: wrap(-1, 4) is -1 + 4 = 3. The
// period must be positive.
int wrap(int i, int period)
{
    const int m = i % period;
    return m < 0 ? m + period : m;
}

} // namespace

std::uint32_t hash(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    // Each word is offset and folded into the running hash, so swapping two arguments gives a
    // different result.
    std::uint32_t h = mix32(a + 0x9e3779b9U);
    h = mix32(h ^ (b + 0x85ebca6bU));
    h = mix32(h ^ (c + 0xc2b2ae35U));
    return mix32(h ^ (d + 0x27d4eb2fU));
}

double unit(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    // The 32-bit hash is scaled by 1/2^32, so the result lies in [0, 1) and never reaches 1.
    return hash(a, b, c, d) * (1.0 / 4294967296.0);
}

double value2(double x, double y, int periodX, int periodY, std::uint32_t seed)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = fade(x - fx);
    const double ty = fade(y - fy);
    auto at = [&](int dx, int dy) {
        // Wrapping the corner indices makes cell ix and ix + periodX hash alike, which is what
        // makes the noise tile.
        return unit(static_cast<std::uint32_t>(wrap(ix + dx, periodX)),
                    static_cast<std::uint32_t>(wrap(iy + dy, periodY)), seed);
    };
    // Bilinear blend: first along x on the lower and upper rows, then along y between them.
    const double a = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const double b = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return a + (b - a) * ty;
}

double value3(double x, double y, double z, std::uint32_t seed)
{
    const double f[3] = {std::floor(x), std::floor(y), std::floor(z)};
    const int i[3] = {static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2])};
    const double t[3] = {fade(x - f[0]), fade(y - f[1]), fade(z - f[2])};
    auto at = [&](int dx, int dy, int dz) {
        // No wrapping here; negative indices become large unsigned values, which hash as well as
        // any others.
        return unit(static_cast<std::uint32_t>(i[0] + dx), static_cast<std::uint32_t>(i[1] + dy),
                    static_cast<std::uint32_t>(i[2] + dz), seed);
    };
    double layer[2];
    for (int dz = 0; dz < 2; ++dz) {
        const double a = at(0, 0, dz) + (at(1, 0, dz) - at(0, 0, dz)) * t[0];
        const double b = at(0, 1, dz) + (at(1, 1, dz) - at(0, 1, dz)) * t[0];
        layer[dz] = a + (b - a) * t[1];
    }
    return layer[0] + (layer[1] - layer[0]) * t[2];
}

double fbm2(double x, double y, int period, int octaves, std::uint32_t seed)
{
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed, so the layers are not copies of one another.
        sum += weight * value2(x, y, period, seed + static_cast<std::uint32_t>(o) * 101U);
        total += weight;
        x *= 2.0;
        y *= 2.0;
        // The period doubles with the frequency, so every octave still repeats over the base
        // period.
        period *= 2;
        weight *= 0.5;
    }
    // Dividing by the summed weights keeps the result in [0, 1]; octaves must be at least 1, since
    // total is zero otherwise.
    return sum / total;
}

std::uint64_t Rng::next()
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    // The top 53 bits divided by 2^53 give doubles in [0, 1) that are exactly representable.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::uniform(double lo, double hi)
{
    return lo + (hi - lo) * uniform();
}

} // namespace noise
