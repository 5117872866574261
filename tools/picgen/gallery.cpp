/*
 * Holds the fixed table of pictures the generator can draw, pairing each name with its height
 * range, random seed and drawing function.
 */
#include "tools/picgen/gallery.h"

#include "tools/picgen/art.h"

namespace picgen {

// The table is built on the first call and then shared by reference, so its entries stay valid for
// the whole run. For FIRE, with 50 and 24 rows, render goes down in steps of (50 - 24) / 12 = 2
// and not below 24. Each attempt starts a fresh Rng from the seed, so a retry at another height
// draws on the same random sequence.
const std::vector<Recipe>& pictures() {
    // Rows are tried from the first figure down to the second until the picture fits its slot.
    static const std::vector<Recipe> all = {
        {"VORNLOGO", 24, 20, 101, draw_vornlogo},
        {"DUSKHILL", 24, 18, 102, draw_duskhill},
        {"NITECITY", 24, 16, 103, draw_nitecity},
        {"OPENSEA", 24, 16, 104, draw_opensea},
        {"RINGWORL", 34, 18, 105, draw_ringworld},
        {"HLANTERN", 24, 18, 106, draw_hlantern},
        {"STILLAKE", 24, 18, 107, draw_stillake},
        {"MANDEL", 50, 30, 108, draw_mandel},
        {"NINEFOLD", 22, 16, 109, draw_ninefold},
        {"DUNES", 24, 16, 110, draw_dunes},
        {"JULIA", 50, 28, 111, draw_julia},
        {"FIRE", 50, 24, 112, draw_fire},
        {"TUNNEL", 40, 22, 113, draw_tunnel},
        {"CINDER", 24, 18, 114, draw_cinder},
        {"PINEMIST", 24, 18, 115, draw_pinemist},
        {"BEACON", 24, 18, 116, draw_beacon},
        {"AURORA", 30, 18, 117, draw_aurora},
        {"PARALLAX", 24, 21, 118, draw_parallax},
        {"CHECKERS", 24, 18, 119, draw_checkers},
        {"SKYLINE", 340, 150, 201, draw_skyline},
        {"DESCENT", 360, 150, 202, draw_descent},
        {"SPIRE", 320, 150, 203, draw_spire},
        {"DEEPSPCE", 420, 200, 204, draw_deepspace},
        {"FALLS", 140, 50, 205, draw_falls},
        {"OLDOAK", 280, 120, 206, draw_oldoak},
        {"SUMMIT", 270, 120, 207, draw_summit},
        {"CAVERN", 340, 150, 208, draw_cavern},
        {"LAUNCH", 210, 90, 209, draw_launch},
        {"MEMBERS", 300, 120, 210, draw_members},
        {"ZOOM", 350, 100, 211, draw_zoom},
    };
    return all;
}

}  // namespace picgen
