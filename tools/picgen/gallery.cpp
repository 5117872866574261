#include "tools/picgen/gallery.h"

#include "tools/picgen/art.h"

namespace picgen {

const std::vector<Recipe>& pictures() {
    // Rows are tried from the first figure down to the second until the picture fits its slot.
    static const std::vector<Recipe> all = {
        {"VORNLOGO", 1, 0, 24, 20, 101, draw_vornlogo},
        {"DUSKHILL", 1, 1, 24, 18, 102, draw_duskhill},
        {"NITECITY", 1, 2, 24, 16, 103, draw_nitecity},
        {"OPENSEA", 1, 3, 24, 16, 104, draw_opensea},
        {"RINGWORL", 1, 4, 34, 18, 105, draw_ringworld},
        {"HLANTERN", 1, 5, 24, 18, 106, draw_hlantern},
        {"STILLAKE", 1, 6, 24, 18, 107, draw_stillake},
        {"MANDEL", 1, 7, 50, 30, 108, draw_mandel},
        {"NINEFOLD", 1, 8, 22, 16, 109, draw_ninefold},
        {"DUNES", 1, 9, 24, 16, 110, draw_dunes},
        {"JULIA", 1, 10, 50, 28, 111, draw_julia},
        {"FIRE", 1, 11, 50, 24, 112, draw_fire},
        {"TUNNEL", 1, 12, 40, 22, 113, draw_tunnel},
        {"CINDER", 1, 13, 24, 18, 114, draw_cinder},
        {"PINEMIST", 1, 14, 24, 18, 115, draw_pinemist},
        {"BEACON", 1, 15, 24, 18, 116, draw_beacon},
        {"AURORA", 1, 16, 30, 18, 117, draw_aurora},
        {"PARALLAX", 1, 17, 24, 21, 118, draw_parallax},
        {"CHECKERS", 1, 18, 24, 18, 119, draw_checkers},
        {"SKYLINE", 2, 0, 340, 150, 201, draw_skyline},
        {"DESCENT", 2, 1, 360, 150, 202, draw_descent},
        {"SPIRE", 2, 2, 320, 150, 203, draw_spire},
        {"DEEPSPCE", 2, 3, 420, 200, 204, draw_deepspace},
        {"FALLS", 2, 4, 140, 50, 205, draw_falls},
        {"OLDOAK", 2, 5, 280, 120, 206, draw_oldoak},
        {"SUMMIT", 2, 6, 270, 120, 207, draw_summit},
        {"CAVERN", 2, 7, 340, 150, 208, draw_cavern},
        {"LAUNCH", 2, 8, 210, 90, 209, draw_launch},
        {"MEMBERS", 2, 9, 300, 120, 210, draw_members},
        {"ZOOM", 2, 10, 350, 100, 211, draw_zoom},
    };
    return all;
}

}  // namespace picgen
