/*
 * Holds the constant records that locate each gallery picture inside the block at the end of the
 * viewer's executable. Playback seeks to a record's start, counted in bytes within its gallery's
 * sub-block, and prints up to len lines from there. DUSKHILL, for example, begins at byte 3114,
 * after the slot of VORNLOGO. Names must differ across both tables, because the screenshot tool
 * makes a file name from each and its Album throws on a repeat.
 */
#include "viewer/pictures.h"

namespace vornview {

// start and len belong to the picture block that tools/picgen builds; the generator fits each
// picture to exactly these slots, so the two change together.
const FILES pic[kGallery1Count] = {
    {"VORNLOGO", "Vorn issue four logo", "Kestrel", "VORN", 0, 54},
    {"DUSKHILL", "Sunset over the hills", "Mothwing", "Ninefold", 3114, 45},
    {"NITECITY", "City at midnight", "Lichen", "Nightjar", 5559, 43},
    {"OPENSEA", "Open sea at noon", "Lowtide", "TAC", 7914, 56},
    {"RINGWORL", "Ringed planet", "Orrery", "Parallax", 11722, 57},
    {"HLANTERN", "Hollow Lantern logo", "Tallow", "H.Lantern", 15602, 52},
    {"STILLAKE", "Mountain lake", "Juniper", "Ninefold", 18629, 51},
    {"MANDEL", "The Mandelbrot set", "Ferrous", "Parallax", 21449, 177},
    {"NINEFOLD", "Ninefold logo", "Quill", "Ninefold", 31543, 35},
    {"DUNES", "Desert moon", "Sootfall", "Cinder", 33459, 44},
    {"JULIA", "A Julia set", "Ferrous", "Parallax", 35818, 155},
    {"FIRE", "Fire", "Sootfall", "Cinder", 44212, 119},
    {"TUNNEL", "The tunnel", "Glimmer", "Nightjar", 50372, 88},
    {"CINDER", "Cinder Guild logo", "Tallow", "Cinder", 55864, 48},
    {"PINEMIST", "Pines in the mist", "Juniper", "Ninefold", 58436, 57},
    {"BEACON", "Lighthouse at night", "Lowtide", "TAC", 61711, 42},
    {"AURORA", "Northern lights", "Nimbus", "Nightjar", 63704, 48},
    {"PARALLAX", "Parallax Union logo", "Glimmer", "Parallax", 66901, 51},
    {"CHECKERS", "Sphere over checkers", "Orrery", "Parallax", 70419, 51},
};

// Starts count from zero again here, since playback measures this gallery back from the end of the
// file by kGallery2Bytes, not by the whole block's size. A row beyond the declared count does not
// compile, but a missing one leaves a zeroed record with an empty name and no lines.
const FILES pic1[kGallery2Count] = {
    {"SKYLINE", "Skyline into the city", "Lichen", "Nightjar", 0, 545},
    {"DESCENT", "Descent into the sea", "Lowtide", "TAC", 32864, 567},
    {"SPIRE", "The spire", "Vesper", "H.Lantern", 64982, 487},
    {"DEEPSPCE", "Deep space voyage", "Orrery", "Parallax", 93828, 640},
    {"FALLS", "The waterfall", "Juniper", "Ninefold", 132232, 205},
    {"OLDOAK", "Old oak, roots and all", "Mothwing", "Ninefold", 144364, 418},
    {"SUMMIT", "From summit to valley", "Nimbus", "Cinder", 168228, 407},
    {"CAVERN", "Crystal caverns", "Glimmer", "Nightjar", 192232, 514},
    {"LAUNCH", "Rocket launch", "Ferrous", "Parallax", 220591, 315},
    {"MEMBERS", "Groups of the scene", "Kestrel", "VORN", 239893, 427},
    {"ZOOM", "Into the Mandelbrot", "Ferrous", "Parallax", 261375, 535},
};

}  // namespace vornview
