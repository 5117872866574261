// Seeded randomness and value noise for the picture generator. Everything is a pure function of
// the seed, so every build writes the same block.
#pragma once
#include <cmath>
#include <cstdint>

namespace picgen {

// SplitMix64: the state moves by a fixed step and next scrambles a copy. An extra draw anywhere
// shifts all values after it, so the order of calls is part of a picture.
class Rng {
  public:
    explicit Rng(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits over 2^53 fit a double exactly, so the result is at least 0 and below 1.
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Needs lo <= hi; hi = lo - 1 would make the modulus zero.
    int range(int lo, int hi) {
        return lo + int(next() % std::uint64_t(hi - lo + 1));
    }  // inclusive
    bool chance(double p) { return uniform() < p; }

  private:
    std::uint64_t state_;
};

inline double hash01(std::uint32_t seed, int x, int y) {
    std::uint32_t h =
        seed * 0x27d4eb2du ^ std::uint32_t(x) * 0x85ebca6bu ^ std::uint32_t(y) * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return double(h) / 4294967295.0;
}

// The slope is zero at 0 and 1, which hides creases where noise cells meet.
inline double smooth(double t) {
    return t * t * (3 - 2 * t);
}

// Smooth 2-D value noise in [0,1].
inline double noise2(std::uint32_t seed, double x, double y) {
    // floor keeps the fraction in 0..1 for negative input: -0.25 gives cell -1 and fraction 0.75.
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    double fx = smooth(x - xi), fy = smooth(y - yi);
    double a = hash01(seed, xi, yi), b = hash01(seed, xi + 1, yi);
    double c = hash01(seed, xi, yi + 1), d = hash01(seed, xi + 1, yi + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Fractal sum of octaves, roughly in [0,1].
inline double fbm(std::uint32_t seed, double x, double y, int octaves = 4) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise2(seed + std::uint32_t(i) * 101u, x, y);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    // Four octaves weigh 0.9375 together; dividing restores the range. At least one octave is
    // needed, or this is 0 / 0.
    return sum / norm;
}

inline double noise1(std::uint32_t seed, double x, int octaves = 4) {
    return fbm(seed, x, 0.5, octaves);
}

}  // namespace picgen
