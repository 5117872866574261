// Gallery 2: tall pictures, made to be scrolled through as they play.
#include "tools/picgen/art.h"

namespace picgen {

namespace {

void building(Canvas& c, Rng& rng, int x, int w, int top, int bottom, int body, int lit) {
    c.fill_rect(x, top, x + w - 1, bottom, body);
    for (int py = top + 2; py < bottom - 1; py += 3)
        for (int wx = x + 1; wx < x + w - 1; wx += 2)
            c.pset(wx, py, rng.chance(0.4) ? lit : (body == kBlack ? kDarkGrey : kBlack));
}

// Letters close up to touching when the line would not fit the width otherwise.
void centered(Canvas& c, int py, std::string_view s, int scale, const Paint& p, int shadow) {
    int gap = text_width(s, scale) > 80 ? 0 : 1;
    draw_text_shadow(c, (80 - text_width(s, scale, gap)) / 2, py, s, scale, p, shadow, gap);
}

Paint vgrad(const Ramp& r, int py0, int py1) {
    return [r, py0, py1](int, int py) {
        return ramp_color(double(py - py0) / double(std::max(1, py1 - py0)), r);
    };
}

}  // namespace

void draw_skyline(Canvas& c, Rng& rng) {
    int h = c.rows(), ph = c.pixel_rows();
    sky(c, 0, h - 1, {kBlack, kBlue, kMagenta, kRed}, 0.0, 0.8, 201);
    stars(c, rng, 0, ph / 3, 160);
    c.disc(20, 30, 9, kWhite), c.disc(17, 27, 2, kGrey), c.disc(23, 33, 1.5, kGrey);
    // Three bands of buildings: far and dark, middle, near and tall, down to the street.
    const int bands[3][4] = {
        {35, 55, kBlue, kLightBlue}, {50, 75, kDarkGrey, kYellow}, {65, 95, kBlack, kYellow}};
    for (const auto& b : bands) {
        for (int x = 0; x < 80;) {
            int w = rng.range(5, 10);
            int top = ph * rng.range(b[0], b[1]) / 100;
            building(c, rng, x, w, top, ph - 6, b[2], b[3]);
            if (rng.chance(0.3))
                c.vline(x + w / 2, top - 6, top - 1, kGrey), c.pset(x + w / 2, top - 7, kLightRed);
            x += w + rng.range(0, 2);
        }
    }
    c.fill_rect(0, ph - 6, 79, ph - 1, kDarkGrey);
    for (int x = 0; x < 80; x += 6) c.hline(x, x + 2, ph - 4, kYellow);
    for (int i = 0; i < 5; ++i) {
        int x = rng.range(0, 72);
        c.fill_rect(x, ph - 7, x + 5, ph - 6, rng.chance(0.5) ? kRed : kBlue);
        c.pset(x + 5, ph - 7, kYellow), c.pset(x, ph - 7, kLightRed);
    }
}

void draw_descent(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows(), h = c.rows();
    int surface = 20;
    sky(c, 0, surface / 2 - 1, {kLightBlue, kLightCyan, kWhite}, 0.0, 0.7, 211);
    c.disc(60, 6, 4, kYellow);
    sky(c, surface / 2, h - 1, {kBlack, kBlue, kCyan, kLightCyan}, 1.0, 0.0, 212, 1.0);
    for (int x = 0; x < 80; ++x) c.pset(x, surface, x % 3 ? kWhite : kLightCyan);
    // Light rays near the surface, fish on the way down, the seabed at the bottom.
    for (int i = 0; i < 6; ++i) {
        int x0 = rng.range(0, 79);
        for (int py = surface; py < surface + 60; ++py)
            if (rng.chance(0.7)) c.pset(x0 + (py - surface) / 6, py, kLightCyan);
    }
    for (int i = 0; i < 28; ++i) {
        int fx = rng.range(4, 70), fy = rng.range(surface + 20, ph - 40);
        int col = fy < ph / 2 ? (rng.chance(0.5) ? kYellow : kLightRed)
                              : (rng.chance(0.5) ? kLightMagenta : kLightGreen);
        bool left = rng.chance(0.5);
        c.fill_rect(fx, fy, fx + 5, fy + 2, col);
        c.pset(left ? fx + 6 : fx - 1, fy + 1, col);
        c.pset(left ? fx - 1 : fx + 6, fy, col), c.pset(left ? fx - 1 : fx + 6, fy + 2, col);
        c.pset(left ? fx + 4 : fx + 1, fy, kBlack);
    }
    for (int i = 0; i < 60; ++i) {
        // One draw a statement, so that every compiler draws in this order.
        int py = rng.range(surface, ph - 30);
        c.pset(rng.range(0, 79), py, kLightCyan);
    }
    for (int j = 0; j < 4; ++j) {  // jellyfish in the dark
        int jx = rng.range(8, 70), jy = ph * 6 / 10 + rng.range(0, ph / 5);
        c.disc(jx, jy, 4, kLightMagenta);
        for (int k = -3; k <= 3; k += 2)
            c.vline(jx + k, jy + 2, jy + 9 + rng.range(0, 4), kMagenta);
    }
    ridge(c, 213, ph - 12, 8, 0.06, ph - 1, [](int x, int py, double d) {
        return d < 1 ? kBrown : (noise2(214, x * 0.3, py * 0.3) > 0.6 ? kDarkGrey : kBrown);
    });
    for (int k = 0; k < 12; ++k) {  // kelp
        int kx = rng.range(0, 79), len = rng.range(10, 30);
        for (int i = 0; i < len; ++i)
            c.pset(kx + int(2 * std::sin(i * 0.5 + k)), ph - 14 - i, i % 3 ? kGreen : kLightGreen);
    }
}

void draw_spire(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows(), h = c.rows();
    sky(c, 0, h - 1, {kBlack, kBlue, kMagenta, kLightRed, kYellow}, 0.0, 0.95, 221);
    stars(c, rng, 0, ph / 3, 120);
    // A full moon among the stars, its seas in grey.
    c.disc(64, 34, 8, kWhite);
    c.disc(61, 31, 2.2, kGrey), c.disc(66, 37, 2.6, kGrey), c.disc(67, 30, 1.3, kGrey);
    // Long thin clouds lower down, lit from beneath by the sunset: shades of the colour of the
    // light where they float over the sky, thickest along their middles. The tower stands in
    // front of them.
    for (int k = 0; k < 7; ++k) {
        double cx = rng.range(0, 79), cy = h * (0.3 + 0.09 * k) + rng.range(-3, 3);
        double rx = rng.range(14, 26), ry = 1.6;
        double t = cy / h;
        int lit = t < 0.45 ? kLightMagenta : t < 0.7 ? kLightRed : kYellow;
        for (int y = int(cy - ry); y <= int(cy + ry) + 1; ++y)
            for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
                // Each strand is shifted along a little from the one above: wind-drawn wisps.
                double dx = (x - cx - (y - cy) * 3) / rx, dy = (y - cy) / ry;
                double dens = 1.0 - dx * dx * (1.4 - dx * dx * 0.4) - dy * dy +
                              0.5 * (noise2(224, x * 0.25, y * 0.9) - 0.5);
                if (dens <= 0.12 || x < 0 || x > 79) continue;
                int base = dominant_color(c.cell(x, y)) & 7;
                c.mix(x, y, base, lit, std::clamp(int(dens * 4.5) + 1, 1, 3));
            }
    }
    // The tower widens as it goes down, in stages with windows and ledges.
    int top = 10;
    c.vline(40, top - 8, top, kGrey), c.pset(40, top - 9, kLightRed);
    for (int py = top; py < ph - 8; ++py) {
        double t = double(py - top) / (ph - top);
        int half = 1 + int(t * 16);
        int stage = int(t * 10);
        for (int x = 40 - half; x <= 40 + half; ++x) {
            double side = double(x - (40 - half)) / (2 * half + 1);
            int col = side < 0.3 ? kGrey : side < 0.75 ? kDarkGrey : kBlack;
            c.pset(x, py, col);
        }
        if (py % 24 == 0) c.hline(40 - half - 2, 40 + half + 2, py, kWhite);  // ledges
        if (py % 8 == 4 && half > 3)
            for (int x = 40 - half + 2; x < 40 + half - 1; x += 3)
                c.pset(x, py, (x + stage) % 2 ? kYellow : kBrown);
    }
    ridge(c, 222, ph - 8, 4, 0.1, ph - 1,
          [](int, int, double d) { return d < 1 ? kGreen : kBlack; });
    c.fill_rect(37, ph - 12, 43, ph - 9, kBrown);
}

