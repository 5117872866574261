// Gallery 1: one or two screens each.
#include <complex>

#include "tools/picgen/art.h"

namespace picgen {

namespace {

// The ramp is captured by value because callers pass a braced temporary that is gone when the
// Paint runs. Rows outside py0..py1 get the end colours, since ramp_color clamps. With five
// colours over 20 rows, row 10 gives t = 0.5 and index 2, the middle colour.
Paint vertical(const Ramp& r, int py0, int py1) {
    return [r, py0, py1](int, int py) {
        return ramp_color(double(py - py0) / double(std::max(1, py1 - py0)), r);
    };
}

// Fills one cell row, brightest in the middle: t is 0.9875 at columns 39 and 40 and falls to
// 0.0125 at columns 0 and 79.
void logo_bars(Canvas& c, int y, const Ramp& r, std::uint32_t seed) {
    for (int x = 0; x < c.cols(); ++x) {
        double t = 1.0 - std::abs(x - 39.5) / 40.0;
        ramp_cell(c, x, y, t, r, (hash01(seed, x, y) - 0.5) * 0.8);
    }
}

}  // namespace

// Counts the steps until a point escapes and uses the count as its colour. The ramp must not be
// empty, because the count is taken modulo its size.
void mandelbrot(Canvas& c, int py0, int py1, double cx, double cy, double width, const Ramp& r,
                int max_iter) {
    // One scale serves both axes, so the shape is not stretched; the height shown follows from the
    // number of pixel rows.
    double scale = width / c.cols();
    double mid = (py0 + py1) / 2.0;
    for (int py = py0; py <= py1; ++py)
        for (int x = 0; x < c.cols(); ++x) {
            // The 39.5 puts cx between the two middle columns of an 80-column canvas.
            std::complex<double> z0(cx + (x - 39.5) * scale, cy + (py - mid) * scale), z = 0;
            int n = 0;
            while (n < max_iter && std::norm(z) < 4.0) z = z * z + z0, ++n;
            // Points still bounded after max_iter steps are black. The others cycle through the
            // ramp, so with ten colours a count of 13 takes index 3.
            if (n == max_iter)
                c.pset(x, py, kBlack);
            else
                c.pset(x, py, r[std::size_t(n % int(r.size()))]);
        }
}

void draw_vornlogo(Canvas& c, Rng& rng) {
    int h = c.rows();
    stars(c, rng, 0, c.pixel_rows() - 1, 16);
    logo_bars(c, 0, {kBlack, kBlue, kLightBlue, kLightCyan}, 11);
    logo_bars(c, h - 1, {kBlack, kBlue, kLightBlue, kLightCyan}, 12);
    int w = text_width("VORN", 3);
    // The logo and its two lines are placed from py, a pixel row, while h counts cell rows. With
    // 25 rows py is 6; the lower limit of 3 keeps the letters off the top bar on a short canvas.
    int py = std::max(3, h - 19);
    int x0 = (80 - w) / 2;
    Paint face = vertical({kYellow, kYellow, kLightRed, kRed, kMagenta}, py, py + 20);
    // The font's V steps in to a one-pixel foot; the logo's V runs two straight strokes down to
    // a pointed base as wide as a stroke.
    auto v = [&](int ox, int oy, const Paint& p) {
        for (int r = 0; r < 21; ++r) {
            // The strokes lean in as t goes from 0 to 1. In the top row they cover dx 0..4 and
            // 10..14; in the last row the edge is 5.2 and the stroke 4.2, so both fall together on
            // dx 5..9, a base five pixels wide.
            double t = r / 20.0, edge = 5.2 * t, stroke = 4.6 - 0.4 * t;
            for (int dx = 0; dx < 15; ++dx) {
                double m = dx + 0.5;
                if ((m >= edge && m <= edge + stroke) ||
                    (m >= 15 - edge - stroke && m <= 15 - edge))
                    c.pset(ox + dx, oy + r, p(ox + dx, oy + r));
            }
        }
    };
    // The shadow sits one pixel down and to the right and is drawn before the face, which then
    // covers all but its rim.
    v(x0 + 1, py + 1, [](int, int) { return kDarkGrey; });
    // The other letters start 18 pixels after the V: its 15 columns and a gap of three.
    draw_text(c, x0 + 18 + 1, py + 1, "ORN", 3, [](int, int) { return kDarkGrey; });
    // The face has to be down before the highlight below, which finds the letter tops by reading
    // back the kYellow that the ramp gives row py.
    v(x0, py, face);
    draw_text(c, x0 + 18, py, "ORN", 3, face);
    // A highlight along the top edge of each letter.
    for (int x = 0; x < 80; ++x)
        if (c.pget(x, py) == kYellow) c.pset(x, py, kWhite);
    int y2 = py + 25;
    int w2 = text_width("ISSUE FOUR", 1);
    draw_text(c, (80 - w2) / 2, y2, "ISSUE FOUR", 1, [](int, int) { return kLightCyan; });
    int w3 = text_width("WINTER 1993", 1);
    draw_text(c, (80 - w3) / 2, y2 + 9, "WINTER 1993", 1, [](int, int) { return kGrey; });
    // The rule lies at py + 22, just under the last shadow row of the 21-row V.
    for (int x = 8; x < 72; ++x) c.pset(x, y2 - 3, x % 2 ? kMagenta : kRed);
}

void draw_duskhill(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    // horizon is in cell rows, as sky wants it; discs and ridges work in pixels, so they use
    // horizon * 2.
    int horizon = c.rows() * 6 / 10;
    sky(c, 0, horizon, {kBlack, kBlue, kMagenta, kRed, kLightRed, kYellow}, 0.1, 1.0, 21);
    stars(c, rng, 0, horizon / 2, 12);
    // The sun is centred just above the horizon and drawn before the ridges, which then hide what
    // lies below their tops.
    c.disc(52, horizon * 2 - 2, 7, kYellow);
    c.disc(52, horizon * 2 - 2, 5, kWhite);
    // Ridges go from far to near so that each covers the one behind. The first pixel of a column
    // has d below 1 and the next has at least 1, so d < 1 paints a rim exactly one pixel deep.
    ridge(c, 22, horizon * 2 + 2, 10, 0.05, ph - 1,
          [](int, int, double d) { return d < 1 ? kLightMagenta : kMagenta; });
    ridge(c, 23, horizon * 2 + 8, 8, 0.07, ph - 1,
          [](int, int, double d) { return d < 1 ? kMagenta : kBlue; });
    ridge(c, 24, ph - 6, 6, 0.09, ph - 1, [](int, int, double) { return kBlack; });
    // Birds heading home.
    for (int i = 0; i < 5; ++i) {
        // Each bird is three pixels in a shallow V, the middle one a row lower.
        int bx = 20 + i * 5 + rng.range(0, 2), by = 6 + rng.range(0, 6);
        c.pset(bx, by, kBlack), c.pset(bx + 1, by + 1, kBlack), c.pset(bx + 2, by, kBlack);
    }
}

void draw_nitecity(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    stars(c, rng, 0, ph / 2, 25);
    c.disc(66, 8, 5, kWhite);
    c.disc(68, 7, 4.5, kBlack);  // a crescent: the night bites the moon
    // Two rows of towers: far ones in blue, near ones in grey, windows lit here and there.
    for (int band = 0; band < 2; ++band) {
        // The far band is drawn first, so the near towers overlap it.
        int body = band ? kDarkGrey : kBlue;
        for (int x = band * 3; x < 80;) {
            // Tops are percentages of the height. On 50 pixel rows the far ones start at rows 12
            // to 27 and the near ones at 22 to 37, which leaves the far band showing above.
            int w = rng.range(5, 9), top = ph * rng.range(band ? 45 : 25, band ? 75 : 55) / 100;
            c.fill_rect(x, top, x + w - 1, ph - 1, body);
            for (int py = top + 2; py < ph - 2; py += 3)
                for (int wx = x + 1; wx < x + w - 1; wx += 2)
                    if (rng.chance(band ? 0.3 : 0.15)) c.pset(wx, py, band ? kYellow : kLightBlue);
            // Testing the band first means near towers make no random draw here. An extra draw
            // would shift the values that all later towers get.
            if (band == 0 && rng.chance(0.3))
                c.vline(x + w / 2, top - 4, top - 1, kGrey), c.pset(x + w / 2, top - 5, kLightRed);
            x += w + rng.range(1, 4);
        }
    }
    c.hline(0, 79, ph - 1, kBlack);
}

void draw_opensea(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    int horizon = c.rows() / 2;
    // The gradient stops at 0.8, which is step 9 or 10 of 12, a blend of the last two colours;
    // plain white is left to the clouds.
    sky(c, 0, horizon - 1, {kBlue, kLightBlue, kLightCyan, kWhite}, 0.0, 0.8, 41, 0.4);
    for (int k = 0; k < 3; ++k) {  // clouds
        double cx = rng.range(5, 75), cy = rng.range(3, horizon - 2) * 2.0;
        for (int i = 0; i < 6; ++i) {
            // One draw a statement, so that every compiler draws in this order.
            int r = rng.range(2, 4);
            int dy = rng.range(-1, 1);
            int dx = rng.range(-6, 6);
            c.disc(cx + dx, cy + dy, r, kWhite);
        }
    }
    c.disc(16, 6, 4, kYellow);
    for (int py = horizon * 2; py < ph; ++py) {
        // depth runs from 0 at the horizon to just under 1 at the bottom row and drives both the
        // base colour and the size of the crests.
        double depth = double(py - horizon * 2) / (ph - horizon * 2);
        for (int x = 0; x < 80; ++x) {
            double wave = std::sin(x * 0.4 + py * 1.3 + 3 * noise2(42, x * 0.1, py * 0.2));
            int col = depth < 0.15 ? kLightBlue : kBlue;
            // The threshold drops from 0.9 to about 0.65 with depth, so crests grow wider towards
            // the viewer. The white test comes after this one because it has to override it.
            if (wave > 0.9 - depth * 0.25) col = depth < 0.4 ? kLightCyan : kCyan;
            if (wave > 0.97 && depth > 0.3) col = kWhite;
            c.pset(x, py, col);
        }
    }
    // Sun glitter under the sun, then the boat.
    for (int i = 0; i < 30; ++i) {
        int py = rng.range(horizon * 2, ph - 1);
        c.pset(16 + rng.range(-3, 3), py, kYellow);
    }
    int bx = 50, by = horizon * 2 + 10;
    // The sail's left edge stays at bx, next to the mast, while its right edge moves out from bx
    // to bx + 7 over twelve rows.
    for (int i = 0; i < 12; ++i) c.hline(bx, bx + i * 2 / 3, by - 12 + i, kWhite);
    c.vline(bx - 1, by - 13, by, kBrown);
    // Each hull row is one pixel shorter at both ends than the row above; the first is red and the
    // other two brown.
    for (int i = 0; i < 3; ++i) c.hline(bx - 8 + i, bx + 10 - i, by + i, i ? kBrown : kRed);
}

void draw_ringworld(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    stars(c, rng, 0, ph - 1, 70);
    double cx = 40, cy = ph / 2.0, r = ph * 0.32;
    // Draws one half of a flattened ring. A positive sine puts the point below the centre on
    // screen, which counts as the front.
    auto ring = [&](bool front) {
        // The steps are small enough to leave no holes: on 50 pixel rows the outer edge has a
        // radius of about 30, so one step moves about an eighth of a pixel.
        for (double a = 0; a < 6.2832; a += 0.004) {
            for (double rr = r * 1.35; rr < r * 1.9; rr += 0.7) {
                double x = cx + rr * std::cos(a), y = cy + rr * 0.28 * std::sin(a);
                if ((std::sin(a) > 0) != front) continue;
                // From the inside out there is a grey band, a narrow dark one that reads as a gap,
                // and a brown one.
                int col = rr < r * 1.55 ? kGrey : (rr < r * 1.62 ? kDarkGrey : kBrown);
                c.pset(int(x), int(y), col);
            }
        }
    };
    // The back half goes down before the planet and the front half after it, so the ring passes
    // behind and then across the disc.
    ring(false);
    for (int py = int(cy - r); py <= int(cy + r); ++py)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            double dx = (x + 0.5 - cx) / r, dy = (py + 0.5 - cy) / r;
            // Points outside the unit circle are skipped before the square root below, which would
            // otherwise take a negative number.
            if (dx * dx + dy * dy > 1) continue;
            double nz = std::sqrt(1 - dx * dx - dy * dy);
            // Light comes mostly from the viewer and partly from the upper left. The cap of 0.999
            // keeps the index in range: 0.999 * 5 gives 4, the last colour.
            double light = std::clamp(0.05 + 0.4 * (-dx - 0.8 * dy) + 0.7 * nz, 0.0, 0.999);
            // Cloud belts: every other one a step darker than the light alone would give.
            static const Ramp dark = {kBlack, kRed, kBrown, kLightRed, kYellow};
            int step = int(light * double(dark.size()));
            // The step > 0 test keeps a belt on the darkest colour from moving to index -1.
            if (std::sin(dy * 8 + 1.2 * noise2(51, x * 0.15, py * 0.3)) > 0.55 && step > 0) --step;
            int col = dark[std::size_t(step)];
            c.pset(x, py, col);
        }
    ring(true);
    c.disc(10, 10, 3, kGrey);
    c.disc(9, 9, 1.5, kWhite);
}

