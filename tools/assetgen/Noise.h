#pragma once

#include <cstdint>

// Hash-based randomness for the asset generators: the same numbers on every
// machine and with every standard library (no std:: engines or distributions).
namespace noise {

// A well-mixed 32-bit hash of up to four integers.
std::uint32_t hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0, std::uint32_t d = 0);

// hash() mapped to [0, 1).
double unit(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0, std::uint32_t d = 0);

// Smooth value noise in [0, 1]. The 2D form repeats every `period` lattice
// cells in x and in y, so a texture painted with it tiles without a seam.
double value2(double x, double y, int periodX, int periodY, std::uint32_t seed);
inline double value2(double x, double y, int period, std::uint32_t seed) { return value2(x, y, period, period, seed); }
double value3(double x, double y, double z, std::uint32_t seed);

// Sum of `octaves` value2 layers, each twice the frequency and half the
// weight of the one before; stays periodic over the base period. In [0, 1].
double fbm2(double x, double y, int period, int octaves, std::uint32_t seed);

// A small sequential generator (splitmix64) for when order is the natural key.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed) {}
    std::uint64_t next();
    double uniform();                   // [0, 1)
    double uniform(double lo, double hi);

private:
    std::uint64_t state;
};

} // namespace noise