void draw_deepspace(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows(), h = c.rows();
    // Nebulae as fields of shades, then stars, planets, an asteroid belt and a comet.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 80; ++x) {
            double n = fbm(231, x * 0.05, y * 0.08);
            double m = fbm(232, x * 0.04 + 10, y * 0.05);
            if (n > 0.58)
                c.mix(x, y, kBlack, y < h / 2 ? kMagenta : kBlue, int((n - 0.58) * 20) + 1);
            else if (m > 0.62)
                c.mix(x, y, kBlack, kRed, int((m - 0.62) * 20) + 1);
        }
    stars(c, rng, 0, ph - 1, ph * 2);
    struct P {
        double x, y, r;
        Ramp ramp;
    };
    const P planets[] = {{60, ph * 0.08, 12, {kBlack, kBlue, kLightBlue, kLightCyan}},
                         {18, ph * 0.3, 8, {kBlack, kRed, kLightRed, kYellow}},
                         {55, ph * 0.52, 16, {kBlack, kGreen, kLightGreen, kWhite}},
                         {25, ph * 0.78, 10, {kBlack, kMagenta, kLightMagenta, kWhite}},
                         {62, ph * 0.93, 7, {kBlack, kBrown, kYellow, kWhite}}};
    for (const P& p : planets)
        for (int py = int(p.y - p.r); py <= int(p.y + p.r); ++py)
            for (int x = int(p.x - p.r); x <= int(p.x + p.r); ++x) {
                double dx = (x + 0.5 - p.x) / p.r, dy = (py + 0.5 - p.y) / p.r;
                if (dx * dx + dy * dy > 1) continue;
                double light = -0.6 * dx - 0.4 * dy + 0.5 * std::sqrt(1 - dx * dx - dy * dy);
                c.pset(
                    x, py,
                    ramp_color(std::clamp(light + 0.2 * noise2(233, x * 0.3, py * 0.3), 0.0, 1.0),
                               p.ramp));
            }
    for (int i = 0; i < 90; ++i) {  // the belt
        double t = rng.uniform();
        double bx = t * 80, by = ph * 0.65 + 10 * std::sin(t * 3) + rng.range(-4, 4);
        int col = rng.chance(0.5) ? kBrown : kDarkGrey;
        c.disc(bx, by, rng.range(1, 2), col);
    }
    double cx = 70, cy = ph * 0.4;
    for (int i = 0; i < 40; ++i)
        c.disc(cx - i * 1.2, cy - i * 0.5, std::max(0.6, 2.2 - i * 0.05),
               i < 3    ? kWhite
               : i < 15 ? kLightCyan
                        : kCyan);
    // A small ship heading down the picture.
    int sx = 35, sy = ph / 5;
    for (int i = 0; i < 8; ++i) c.hline(sx - i / 2, sx + i / 2, sy + i, kGrey);
    c.pset(sx, sy + 3, kLightCyan), c.hline(sx - 2, sx + 2, sy + 8, kLightRed),
        c.pset(sx, sy + 9, kYellow);
}