void draw_hlantern(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    stars(c, rng, 0, ph - 1, 12);
    Paint fire = vertical({kWhite, kYellow, kLightRed, kRed}, 4, 17);
    int w = text_width("HOLLOW", 2);
    draw_text_shadow(c, (80 - w) / 2, 2, "HOLLOW", 2, fire, kRed);
    // The same final 0 goes to text_width and to the drawing call, so the centring is worked out
    // for the width actually drawn.
    int w2 = text_width("LANTERN", 2, 0);
    draw_text_shadow(c, (80 - w2) / 2, 18, "LANTERN", 2,
                     vertical({kWhite, kYellow, kBrown}, 18, 31), kRed, 0);
    // Two lanterns hang from the rule below the name, glowing.
    int rule = std::max(32, ph - 10);
    for (int x = 0; x < 80; ++x) c.pset(x, rule, kBrown);
    for (int lx : {10, 69}) {
        // The red glow goes first, then the frame and flame are painted over it.
        c.disc(lx + 0.5, rule + 6, 5, kRed);
        c.vline(lx, rule + 1, rule + 2, kDarkGrey);
        c.hline(lx - 2, lx + 2, rule + 3, kDarkGrey);
        c.fill_rect(lx - 1, rule + 4, lx + 1, rule + 7, kYellow);
        c.vline(lx, rule + 5, rule + 6, kWhite);
        c.hline(lx - 2, lx + 2, rule + 8, kDarkGrey);
    }
}

