// The table of contents of issue four: for every section entry its label and either the
// place of its text in the article block or the gallery it shows.
#include "reader/contents.h"

namespace vorn {

namespace {

// Vorn Stuff
constexpr Entry kVornStuff[] = {
    {"   Welcome to Vorn #4         ", 0, 1213, 13, "Welcome", "Marrow", 0},
    {"   Editorial                  ", 1213, 6368, 83, "The Long Way Around", "Marrow", 0},
    {"   The Small Print            ", 6368, 7268, 6, "The Small Print", "Marrow", 0},
    {"   Staff and How to Join      ", 7268, 11995, 98, "Staff & How to Join", "Sable Lux", 0},
    {"   Distribution Sites         ", 11995, 14964, 43, "Distribution Sites", "Lowtide", 0},
    {"   Scene News                 ", 14964, 16695, 21, "Scene News", "Sable Lux", 0},
    {"   Greetings                  ", 16695, 18996, 29, "Greetings", "Marrow", 0},
    {"   Credits and Next Issue     ", 18996, 22659, 49, "Credits & Next Issue", "Marrow", 0},
    {"   ANSi/VGA Gallery           ", 0, 0, 0, "", "", 1},
};

// Articles
constexpr Entry kArticles[] = {
    {"   Sixteen Is Plenty          ", 22659, 26966, 50, "Sixteen Is Plenty", "Pellucid", 0},
    {"   Half a Block Ahead         ", 26966, 29127, 29, "Half a Block Ahead", "Ferrule", 0},
    {"   Four Channels and a Loop   ", 29127, 31975, 24, "Four Channels & a Loop", "Oxbow", 0},
    {"   The Bill Came              ", 31075, 33014, 15, "The Bill Came", "Halfduplex", 0},
    {"   First Is Not Right         ", 33014, 35460, 32, "First Is Not Right", "Lowtide", 0},
    {"   Rip the Lesson, Not the Art", 35460, 38713, 44, "Rip the Lesson", "Vellum", 0},
    {"   A Letter to the New Kid    ", 38713, 41593, 40, "Letter to the New Kid", "Marigold", 0},
    {"   A Pixel Is a Decision Too  ", 41593, 45294, 52, "A Pixel Is a Decision", "Gouache", 0},
    {"   Notes From Node One        ", 45294, 51607, 101, "Notes From Node One", "Brine", 0},
    {"   The Ceasefire Tapes        ", 51607, 57439, 136, "The Ceasefire Tapes", "Sable Lux", 0},
    {"   A Pack Is an Exhibition    ", 57439, 62930, 65, "The Pack as Exhibition", "Kestrel", 0},
    {"   Read It First              ", 62930, 65391, 28, "Read It First", "Quillon", 0},
    {"   The Year in Cells          ", 65391, 75024, 134, "The Year in Cells", "Marrow", 0},
    {"   A Dictionary for the Elite ", 75024, 78395, 42, "The Elite Dictionary", "Greywether", 0},
};

// Reviews
constexpr Entry kReviews[] = {
    {"  Read This First             ", 78395, 79027, 3, "Reviews: Read First", "Kestrel", 0},
    {"  Art Packs: November         ", 79027, 87075, 105, "Pack Attack", "Kestrel", 0},
    {"  Music Disks of the Winter   ", 87075, 97275, 134, "Ear Trumpet", "Tinwhistle", 0},
    {"  Demos: Frostbyte and More   ", 97275, 104909, 99, "Frame by Frame", "Bytewright", 0},
    {"  ANSI Editor: Scrimshaw 1.4  ", 104909, 109665, 57, "Scrimshaw 1.4", "Pennywort", 0},
    {"  VGA Paint: Umber 256        ", 109665, 114702, 73, "Umber 256", "Stilt", 0},
    {"  Lemon of the Month          ", 114702, 115451, 5, "Lemon of the Month", "Marrow", 0},
    {"  Gallery: Reviewed Packs     ", 0, 0, 0, "", "", 2},
    {"  The Scoreboard              ", 115451, 116504, 1, "The Scoreboard", "Marrow", 0},
    {"  Tracker Shootout            ", 116504, 123908, 139, "Tracker Shootout", "Gannet", 0},
    {"  BBS Software: Kindling 3.0  ", 123908, 125636, 16, "Kindling 3.0", "Sorrel", 0},
    {"  Board: The Night Ferry      ", 125636, 127895, 28, "The Night Ferry", "Lowtide", 0},
    {"  Board: Copper Lung          ", 127895, 130564, 32, "Copper Lung", "Skerry", 0},
    {"  Terminal: Semaphore 2.2     ", 130564, 133377, 31, "Semaphore 2.2", "Sable Lux", 0},
    {"  Roundtable: TAC #9          ", 133377, 140409, 108, "Roundtable: Low Water", "Marrow", 0},
};

// Interviews
constexpr Entry kInterviews[] = {
    {"   About the Interviews       ", 140408, 140949, 3, "Interviews", "Sable Lux", 0},
    {"   Glimmerjack/Hollow Lantern ", 140949, 145646, 108, "Glimmerjack", "Kestrel", 0},
    {"   Ocarina of Reedpipe        ", 145646, 152002, 117, "Ocarina", "Tinwhistle", 0},
    {"   Cogwell of Quiet Engine    ", 152002, 158829, 115, "Cogwell", "Bytewright", 0},
    {"   Lampblack of Nightjar      ", 158829, 163657, 115, "Lampblack", "Marrow", 0},
};

// Captures
constexpr Entry kCaptures[] = {
    {"   Captures: read me first    ", 163657, 164496, 0, "Captures", "Marrow", 0},
    {"   Sysop chat: the ratio      ", 164496, 166214, 25, "Ratio Talk", "Brine", 0},
    {"   Thread: who drew the moth  ", 166214, 171393, 183, "Who Drew the Moth?", "Copperhead", 0},
    {"   One call to the WHQ        ", 171393, 174790, 44, "Guest Login", "Tallow", 0},
    {"   Chat line: ten minutes     ", 174790, 184139, 302, "The Ten Minute Meeting", "Purser", 0},
    {"   A courier's run sheet      ", 184139, 185873, 21, "Run Sheet, VORN 4", "Lowtide", 0},
    {"   Echo: the haunted modem    ", 185873, 191804, 148, "FS: Haunted Modem", "Tallow", 0},
    {"   Two sysops at 3:40 a.m.    ", 191804, 198644, 82, "Saltmarsh Stays", "Purser", 0},
};

// Lit.
constexpr Entry kLit[] = {
    {"   Lit.: read me first        ", 198644, 199268, 0, "Lit.", "Quince", 0},
    {"   Three A.M. Line            ", 199268, 199988, 11, "Three A.M. Line", "Mothlight", 0},
    {"   Sixteen                    ", 199988, 200832, 16, "Sixteen", "Inkcap", 0},
    {"   Phosphor                   ", 200832, 202219, 22, "Phosphor", "Halcyon", 0},
    {"   The Night Before           ", 202219, 203084, 4, "The Night Before", "Larkspur", 0},
    {"   Carrier                    ", 203084, 203926, 4, "Carrier", "Dovetail", 0},
    {"   Ninety-One Percent         ", 203926, 204828, 4, "Ninety-One Percent", "Furrow", 0},
    {"   Letter to a Handle         ", 204828, 206043, 17, "Letter to a Handle", "Velveteen", 0},
    {"   Release Night              ", 206043, 207178, 21, "Release Night", "Ashgrove", 0},
    {"   Busy Signal                ", 207178, 207922, 11, "Busy Signal", "Nib", 0},
    {"   The Cursor                 ", 207922, 208907, 16, "The Cursor", "Orrery", 0},
    {"   Courier                    ", 208907, 209886, 22, "Courier", "Saltine", 0},
    {"   moth                       ", 209886, 210576, 12, "moth", "Lampwick", 0},
    {"   Sysop's Lullaby            ", 210576, 211325, 16, "Sysop's Lullaby", "Brine", 0},
    {"   Logoff                     ", 211325, 211956, 13, "Logoff", "Quince", 0},
};

// Stories
constexpr Entry kStories[] = {
    {"   Stories: read me first     ", 211956, 212831, 0, "Stories", "Quince", 0},
    {"   The Trial Piece            ", 212831, 215422, 34, "The Trial Piece", "Sorrel", 0},
    {"   Colour Six                 ", 215422, 216907, 27, "Colour Six", "Inkcap", 0},
    {"   The Last Mile              ", 216907, 223931, 68, "The Last Mile", "Larkspur", 0},
    {"   Caller Number One          ", 223931, 225611, 22, "Caller Number One", "Dovetail", 0},
};

}  // namespace

// The explicit size keeps the table at seven: an eighth row fails to compile, while a missing one
// would leave null pointers and a count of 0 at the end. Row order is the main menu's order, so a
// section moved here has to move in the menu and its dispatch table too. Each count is the array's
// size in bytes over that of one element, so it follows when entries come or go: kVornStuff gives
// 9, its gallery entry included, and kStories gives 5. The rows only point at the arrays above,
// which last for the whole run. External linkage comes from the extern declaration in the header.
const Section contents[kSectionCount] = {
    {"Vorn Stuff", "1-vorn-stuff", kVornStuff, sizeof kVornStuff / sizeof kVornStuff[0]},
    {"Articles", "2-articles", kArticles, sizeof kArticles / sizeof kArticles[0]},
    {"Reviews", "3-reviews", kReviews, sizeof kReviews / sizeof kReviews[0]},
    {"Interviews", "4-interviews", kInterviews, sizeof kInterviews / sizeof kInterviews[0]},
    {"Captures", "5-captures", kCaptures, sizeof kCaptures / sizeof kCaptures[0]},
    {"Lit.", "6-lit", kLit, sizeof kLit / sizeof kLit[0]},
    {"Stories", "7-stories", kStories, sizeof kStories / sizeof kStories[0]},
};

}  // namespace vorn