void draw_falls(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows(), h = c.rows();
    sky(c, 0, h / 5, {kBlue, kLightBlue, kLightCyan}, 0.0, 1.0, 241);
    int cliff = ph / 5;
    // Rock walls left and right, the fall between them, the pool at the foot.
    for (int py = cliff; py < ph; ++py) {
        int left = 26 + int(6 * noise1(242, py * 0.05)),
            right = 54 - int(6 * noise1(243, py * 0.05));
        for (int x = 0; x < 80; ++x) {
            int col;
            if (x < left || x > right) {
                double n = noise2(244, x * 0.1, py * 0.07);
                col = n > 0.65 ? kGrey : n > 0.4 ? kDarkGrey : kBrown;
                if (n < 0.3 && py < ph * 0.7) col = kGreen;
            } else {
                double s = noise2(245, x * 0.3, py * 0.05 - x * 0.1);
                col = s > 0.6 ? kWhite : s > 0.35 ? kLightCyan : kLightBlue;
            }
            c.pset(x, py, col);
        }
    }
    for (int x = 0; x < 80; ++x)
        for (int py = ph - 18; py < ph; ++py)
            c.pset(x, py, noise2(246, x * 0.3, py) > 0.6 ? kLightBlue : kBlue);
    for (int i = 0; i < 120; ++i) {  // spray
        int py = rng.range(ph - 24, ph - 16);
        c.pset(rng.range(20, 60), py, kWhite);
    }
    for (int t = 0; t < 6; ++t) pine(c, rng.range(0, 18), cliff - 12, 12, kGreen);
    for (int t = 0; t < 6; ++t) pine(c, rng.range(62, 79), cliff - 12, 12, kGreen);
}