void draw_stillake(Canvas& c, Rng&) {
    int ph = c.pixel_rows();
    int shore = ph * 56 / 100;
    sky(c, 0, shore / 2, {kBlue, kLightBlue, kLightCyan}, 0.0, 1.0, 61, 0.0);
    // Three peaks; each column belongs to the one that stands highest there, lit from the left.
    struct Peak {
        double x, top, slope;
    };
    // x and top place a summit in pixels; slope is how many rows its side drops for each column
    // away from it.
    const Peak peaks[] = {
        {20, shore * 0.22, 0.75}, {50, shore * 0.04, 0.7}, {73, shore * 0.3, 0.8}};
    for (int x = 0; x < 80; ++x) {
        // Rows count downwards, so the smallest top is the highest peak. The start value lies
        // below any real one, which lets the first peak take the column.
        double best = 1e9;
        const Peak* own = &peaks[0];
        for (const Peak& p : peaks) {
            double top =
                p.top + std::abs(x + 0.5 - p.x) * p.slope + 3 * (noise1(62, x * 0.3, 2) - 0.5);
            if (top < best) best = top, own = &p;
        }
        bool lit = x + 0.5 < own->x;
        // Snow ends 38 percent of the way from the owning summit to the shore, with noise to
        // roughen the line. It depends on the summit and not on the column's own top, so low
        // flanks stay bare.
        double snowline = own->top + (shore - own->top) * 0.38 + 3 * noise1(63, x * 0.25, 2);
        for (int py = int(std::ceil(best)); py < shore; ++py) {
            bool snow = py < snowline;
            c.pset(x, py, snow ? (lit ? kWhite : kLightCyan) : (lit ? kBrown : kDarkGrey));
        }
    }
    // A fringe of dark pines along the far shore.
    static constexpr int kTreeline[4] = {1, 2, 4, 2};
    // Every second run of nine columns reads the four-step pattern one place further on, which
    // breaks up its regularity.
    for (int x = 0; x < 80; ++x)
        c.vline(x, shore - kTreeline[(x + (x / 9) % 2) % 4], shore, kGreen);
    // The lake mirrors what stands above it, darker, crossed by long ripples.
    for (int py = shore + 1; py < ph; ++py)
        for (int x = 0; x < 80; ++x) {
            // Row shore + 1 reads row shore - 1, and so on upwards. All scenery must be drawn by
            // now. The shore at 56 percent keeps the source row on the canvas: with 50 rows the
            // shore is 28 and the last row, 49, reads row 7.
            int src = c.pget(x, 2 * shore - py);
            int col = src == kWhite || src == kLightCyan  ? kGrey
                      : src == kBrown || src == kDarkGrey ? kDarkGrey
                      : src == kGreen                     ? kBlack
                                                          : kBlue;
            // The noise changes slowly along x and quickly along y, which stretches the ripples
            // sideways.
            if (noise2(64, x * 0.07, py * 1.3) > 0.84) col = kLightBlue;
            c.pset(x, py, col);
        }
}

