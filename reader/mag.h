// The reader's main module: its shared state, start-up, the main loop and the sections.
#pragma once
#include <cstdint>

#include "reader/contents.h"
#include "reader/menu.h"

namespace vorn {

extern std::int16_t interface;  // 1..4 once chosen; 0 before
extern Menu Main;
extern char pal[256][3];
extern std::uint8_t* const sc;  // the first cell of text video memory

int vorn_main(int argc, char** argv);
void selectinterface();
void keyhook();
int waitkey();  // one console read, unchanged: 0 for an extended key

// Draws the main screen of the current interface.
void drawmainscreen();

void runinfo();
void runarticles();
void runreviews();
void runinterview();
void runcaptures();
void runlit();
void runstories();

void ReadArticle(std::int32_t start, std::int32_t end, std::int16_t lline, const char* title,
                 const char* author, const char* file);

}  // namespace vorn