void draw_oldoak(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows(), h = c.rows();
    int ground = ph * 45 / 100;
    sky(c, 0, ground / 2, {kBlue, kLightBlue, kLightCyan}, 0.0, 1.0, 251);
    // The crown: overlapping leaf clouds, then trunk and branches.
    for (int i = 0; i < 90; ++i) {
        double a = rng.uniform() * 3.1416, rr = rng.uniform();
        double x = 40 + std::cos(a) * rr * 36, y = ground * 0.35 - std::sin(a) * rr * ground * 0.3;
        c.disc(x, y, rng.range(4, 8), i % 3 == 0 ? kGreen : kLightGreen);
    }
    for (int i = 0; i < 150; ++i) {
        int py = rng.range(4, int(ground * 0.6));
        c.pset(rng.range(4, 76), py, kGreen);
    }
    for (int py = int(ground * 0.4); py < ground; ++py) {
        int half = 3 + (py - int(ground * 0.4)) / 8;
        c.hline(40 - half, 40 + half, py, kBrown);
        c.pset(40 - half + 1, py, kDarkGrey);
    }
    c.line(40, int(ground * 0.55), 20, int(ground * 0.35), kBrown);
    c.line(40, int(ground * 0.5), 62, int(ground * 0.32), kBrown);
    // Below the grass: soil in layers, stones, and the roots spreading down.
    for (int py = ground; py < ph; ++py)
        for (int x = 0; x < 80; ++x) {
            double t = double(py - ground) / (ph - ground);
            int col = py < ground + 3 ? kLightGreen : t < 0.4 ? kBrown : t < 0.8 ? kRed : kDarkGrey;
            if (noise2(252, x * 0.25, py * 0.25) > 0.8) col = kDarkGrey;
            c.pset(x, py, col);
        }
    for (int rt = 0; rt < 9; ++rt) {
        double x = 40 + rng.range(-6, 6), y = ground, dx = (rt - 4) * 0.35;
        int len = rng.range(ph / 6, (ph - ground) * 8 / 10);
        for (int i = 0; i < len; ++i) {
            c.pset(int(x), int(y), i < len / 3 ? kYellow : kBrown);
            if (i < len / 4) c.pset(int(x) + 1, int(y), kBrown);
            x += dx + (noise1(253 + std::uint32_t(rt), i * 0.1) - 0.5) * 1.4;
            y += 1;
        }
    }
    for (int i = 0; i < 25; ++i) {
        int r = rng.range(1, 3);
        int y = rng.range(ground + 10, ph - 4);
        c.disc(rng.range(0, 79), y, r, kGrey);
    }
    (void)h;
}