void draw_mandel(Canvas& c, Rng&) {
    mandelbrot(
        c, 0, c.pixel_rows() - 1, -0.65, 0.0, 3.1,
        {kBlue, kBlue, kLightBlue, kCyan, kLightCyan, kWhite, kYellow, kBrown, kRed, kMagenta}, 60);
}

void draw_ninefold(Canvas& c, Rng&) {
    int ph = c.pixel_rows();
    Paint green = vertical({kWhite, kLightGreen, kLightGreen, kGreen, kGreen}, 0, 14);
    for (int i = 0; i < 9; ++i) {  // nine folds behind the name
        // The folds start at columns 4, 12 and so on up to 68, each leaning six pixels to the
        // right on its way up.
        int x0 = 4 + i * 8;
        c.line(x0, ph - 1, x0 + 6, 0, kDarkGrey);
    }
    int w = text_width("NINE", 2);
    draw_text_shadow(c, (80 - w) / 2, 4, "NINE", 2, vertical({kWhite, kLightGreen, kGreen}, 4, 17),
                     kBlack);
    // The second word starts at the same column as the first, as both use w.
    draw_text_shadow(c, (80 - w) / 2, 21, "FOLD", 2, vertical({kLightGreen, kGreen, kCyan}, 21, 34),
                     kBlack);
}

