// Drawing helpers shared by the pictures, and the pictures themselves (art_*.cpp).
#pragma once
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "tools/picgen/canvas.h"
#include "tools/picgen/font.h"
#include "tools/picgen/rng.h"

namespace picgen {

// Colours from dark to bright, blended through the three shades between neighbours.
using Ramp = std::vector<int>;

// t 0..1 along the ramp; `jitter` (about -0.5..0.5) breaks the bands up a little.
inline void ramp_cell(Canvas& c, int x, int y, double t, const Ramp& r, double jitter = 0) {
    int steps = (int(r.size()) - 1) * 4;
    int p = int(std::floor(std::clamp(t, 0.0, 1.0) * steps + 0.5 + jitter));
    p = std::clamp(p, 0, steps);
    if (p == steps) return c.mix(x, y, r.back(), r.back(), 0);
    c.mix(x, y, r[std::size_t(p / 4)], r[std::size_t(p / 4 + 1)], p % 4);
}

// The nearest ramp colour for a pixel, for pixel-level gradients.
inline int ramp_color(double t, const Ramp& r) {
    int i = int(std::floor(std::clamp(t, 0.0, 0.9999) * double(r.size())));
    return r[std::size_t(i)];
}

// A vertical gradient over rows y0..y1 (inclusive), from t0 at the top to t1 at the bottom.
inline void sky(Canvas& c, int y0, int y1, const Ramp& r, double t0, double t1, std::uint32_t seed,
                double jitter = 0.9) {
    for (int y = y0; y <= y1; ++y) {
        double t = y1 > y0 ? t0 + (t1 - t0) * double(y - y0) / double(y1 - y0) : t0;
        for (int x = 0; x < c.cols(); ++x)
            ramp_cell(c, x, y, t, r, (hash01(seed, x, y) - 0.5) * jitter);
    }
}

inline void stars(Canvas& c, Rng& rng, int py0, int py1, int count) {
    static constexpr int kStarColors[] = {kWhite, kGrey, kLightCyan, kDarkGrey, kYellow, kGrey};
    for (int i = 0; i < count; ++i) {
        int x = rng.range(0, c.cols() - 1), py = rng.range(py0, std::max(py0, py1));
        c.pset(x, py, kStarColors[rng.range(0, 5)]);
    }
}

// A ridge of hills or mountains: for each column the top pixel is base - amp * noise; below it
// down to `bottom` the pixels take paint(x, py, depth below the top).
template <typename P>
void ridge(Canvas& c, std::uint32_t seed, double base, double amp, double freq, int bottom, P paint,
           int octaves = 4) {
    for (int x = 0; x < c.cols(); ++x) {
        double top = base - amp * noise1(seed, x * freq, octaves);
        for (int py = int(std::ceil(top)); py <= bottom; ++py)
            c.pset(x, py, paint(x, py, py - top));
    }
}

// A filled triangle-topped conifer with its tip at (x, py).
inline void pine(Canvas& c, int x, int py, int height, int color, int trunk = kBrown) {
    for (int i = 0; i < height; ++i) {
        int half = i / 3 + ((i % 4) == 3 ? 0 : 0);
        c.hline(x - half, x + half, py + i, color);
    }
    c.vline(x, py + height, py + height + std::max(1, height / 6), trunk);
}

// Pictures of gallery 1.
void draw_vornlogo(Canvas&, Rng&);
void draw_duskhill(Canvas&, Rng&);
void draw_nitecity(Canvas&, Rng&);
void draw_opensea(Canvas&, Rng&);
void draw_ringworld(Canvas&, Rng&);
void draw_hlantern(Canvas&, Rng&);
void draw_stillake(Canvas&, Rng&);
void draw_mandel(Canvas&, Rng&);
void draw_ninefold(Canvas&, Rng&);
void draw_dunes(Canvas&, Rng&);
void draw_julia(Canvas&, Rng&);
void draw_fire(Canvas&, Rng&);
void draw_tunnel(Canvas&, Rng&);
void draw_cinder(Canvas&, Rng&);
void draw_pinemist(Canvas&, Rng&);
void draw_beacon(Canvas&, Rng&);
void draw_aurora(Canvas&, Rng&);
void draw_parallax(Canvas&, Rng&);
void draw_checkers(Canvas&, Rng&);

// Pictures of gallery 2, made to scroll.
void draw_skyline(Canvas&, Rng&);
void draw_descent(Canvas&, Rng&);
void draw_spire(Canvas&, Rng&);
void draw_deepspace(Canvas&, Rng&);
void draw_falls(Canvas&, Rng&);
void draw_oldoak(Canvas&, Rng&);
void draw_summit(Canvas&, Rng&);
void draw_cavern(Canvas&, Rng&);
void draw_launch(Canvas&, Rng&);
void draw_members(Canvas&, Rng&);
void draw_zoom(Canvas&, Rng&);

// Shared by several pictures.
void mandelbrot(Canvas& c, int py0, int py1, double cx, double cy, double width, const Ramp& r,
                int max_iter);

}  // namespace picgen