void draw_summit(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows(), h = c.rows();
    sky(c, 0, h * 45 / 100, {kBlue, kLightBlue, kLightCyan}, 0.0, 1.0, 261, 0.5);
    // Three peaks, the summit in the middle; each column belongs to the peak standing highest
    // there. The sun is to the left: faces left of a peak's crest are lit, the others in shade.
    struct Peak {
        double x, top, slope;
    };
    const Peak peaks[] = {{40, 14, 3.4}, {11, ph * 0.22, 2.4}, {70, ph * 0.17, 2.6}};
    const int snowline = ph * 30 / 100, treeline = ph * 50 / 100, meadow = ph * 76 / 100;
    for (int x = 0; x < 80; ++x) {
        double best = 1e9;
        const Peak* own = &peaks[0];
        for (const Peak& p : peaks) {
            double top =
                p.top + std::abs(x + 0.5 - p.x) * p.slope + 6 * (noise1(262, x * 0.2) - 0.5);
            if (top < best) best = top, own = &p;
        }
        // The crest wanders a little as it comes down the face.
        double snow = snowline + 36 * (noise1(263, x * 0.12) - 0.5);
        for (int py = std::max(0, int(std::ceil(best))); py < treeline + 8; ++py) {
            double crest = own->x + 3 * std::sin(py * 0.05);
            bool lit = x + 0.5 < crest;
            // Snow lies in gullies well below the snowline.
            bool gully = py < treeline - 10 && noise2(264, x * 0.45, py * 0.03) > 0.72;
            int col;
            if (py < snow || gully)
                col = lit ? kWhite : kLightCyan;
            else {
                // Buttresses of rock, each lit on its left, crossed by bands of cliff.
                bool rib =
                    std::sin(x * 0.45 + 4 * noise2(268, x * 0.05, py * 0.02)) > (lit ? -0.4 : 0.5);
                bool cliff = (py + int(10 * noise1(265, x * 0.1))) % 18 < 2;
                col = rib ? (cliff ? kDarkGrey : kGrey) : (cliff ? kBlack : kDarkGrey);
            }
            c.pset(x, py, col);
        }
    }
    // The forest: tier below tier of pine tips down the slope, each tier's foot in shadow,
    // the tips catching the light on the sunny side.
    for (int x = 0; x < 80; ++x) {
        double edge = treeline + 8 * (noise1(266, x * 0.08) - 0.5);
        for (int py = int(edge) - 3; py < meadow; ++py) {
            int tier = int(py - edge + 3 + 64) / 7, in = int(py - edge + 3 + 64) % 7;
            int tip = 2 * std::abs(((x + tier * 2) % 4) - 2);
            if (in < tip) continue;
            bool sunny = x + tier < 44;
            int col = in >= 6 ? kBlack : in <= tip + 1 && sunny ? kLightGreen : kGreen;
            c.pset(x, py, col);
        }
    }
    // Meadows in the valley, fields in two greens.
    for (int py = meadow; py < ph; ++py)
        for (int x = 0; x < 80; ++x)
            c.pset(x, py, noise2(269, x * 0.07, py * 0.03) > 0.55 ? kLightGreen : kGreen);
    // The river: from a spring under the forest down through the valley, widening.
    for (int py = treeline + 10; py < ph; ++py) {
        double t = double(py - treeline - 10) / double(ph - treeline - 10);
        double mid = 34 + 9 * std::sin(py * 0.035) + 6 * t;
        double half = 0.6 + t * 4;
        for (int x = int(mid - half); x <= int(mid + half); ++x)
            c.pset(x, py, std::abs(x - mid) < half * 0.4 && (py % 5) < 2 ? kLightCyan : kLightBlue);
    }
    // The village on the far bank as evening falls: white walls, red roofs, lit windows.
    for (int i = 0; i < 9; ++i) {
        int hx = 48 + (i % 3) * 9 + rng.range(-2, 2),
            hy = ph - 36 + (i / 3) * 11 + rng.range(-2, 2);
        for (int k = 0; k < 3; ++k) c.hline(hx - 1 + k, hx + 5 - k, hy - 3 + k, kRed);
        c.fill_rect(hx, hy, hx + 4, hy + 3, kWhite);
        c.pset(hx + 1, hy + 1, kYellow), c.pset(hx + 3, hy + 1, kYellow);
        c.vline(hx + 2, hy + 2, hy + 3, kBrown);
    }
    c.vline(44, ph - 44, ph - 34, kGrey), c.pset(44, ph - 45, kYellow);  // the chapel spire
    for (int x = 0; x < 80; x += 1)
        if (rng.chance(0.12)) pine(c, x, meadow - 3 + rng.range(0, 4), 6, kGreen, kBrown);
    (void)h;
}