void draw_dunes(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    sky(c, 0, c.rows() / 2 + 1, {kBlack, kBlue, kMagenta}, 0.0, 0.9, 91, 0.0);
    stars(c, rng, 0, ph / 3, 15);
    c.disc(60, 12, 7, kWhite);
    c.disc(58, 11, 2, kGrey), c.disc(62, 14, 1.5, kGrey);
    // Pyramids far away, then the dunes in moonlight: lit face left, shade right.
    for (int p = 0; p < 2; ++p) {
        // The second pyramid starts three rows lower and is three rows shorter, so both end on the
        // same row, 13 below the first one's tip.
        int px0 = 14 + p * 14, top = ph / 2 - 8 + p * 3;
        for (int i = 0; i < 14 - p * 3; ++i)
            c.hline(px0 - i, px0, top + i, kBrown), c.hline(px0 + 1, px0 + i, top + i, kDarkGrey);
    }
    // With a limit of 1.5 the lit crest is one or two pixels deep, depending on where the ridge's
    // top falls within a pixel. The shade below follows the column alone, in broad stripes.
    ridge(c, 92, ph * 0.62, 6, 0.05, ph - 1, [](int x, int, double d) {
        return d < 1.5 ? kYellow : (std::sin(x * 0.1) > 0 ? kBrown : kDarkGrey);
    });
    ridge(c, 93, ph * 0.8, 5, 0.06, ph - 1,
          [](int, int, double d) { return d < 1.5 ? kYellow : kBrown; });
}

void draw_julia(Canvas& c, Rng&) {
    int ph = c.pixel_rows();
    static const Ramp r = {kBlack,     kBlue,  kBlue,         kLightBlue, kCyan,
                           kLightCyan, kWhite, kLightMagenta, kMagenta};
    // k is the same for the whole picture and z starts at the pixel, the reverse of mandelbrot,
    // where z starts at 0 and the pixel is the added term.
    const std::complex<double> k(-0.8, 0.156);
    double scale = 3.2 / 80;
    for (int py = 0; py < ph; ++py)
        for (int x = 0; x < 80; ++x) {
            std::complex<double> z((x - 39.5) * scale, (py - ph / 2.0) * scale);
            int n = 0;
            while (n < 80 && std::norm(z) < 4.0) z = z * z + k, ++n;
            // The colour changes every third step and then stays on the last one instead of
            // cycling: a count of 10 gives index 3, and 24 or more gives index 8.
            c.pset(x, py, n == 80 ? kBlack : r[std::size_t(std::min(n / 3, int(r.size()) - 1))]);
        }
}

void draw_fire(Canvas& c, Rng&) {
    int h = c.rows();
    // Tongues of flame: heat falls off with height, broken by noise that rises with the flames,
    // shaded cell by cell so the edges glow.
    static const Ramp r = {kBlack, kRed, kLightRed, kYellow};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 80; ++x) {
            // up is 0 in the bottom row and 1 in the top row, so the canvas needs at least two
            // cell rows.
            double up = double(h - 1 - y) / (h - 1);
            double tongue = 0.5 + 0.5 * std::sin(x * 0.21 + 2.2 * noise1(112, x * 0.06));
            double n = fbm(113, x * 0.09, y * 0.16 + up * 2.0, 4);
            // Before noise, heat is 1.1 at the bottom, past the bright end of the ramp. At the top
            // it lies between -0.6 and 0, so it is black. A high tongue value slows the fall and
            // makes that column burn taller. ramp_cell clamps both ends.
            double heat = 1.1 - up * (1.7 - 0.6 * tongue) + (n - 0.5) * 0.9;
            ramp_cell(c, x, y, heat, r, (hash01(114, x, y) - 0.5) * 0.4);
        }
}

void draw_tunnel(Canvas& c, Rng&) {
    int ph = c.pixel_rows();
    static const Ramp r = {kBlack, kBlue, kMagenta, kLightMagenta, kWhite};
    for (int py = 0; py < ph; ++py)
        for (int x = 0; x < 80; ++x) {
            double dx = x + 0.5 - 40, dy = py + 0.5 - ph / 2.0;
            double d = std::sqrt(dx * dx + dy * dy) + 0.01;
            // u grows as 1/d, so the rings crowd together towards the centre and suggest depth. v
            // splits the circle into 16 wedges; an even number lets the checks alternate across
            // the seam too.
            double u = 64.0 / d, v = std::atan2(dy, dx) / 3.14159265 * 8;
            bool check = (int(std::floor(u * 2)) + int(std::floor(v + 8))) % 2 == 0;
            // Brightness rises with distance from the centre, so the far end of the tunnel is
            // dark.
            double light = std::clamp(d / 40.0, 0.0, 1.0);
            // At d = 40 a bright check has t = 1 and is white, while a dim one has 0.55 and lands
            // on index 2, kMagenta.
            int col = ramp_color(light * (check ? 1.0 : 0.55), r);
            c.pset(x, py, col);
        }
}

