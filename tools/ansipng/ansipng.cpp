/*
 * Turns the bytes of an ANSI file into one PNG, or into one PNG for each 25 rows with --pages. run
 * reads the options and the input, play puts the bytes through the ANSI driver onto a grid of
 * cells, and the pixel renderer draws those cells. Zero rows stands for the tall screen: it is
 * sized from the bytes beforehand and cut to its visible rows afterwards. The limits on height are
 * tested before drawing starts, so input refused for its height leaves no picture behind.
 */
#include "ansipng.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/ansi_driver.h"
#include "platform/machine.h"
#include "platform/pixel/png.h"
#include "platform/present/frame.h"

namespace ansipng {
namespace {

// A tall screen has room for every line feed and every wrap of the file, up to this.
constexpr long kMaxTallRows = 8000;

// Counts one row for each line feed and one for every 80 bytes, as if all bytes were printed, plus
// two to spare: 800 bytes with 30 line feeds give 30 + 10 + 2 = 42 rows. Escape sequences count as
// text here, so the estimate is generous and play cuts the surplus off.
long tall_rows(std::string_view bytes) {
    // At least a screen: art placed with cursor positions (a program's screen) has few line feeds.
    return std::max<long>(kPageRows, std::count(bytes.begin(), bytes.end(), '\n') +
                                         static_cast<long>(bytes.size() / kCols) + 2);
}
// One PNG of a tall screen stops here (16,000 pixels); --pages has no limit.
constexpr int kMaxImageRows = 1000;

// A blank counts when it has a background colour, because that shows as a solid block. Its
// foreground colour and the top attribute bit do not count.
bool visible(const std::uint8_t* cell) {
    std::uint8_t ch = cell[0];
    return (ch != 0 && ch != ' ' && ch != 0xFF) || (cell[1] & 0x70) != 0;
}

int usage(std::ostream& err, const std::string& why) {
    err << "ansipng: " << why << "\n"
        << "usage: ansipng [--rows 25|50|all] [--pages] [--blink-off] [--raw] INPUT OUTPUT.png\n";
    return 2;
}

// "art.png" and page 1 give "art-1.png"; an output name without .png is kept whole and gets the
// same ending.
std::string page_path(const std::string& output, int page) {
    std::string stem = output;
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
    return stem + "-" + std::to_string(page) + ".png";
}

}  // namespace

Screen play(std::string_view bytes, int rows) {
    const bool tall = rows == 0;
    // At the cap the top of a longer file would scroll away, so run refuses such input before
    // calling play.
    if (tall) rows = static_cast<int>(std::min(tall_rows(bytes), kMaxTallRows));
    Screen screen;
    screen.rows = rows;
    screen.cells.resize(static_cast<std::size_t>(kCols) * rows * 2);
    for (std::size_t i = 0; i < screen.cells.size(); i += 2) {
        screen.cells[i] = ' ';
        screen.cells[i + 1] = 0x07;
    }
    dos::TextScreen text{screen.cells.data(), kCols, rows, 0, 0};
    dos::AnsiDriver driver;
    driver.write(text, bytes);
    if (tall) {
        // Starts at one so that input with nothing visible still leaves a row to draw.
        int used = 1;
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* row = screen.cells.data() + static_cast<std::size_t>(r) * kCols * 2;
            for (int c = 0; c < kCols; ++c) {
                if (visible(row + c * 2)) {
                    used = r + 1;
                    break;
                }
            }
        }
        screen.rows = used;
        screen.cells.resize(static_cast<std::size_t>(kCols) * used * 2);
    }
    return screen;
}

int run(const std::vector<std::string>& args, std::ostream& err) {
    int rows = 0;
    bool pages = false, raw = false;
    dos::pixel::Phase phase{.blink_on = true, .cursor_on = false};
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--rows") {
            if (++i == args.size()) return usage(err, "--rows needs 25, 50 or all");
            if (args[i] == "25") {
                rows = 25;
            } else if (args[i] == "50") {
                rows = 50;
            } else if (args[i] == "all") {
                rows = 0;
            } else {
                return usage(err, "--rows takes 25, 50 or all, not '" + args[i] + "'");
            }
        } else if (a == "--pages") {
            pages = true;
        } else if (a == "--blink-off") {
            phase.blink_on = false;
        } else if (a == "--raw") {
            raw = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return usage(err, "unknown option '" + a + "'");
        } else {
            // A lone "-" arrives here too, as the option test above wants more than one character.
            files.push_back(a);
        }
    }
    if (files.size() != 2) return usage(err, "give one input file and one output file");
    // Zero is also the default, so --pages together with --rows all passes.
    if (pages && rows != 0) return usage(err, "--pages cuts the tall screen; leave out --rows");

    std::string bytes;
    if (files[0] == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream in(files[0], std::ios::binary);
        if (!in) {
            err << "ansipng: cannot read " << files[0] << "\n";
            return 1;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Without a Ctrl-Z find gives npos, the largest size there is, and min keeps all the bytes.
    if (!raw) bytes.resize(std::min(bytes.size(), bytes.find('\x1A')));

    if (rows == 0 && tall_rows(bytes) > kMaxTallRows) {
        err << "ansipng: " << files[0] << " has more lines than the " << kMaxTallRows
            << " a tall screen holds; play it with --rows 25\n";
        return 1;
    }
    Screen screen = play(bytes, rows);
    if (!pages && rows == 0 && screen.rows > kMaxImageRows) {
        err << "ansipng: " << files[0] << " is " << screen.rows << " rows tall, more than "
            << kMaxImageRows << " in one picture; use --pages\n";
        return 1;
    }

    dos::present::Frame frame;
    const dos::Machine defaults;  // the palette a text mode starts with
    frame.palette = dos::present::palette_of(defaults);
    frame.cols = kCols;
    frame.cursor_visible = false;
    // 50 rows of 8 pixels and 25 rows of 16 both make a picture 400 pixels high.
    const int cell_h = rows == 50 ? 8 : 16;
    std::vector<std::uint8_t> page_cells;
    dos::pixel::Image image;
    // Rounds up, so that a part page is written too: 30 rows give (30 + 24) / 25 = 2 pages.
    const int page_count = pages ? (screen.rows + kPageRows - 1) / kPageRows : 1;
    for (int p = 0; p < page_count; ++p) {
        if (pages) {
            page_cells.assign(static_cast<std::size_t>(kCols) * kPageRows * 2, 0);
            for (std::size_t i = 0; i < page_cells.size(); i += 2) {
                page_cells[i] = ' ';
                page_cells[i + 1] = 0x07;
            }
            const std::size_t from = static_cast<std::size_t>(p) * kCols * kPageRows * 2;
            // The last page may be short. Of 30 rows, page 2 starts at byte 4000 and copies the
            // remaining 800; the rows below keep the blanks set above.
            const std::size_t n = std::min(page_cells.size(), screen.cells.size() - from);
            std::copy_n(screen.cells.begin() + static_cast<std::ptrdiff_t>(from), n, page_cells.begin());
            frame.cells = page_cells.data();
            frame.rows = kPageRows;
        } else {
            frame.cells = screen.cells.data();
            frame.rows = screen.rows;
        }
        dos::pixel::render_into(frame, phase, image, cell_h);
        std::string path = pages ? page_path(files[1], p + 1) : files[1], error;
        // The first page that fails ends the run; pages written before it stay on disk.
        if (!dos::pixel::write_png(image, path, &error)) {
            err << "ansipng: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace ansipng