void draw_cavern(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows(), h = c.rows();
    // Where the cave is open: a passage winding down from daylight through three chambers to a
    // hall with a lake.
    struct Room {
        double x, y, rx, ry;
    };
    const Room rooms[] = {{30, ph * 0.22, 26, 22},
                          {52, ph * 0.44, 24, 26},
                          {34, ph * 0.64, 28, 22},
                          {40, ph * 0.9, 44, ph * 0.1 + 6}};
    const int lake = int(ph * 0.92);
    std::vector<char> open(std::size_t(ph) * 80, 0);
    auto is_open = [&](int x, int py) {
        if (x < 0 || x >= 80) return false;
        if (py < 0) return true;
        if (py >= ph) return false;
        return open[std::size_t(py) * 80 + std::size_t(x)] != 0;
    };
    for (int py = 0; py < ph; ++py) {
        double mid = 40 + 14 * std::sin(py * 0.021) + 8 * (noise1(272, py * 0.02) - 0.5);
        double half = 5 + 5 * noise1(273, py * 0.03) + (py < 16 ? 10 - py * 0.6 : 0);
        for (int x = 0; x < 80; ++x) {
            double wob = 3 * (noise2(274, x * 0.15, py * 0.08) - 0.5);
            bool o = std::abs(x + 0.5 - mid) + wob < half;
            for (const Room& r : rooms) {
                double dx = (x + 0.5 - r.x) / r.rx, dy = (py + 0.5 - r.y) / r.ry;
                if (dx * dx + dy * dy + 0.3 * (noise2(275, x * 0.2, py * 0.1) - 0.5) < 1) o = true;
            }
            open[std::size_t(py) * 80 + std::size_t(x)] = o;
        }
    }
    // Rock: lit brown at the faces, darkening into the mass, by distance to the open cave.
    static const Ramp rock = {kBlack, kDarkGrey, kBrown};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 80; ++x) {
            bool top = is_open(x, 2 * y), bottom = is_open(x, 2 * y + 1);
            if (top || bottom) {
                c.pset(x, 2 * y, top ? kBlack : kBrown);
                c.pset(x, 2 * y + 1, bottom ? kBlack : kBrown);
                continue;
            }
            double d = 9;
            for (int dy = -8; dy <= 8; ++dy)
                for (int dx = -6; dx <= 6; ++dx)
                    if (is_open(x + dx, 2 * y + dy * 2) || is_open(x + dx, 2 * y + dy * 2 + 1))
                        d = std::min(d, std::sqrt(double(dx * dx + dy * dy)));
            // Deep rock never goes black, so the mass reads apart from the dark of the cave.
            double grain = fbm(276, x * 0.12, y * 0.2, 3) - 0.5;
            double t = std::max(0.3 + 0.5 * grain, 1.05 - d / 5.0);
            ramp_cell(c, x, y, t, rock, (hash01(277, x, y) - 0.5) * 0.5);
        }
    // Daylight at the mouth, a fringe of grass along its lip.
    for (int py = 0; py < 18; ++py)
        for (int x = 0; x < 80; ++x)
            if (is_open(x, py)) c.pset(x, py, py < 6 ? kLightCyan : py < 12 ? kLightBlue : kBlue);
    for (int x = 0; x < 80; ++x)
        for (int py = 0; py < 24; ++py)
            if (!is_open(x, py) && is_open(x, py - 1)) {
                c.pset(x, py, kLightGreen), c.pset(x, py + 1, kGreen);
                break;
            }
    // Stalactites from every overhang, stalagmites from every floor, tapering to a point.
    for (int py = 20; py < lake; ++py)
        for (int x = 1; x < 79; ++x) {
            if (!is_open(x, py)) continue;
            if (!is_open(x, py - 1) && rng.chance(0.22)) {
                int len = rng.range(3, 12);
                for (int k = 0; k < len && is_open(x, py + k); ++k) {
                    c.pset(x, py + k, k < len - 2 ? kGrey : kBrown);
                    if (k < len / 2) c.pset(x + 1, py + k, kBrown);
                }
                if (rng.chance(0.3)) c.pset(x, py + len + 2, kLightCyan);  // a falling drop
            }
            if (!is_open(x, py + 1) && rng.chance(0.15)) {
                int len = rng.range(3, 10);
                for (int k = 0; k < len && is_open(x, py - k); ++k) {
                    c.pset(x, py - k, k < len - 2 ? kBrown : kGrey);
                    if (k < len / 2) c.pset(x - 1, py - k, kDarkGrey);
                }
            }
        }
    // Crystals grown out of the walls: clusters of points, each with a white glint.
    for (int i = 0, tries = 0; i < 30 && tries < 5000; ++tries) {
        int x = rng.range(2, 77), py = rng.range(30, lake - 4);
        if (is_open(x, py) || !(is_open(x - 2, py) || is_open(x + 2, py) || is_open(x, py + 2)))
            continue;
        ++i;
        int col = i % 3 == 0 ? kLightMagenta : i % 3 == 1 ? kLightCyan : kLightGreen;
        for (int k = -1; k <= 1; ++k) {
            int len = 3 + (k == 0 ? 2 : 0);
            for (int j = 0; j < len; ++j) c.pset(x + k + (k * j) / 3, py - j, col);
            c.pset(x + k + (k * len) / 3, py - len, kWhite);
        }
    }
    // A pillar of rock standing in the lake, crowned with the biggest crystals of all.
    for (int k = 0; k < 28; ++k) {
        int half = 1 + k / 5;
        for (int x = 40 - half; x <= 40 + half; ++x)
            c.pset(x, lake - 1 - (27 - k), x < 40 ? kBrown : x == 40 ? kGrey : kDarkGrey);
    }
    for (int k = -3; k <= 3; ++k) {
        int len = 9 - 2 * std::abs(k), col = std::abs(k) % 2 ? kLightMagenta : kLightCyan;
        for (int j = 0; j < len; ++j) c.pset(40 + k + (k * j) / 4, lake - 29 - j, col);
        c.pset(40 + k + (k * len) / 4, lake - 29 - len, kWhite);
    }
    // The lake: still water mirroring the hall above it, its surface catching the glints.
    for (int py = lake; py < ph; ++py)
        for (int x = 0; x < 80; ++x) {
            if (!is_open(x, py)) continue;
            int src = c.pget(x, 2 * lake - py - 1);
            int col =
                src == kBrown || src == kGrey ? kCyan
                : src == kLightCyan || src == kLightMagenta || src == kLightGreen || src == kWhite
                    ? kLightCyan
                    : kBlue;
            if (py == lake || noise2(278, x * 0.08, py * 1.2) > 0.82) col = kLightBlue;
            c.pset(x, py, col);
        }
}