void draw_cinder(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    // Embers rising from the bottom.
    for (int i = 0; i < 30; ++i) {
        int x = rng.range(0, 79), py = rng.range(ph / 2, ph - 1);
        c.pset(x, py, rng.chance(0.5) ? kRed : kLightRed);
    }
    // The coals fill the bottom four rows, two red over two brown, and cover any ember that landed
    // there.
    for (int x = 0; x < 80; ++x)
        for (int py = ph - 4; py < ph; ++py) c.pset(x, py, py < ph - 2 ? kRed : kBrown);
    // The ramp is built for rows 0 to 14; each word subtracts its own top row, so both run through
    // the same colours.
    Paint ember = vertical({kYellow, kLightRed, kRed, kRed}, 0, 14);
    int w = text_width("CINDER", 2);
    draw_text_shadow(
        c, (80 - w) / 2, 4, "CINDER", 2, [&](int x, int py) { return ember(x, py - 4); },
        kDarkGrey);
    int w2 = text_width("GUILD", 2);
    draw_text_shadow(
        c, (80 - w2) / 2, 22, "GUILD", 2, [&](int x, int py) { return ember(x, py - 22); },
        kDarkGrey);
    for (int i = 0; i < 12; ++i) {
        // The row is drawn in its own statement because the order in which call arguments are
        // evaluated is not fixed; two draws inside one call could swap values.
        int py = rng.range(0, ph / 2);
        c.pset(rng.range(0, 79), py, kYellow);
    }
}

void draw_pinemist(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    sky(c, 0, c.rows() / 2, {kDarkGrey, kGrey, kWhite}, 0.55, 1.0, 141, 0.3);
    // Ridges of pines from the far one, pale in the mist, to the near one, black; a bank of mist
    // lies in front of each but the last.
    struct Layer {
        // base is the pixel row the trees stand on, lo and hi bound their height, and step_lo and
        // step_hi bound the distance between trunks.
        int color, base, lo, hi, step_lo, step_hi;
    };
    const Layer layers[] = {{kGrey, ph * 44 / 100, 6, 9, 2, 4},
                            {kDarkGrey, ph * 64 / 100, 9, 13, 3, 6},
                            {kBlack, ph + 2, ph * 45 / 100, ph * 62 / 100, 9, 14}};
    for (int l = 0; l < 3; ++l) {
        const Layer& L = layers[l];
        // Trees start up to three columns left of the canvas and run on past its right side, so
        // the forest is cut by the edges and does not stop short of them.
        for (int x = rng.range(-3, 2); x < 84; x += rng.range(L.step_lo, L.step_hi)) {
            int hgt = rng.range(L.lo, L.hi), top = L.base - hgt;
            // The minimum of 3 gives short trees real tiers and keeps the modulo below from
            // dividing by zero.
            int tier = std::max(3, hgt / 4);
            for (int i = 0; i < hgt; ++i) {  // tiered boughs, each wider than the one above
                // The first term restarts with each tier and the second keeps growing. With tiers
                // of three, row 2 has half = 1, row 3 steps back to 0 and row 5 reaches 2.
                int half = int((i % tier) * 0.5 + i * 0.3);
                c.hline(x - half, x + half, top + i, L.color);
            }
            c.vline(x, L.base, L.base + 2, L.color);
        }
        c.fill_rect(0, L.base, 79, ph - 1, L.color);
        // The nearest layer gets no mist, so it stays solid black.
        if (l >= 2) continue;
        // base is in pixels and mist is laid in cells, hence the halving; the bank is four cell
        // rows deep and starts just above the foot of the trees.
        int y0 = L.base / 2 - 1, y1 = y0 + 3;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < 80; ++x) {
                double fog = 0.9 - 0.75 * double(y - y0) / (y1 - y0) +
                             0.3 * (noise2(142 + std::uint32_t(l), x * 0.12, y * 0.5) - 0.5);
                // Thin fog is skipped, leaving gaps in the bank. The rest becomes a number of
                // quarters of white, so 0.9 gives 3.
                if (fog > 0.25) c.mix(x, y, L.color, kWhite, std::clamp(int(fog * 4), 1, 4));
            }
    }
}

