// The reader's menu: fixed-position text items, one highlighted, run up/down or left/right by
// keys and by the mouse.
#pragma once
#include <cstdint>

namespace vorn {

class Menu {
  public:
    static constexpr int kSlots = 50;  // slot 0 unused: at most 49 items of 49 characters

    Menu(int fg1, int bg1, int fg2, int bg2);  // first pair: items; second: the highlight
    void Setcolors(int fg1, int bg1, int fg2, int bg2);
    void Reset();
    // Items beyond the 49th are dropped and texts cut to 49 characters.
    void AddString(int ax, int ay, const char* text);
    void DispItems();
    // Item number (Enter or a left click), -1 (Esc or the right button), or 259..263 (F1..F5).
    std::int16_t Execute();
    std::int16_t ExecuteLR();

    char names[kSlots][kSlots];
    std::int16_t x[kSlots];
    std::int16_t y[kSlots];
    std::int16_t onbg;
    std::int16_t onfg;
    std::int16_t offbg;
    std::int16_t offfg;
    std::int16_t bar;

  private:
    std::int16_t CheckMouse();  // -2: nothing happened

  public:
    std::int16_t items;

  private:
    std::int16_t Run(bool vertical);
};

}  // namespace vorn