void draw_launch(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows(), h = c.rows();
    sky(c, 0, h - 1, {kBlack, kBlue, kLightBlue, kLightCyan}, 0.0, 1.0, 281);
    stars(c, rng, 0, ph / 4, 70);
    // The rocket high up; its trail of flame and smoke falls all the way to the pad.
    int rx = 40, ry = 10;
    for (int i = 0; i < 8; ++i) c.hline(rx - i / 3, rx + i / 3, ry + i, kWhite);
    c.fill_rect(rx - 3, ry + 8, rx + 3, ry + 32, kWhite);
    c.vline(rx + 2, ry + 8, ry + 32, kGrey);
    c.hline(rx - 3, rx + 3, ry + 14, kRed), c.hline(rx - 3, rx + 3, ry + 15, kRed);
    c.pset(rx - 1, ry + 10, kLightBlue), c.pset(rx, ry + 10, kLightBlue);
    for (int i = 0; i < 6; ++i)
        c.hline(rx - 4 - i / 2, rx - 4, ry + 26 + i, kRed),
            c.hline(rx + 4, rx + 4 + i / 2, ry + 26 + i, kRed);
    for (int py = ry + 33; py < ph - 10; ++py) {
        double t = double(py - ry - 33) / (ph - ry - 43);
        int half = 2 + int(t * 20);
        for (int x = rx - half; x <= rx + half; ++x) {
            double n = noise2(282, x * 0.3, py * 0.15);
            int col;
            if (t < 0.05)
                col = n > 0.4 ? kYellow : kWhite;
            else if (t < 0.12)
                col = n > 0.5 ? kLightRed : kYellow;
            else
                col = n > 0.55 ? kWhite : n > 0.3 ? kGrey : kDarkGrey;
            if (std::abs(x - rx) > half - 2 && n < 0.5) continue;
            c.pset(x, py, col);
        }
    }
    for (int k = 0; k < 6; ++k) {  // cloud layers it has passed
        double cy = ph * (0.3 + 0.1 * k);
        for (int i = 0; i < 10; ++i) {
            int r = rng.range(2, 5);
            int dy = rng.range(-2, 2);
            c.disc(rng.range(0, 79), cy + dy, r, kWhite);
        }
    }
    // The pad: tower, gantry and the ground.
    c.fill_rect(0, ph - 10, 79, ph - 1, kDarkGrey);
    for (int py = ph - 60; py < ph - 10; ++py) {
        c.pset(12, py, kRed), c.pset(16, py, kRed);
        if (py % 4 == 0) c.hline(12, 16, py, kRed);
    }
    for (int x = 0; x < 80; x += 7) c.pset(x, ph - 9, kYellow);
}