void draw_beacon(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    stars(c, rng, 0, ph / 2, 30);
    int sea = ph * 7 / 10;
    for (int py = sea; py < ph; ++py)
        for (int x = 0; x < 80; ++x)
            c.pset(x, py, noise2(151, x * 0.3, py * 0.7) > 0.7 ? kBlue : kBlack);
    // The beam sweeps to the right as a fan of shades.
    int tx = 20, ty = sea - 26;
    for (int y = 0; y < c.rows(); ++y)
        for (int x = tx + 2; x < 80; ++x) {
            // The slope is measured from the lamp through the middle of the cell, whose two pixel
            // rows meet at 2y + 1.
            double slope = (2.0 * y + 1 - ty) / double(x - tx);
            if (slope > -0.18 && slope < 0.12) {
                // The beam fades over 60 columns from tx = 20, which takes it just to the right
                // edge; at least one quarter of yellow remains there.
                double t = 1.0 - double(x - tx) / 60.0;
                if (t > 0) c.mix(x, y, kBlack, kYellow, std::clamp(int(t * 4), 1, 3));
            }
        }
    // The tower widens from a half-width of 2 to 5 in bands of four rows, starting with red, and
    // its 26 rows end just above the sea.
    for (int i = 0; i < 26; ++i) {
        int half = 2 + i / 8;
        c.hline(tx - half, tx + half, ty + i, (i / 4) % 2 ? kWhite : kRed);
    }
    c.fill_rect(tx - 3, ty - 4, tx + 3, ty - 1, kYellow);
    c.hline(tx - 4, tx + 4, ty - 5, kDarkGrey);
    ridge(
        c, 152, sea + 2, 4, 0.3, sea + 6, [](int, int, double) { return kDarkGrey; }, 2);
    for (int x = 0; x < 80; ++x)
        if (x > 24 && x < 70 && (x % 5) == 0) c.pset(x, sea + 8, kYellow);
}

void draw_aurora(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows(), h = c.rows();
    stars(c, rng, 0, ph * 2 / 3, 45);
    int land = h * 72 / 100;
    // Curtains of light: a bright, wavering lower hem, rays fading upwards, violet at the top.
    for (int x = 0; x < 80; ++x) {
        double hem = land * 0.55 + land * 0.2 * std::sin(x * 0.13 + 4 * noise1(161, x * 0.04));
        double ray = 0.25 + 0.85 * noise1(162, x * 0.3, 2);
        double len = land * (0.45 + 0.3 * noise1(163, x * 0.05));
        for (int y = 0; y < land; ++y) {
            double above = hem - y;
            // One cell below the hem is let through and gets half strength on the next line, which
            // softens the lower edge.
            if (above < -1 || above > len) continue;
            double t = above < 0 ? 0.5 : 1.0 - above / len;
            double glow = t * ray;
            if (glow < 0.15) continue;
            // The top quarter of a ray turns violet, whatever its brightness; the rest takes a
            // shade of green by its glow.
            if (above > len * 0.75)
                c.mix(x, y, kBlack, kMagenta, std::clamp(int(glow * 6), 1, 2));
            else
                ramp_cell(c, x, y, glow * 0.9, {kBlack, kGreen, kLightGreen});
        }
    }
    // A faint glow along the horizon for the firs to stand against, then the snowfield.
    for (int y = land - 3; y < land; ++y)
        for (int x = 0; x < 80; ++x)
            if (c.cell(x, y) == Cell{}) c.mix(x, y, kBlack, kBlue, y - land + 4);
    for (int y = land; y < h; ++y)
        for (int x = 0; x < 80; ++x) {
            // Drifts choose between white and grey, and the share of that colour rises from one
            // quarter at the horizon to all of it at the bottom.
            double drift = noise2(165, x * 0.08, y * 0.6);
            c.mix(x, y, kBlue, drift > 0.55 ? kWhite : kGrey,
                  std::clamp(1 + 3 * (y - land) / std::max(1, h - 1 - land), 1, 4));
        }
    for (int x = rng.range(0, 4); x < 80; x += rng.range(4, 11)) {
        int hgt = rng.range(5, 10);
        // land is in cell rows and pine takes pixels. The last row of boughs falls on land * 2,
        // the first row of snow. The trunk is passed as black too, in place of the default brown,
        // to keep the outline plain.
        pine(c, x, land * 2 - hgt + 1, hgt, kBlack, kBlack);
    }
}

