// Terminal mouse reports to the emulated mouse driver. A button event puts the pointer on the
// cell where it happened; motion moves it by the terminal's motion, 8 pixels a cell, so that a
// position the program set (service 4) and scrolling by movement behave as with a real mouse.
#pragma once
#include "key_decoder.h"
#include "platform/machine.h"

namespace dos::terminal {

class MouseMapper {
  public:
    // `origin_col`, `origin_row`: where the screen's top-left cell sits in the terminal, 0-based.
    void apply(Machine& m, const MouseEvent& e, int origin_col, int origin_row);

    // The terminal's pointer is unknown again (another program had the terminal).
    void forget() { have_report_ = false; }

  private:
    bool have_report_ = false;
    int report_col_ = 0, report_row_ = 0;  // the last report's terminal cell
};

}  // namespace dos::terminal
