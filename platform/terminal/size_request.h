// A terminal smaller than the screen: asked once for each size the screen needs (xterm's window
// size request; tmux ignores it, xterm allows it only when configured), and given its old size
// back at the end only when it took the request and the user has not resized it since.
#pragma once
#include <string>

namespace dos::terminal {

class SizeRequest {
  public:
    // The terminal is `cols` x `rows`, the screen needs `need_cols` x `need_rows`. Gives the
    // bytes to write now: a request, or nothing.
    std::string update(int cols, int rows, int need_cols, int need_rows);

    // The size to ask for when the program ends; 0 when there is none to give back.
    int give_back_cols() const { return give_back_ ? old_cols_ : 0; }
    int give_back_rows() const { return give_back_ ? old_rows_ : 0; }

  private:
    bool asked_ = false;
    int old_cols_ = 0, old_rows_ = 0;            // before the first request
    int need_cols_ = 0, need_rows_ = 0;          // what the last request was for
    int asked_cols_ = 0, asked_rows_ = 0;        // what it asked for
    bool give_back_ = false;
};

// The terminal's title while it is smaller than the screen; empty when the screen fits.
std::string size_title(int cols, int rows, int need_cols, int need_rows);

}  // namespace dos::terminal