void draw_parallax(Canvas& c, Rng& rng) {
    int ph = c.pixel_rows();
    stars(c, rng, 0, ph - 1, 14);
    // The name in block letters of its own, eight pixels wide with two-pixel stems, each letter
    // row one cell high; a solid extrusion runs down and to the right.
    static constexpr const char* kLetters[5][7] = {
        {"#######.", "##....##", "##....##", "#######.", "##......", "##......", "##......"},
        {".######.", "##....##", "##....##", "########", "##....##", "##....##", "##....##"},
        {"#######.", "##....##", "##....##", "#######.", "##..##..", "##...##.", "##....##"},
        {"##......", "##......", "##......", "##......", "##......", "##......", "########"},
        {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"},
    };
    static constexpr int kName[8] = {0, 1, 2, 1, 3, 3, 1, 4};  // P A R A L L A X
    // Positions outside the 8 by 7 grid count as unlit, and the bounds are tested before the array
    // is read. The face painter relies on this when it asks about the row above row 0.
    auto lit = [](int letter, int gx, int gy) {
        return gx >= 0 && gx < 8 && gy >= 0 && gy < 7 && kLetters[letter][gy][gx] == '#';
    };
    // Letters are ten pixels apart, so the last of the eight ends at column 77 and its two-pixel
    // extrusion just fits at 79.
    auto name = [&](int ox, int oy, const Paint& p) {
        for (int i = 0; i < 8; ++i)
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 8; ++gx)
                    if (lit(kName[i], gx, gy))
                        for (int dy = 0; dy < 2; ++dy) {
                            int x = ox + i * 10 + gx, py = oy + gy * 2 + dy;
                            c.pset(x, py, p(x, py));
                        }
    };
    // Letter rows are whole cells, so colour changes fall between cells: two bright colours
    // cannot share one.
    int x0 = 0, y0 = 4;
    for (int d = 2; d >= 1; --d) name(x0 + d, y0 + d, [](int, int) { return kMagenta; });
    name(x0, y0, [&](int x, int py) {
        // Undoes the mapping in name to find which letter and grid square a pixel came from: x =
        // 25 is letter 2, column 5.
        int i = (x - x0) / 10, gx = (x - x0) % 10, gy = (py - y0) / 2;
        // An unlit square above means this one is a top edge, which includes the undersides of
        // openings inside a letter.
        if (!lit(kName[i], gx, gy - 1)) return kWhite;  // light catching the top edges
        return gy < 5 ? kLightMagenta : kLightRed;
    });
    int w2 = text_width("UNION", 2);
    draw_text_shadow(c, (80 - w2) / 2, 27, "UNION", 2, vertical({kLightCyan, kCyan, kBlue}, 27, 40),
                     kDarkGrey);
    c.hline(0, 79, 25, kMagenta);
}

void draw_checkers(Canvas& c, Rng&) {
    int ph = c.pixel_rows();
    // Here horizon is in pixel rows, so sky gets half of it.
    int horizon = ph * 45 / 100;
    sky(c, 0, horizon / 2, {kBlack, kBlue, kLightBlue, kLightCyan}, 0.0, 1.0, 181);
    for (int py = horizon; py < ph; ++py) {
        // z is the distance to the floor at this row: 30 at the horizon, 15 one row down, and
        // slowly less after that. Multiplying the column offset by it makes squares shrink into
        // the distance.
        double z = 30.0 / (py - horizon + 1);
        for (int x = 0; x < 80; ++x) {
            double u = (x - 39.5) * z / 8.0, v = z * 3;
            // Columns left of the centre give negative sums, whose remainder can be -1, so the
            // test is for non-zero and not for 1.
            bool dark = (int(std::floor(u)) + int(std::floor(v))) % 2 != 0;
            // Only the first three floor rows have z above 8 (30, 15 and 10); they use duller
            // colours, as if hazy.
            int col = dark ? (z > 8 ? kDarkGrey : kRed) : (z > 8 ? kGrey : kWhite);
            c.pset(x, py, col);
        }
    }
    double cx = 40, cy = horizon - 2.0, r = 13;
    // A flat ellipse, 14 pixels to each side and centred eight rows below the ball, leaves a gap
    // that makes the ball seem to float.
    for (int py = int(cy + r) + 6; py < int(cy + r) + 10; ++py)
        for (int x = 26; x < 55; ++x) {
            double dx = (x - 40) / 14.0, dy = (py - cy - r - 8) / 2.0;
            if (dx * dx + dy * dy < 1) c.pset(x, py, kBlack);
        }
    for (int py = int(cy - r); py <= int(cy + r); ++py)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            double dx = (x + 0.5 - cx) / r, dy = (py + 0.5 - cy) / r;
            if (dx * dx + dy * dy > 1) continue;
            double nz = std::sqrt(1 - dx * dx - dy * dy);
            // The light falls from the upper left. Parts turned away come out negative and are
            // clamped to 0, which is black.
            double light = std::clamp(-0.5 * dx - 0.6 * dy + 0.6 * nz, 0.0, 1.0);
            c.pset(x, py, ramp_color(light, {kBlack, kBlue, kLightBlue, kLightCyan, kWhite}));
        }
}

}  // namespace picgen