void draw_members(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    stars(c, rng, 0, ph - 1, ph / 2);
    struct Logo {
        const char* a;
        const char* b;
        Ramp r;
        int shadow;
    };
    const Logo logos[] = {
        {"VORN", "", {kWhite, kYellow, kLightRed, kRed}, kDarkGrey},
        {"HOLLOW", "LANTERN", {kYellow, kBrown, kRed}, kDarkGrey},
        {"NINE", "FOLD", {kWhite, kLightGreen, kGreen}, kDarkGrey},
        {"CINDER", "GUILD", {kYellow, kLightRed, kRed}, kDarkGrey},
        {"PARALLAX", "UNION", {kLightMagenta, kMagenta, kBlue}, kDarkGrey},
        {"TIDEWATER", "ART CARTEL", {kLightCyan, kCyan, kBlue}, kDarkGrey},
        {"NIGHTJAR", "", {kWhite, kGrey, kDarkGrey}, kBlue},
        {"REEDPIPE", "", {kLightGreen, kYellow, kBrown}, kDarkGrey},
        {"LOWFREQ", "CHOIR", {kLightBlue, kBlue, kMagenta}, kDarkGrey},
    };
    int n = int(std::size(logos));
    int per = ph / n;
    for (int i = 0; i < n; ++i) {
        const Logo& l = logos[i];
        int py = i * per + 4;
        int scale = (text_width(l.a, 2) <= 78 && std::string_view(l.a).size() <= 6) ? 2 : 1;
        if (i == 0) scale = 3;
        centered(c, py, l.a, scale, vgrad(l.r, py, py + 7 * scale), l.shadow);
        int y2 = py + 7 * scale + 4;
        if (*l.b)
            centered(
                c, y2, l.b,
                scale == 3 ? 2 : std::min(2, scale + (std::string_view(l.b).size() <= 6 ? 1 : 0)),
                vgrad(l.r, y2, y2 + 14), l.shadow);
        int sep = (i + 1) * per - 2;
        for (int x = 0; x < 80; ++x) {
            double t = 1.0 - std::abs(x - 39.5) / 40.0;
            c.pset(x, sep, ramp_color(t, {kBlack, kDarkGrey, kGrey, l.r[1]}));
        }
    }
}

void draw_zoom(Canvas& c, Rng&) {
    int ph = c.pixel_rows();
    // Frames of a dive towards a point on the edge of the set, each closer than the last.
    const int frames = 5;
    int per = ph / frames;
    static const Ramp r = {kBlue,   kLightBlue, kCyan, kLightCyan, kWhite,
                           kYellow, kLightRed,  kRed,  kMagenta,   kBlue};
    double width = 3.2;
    for (int f = 0; f < frames; ++f) {
        int py0 = f * per, py1 = py0 + per - 3;
        mandelbrot(c, py0, py1, -0.743643887, 0.131825904, width, r, 60 + f * 25);
        c.hline(0, 79, py1 + 1, kBlack), c.hline(0, 79, py1 + 2, kDarkGrey);
        width /= 3.5;
    }
}

}  // namespace picgen
