/*
 * Finds the shortest code sequence for a screen of cells, and plays such codes back. `crunch` runs
 * an `Encoder` once: it marks the row tails that must stay unwritten, settles the cheapest cost of
 * each state position by position, then walks the links back from the cheapest end state and emits
 * the codes in forward order. The cost tables are shared by these phases, so their order matters.
 * `decode` uses none of them, but its handling of the line start is what the encoder's lag models.
 */
#include "tools/scrc/crunch.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace scrc {
namespace {

// The encoder is a shortest path over (position, lag, attribute). Position is the next cell in
// memory order. Lag is how many rows the decoder's line start trails the position: a run that
// crosses a row end leaves it behind, and a new-line code only skips forward when the lag is 0
// (at lag 1 and column 1 it just catches up). Lag 2 and more can never catch up, so it is one
// state.
constexpr int kLags = 3;
constexpr int kAttrs = 256;
// Half the maximum leaves room to add code costs without signed overflow.
constexpr std::int32_t kInf = std::numeric_limits<std::int32_t>::max() / 2;
// The count byte holds the length less one, so 255 stands for 256 cells.
constexpr int kMaxRun = 256;

// How a state was reached. Both new-line kinds emit the same byte: a skip moves the position to
// the next row, a sync moves only the line start.
enum class Op : std::uint8_t { None, Init, Literal, Blanks, Repeat, NewLineSkip, NewLineSync };

// Counts bytes, one for each of text colour, background and blink that differs. From 0x1F to 0x9E
// it is 2: the text colour and the blink change, the background stays.
int change_cost(int from, int to) {
    return ((from & 0x0F) != (to & 0x0F)) + ((from & 0x70) != (to & 0x70)) +
           ((from & 0x80) != (to & 0x80));
}

// Must push exactly as many bytes as `change_cost` counts, or the path found is no longer the
// shortest. The blink code toggles, so it may go out only when the bit differs.
void emit_change(std::vector<std::uint8_t>& out, int from, int to) {
    if ((from & 0x0F) != (to & 0x0F)) out.push_back(static_cast<std::uint8_t>(to & 0x0F));
    if ((from & 0x70) != (to & 0x70))
        out.push_back(static_cast<std::uint8_t>(kBackground + ((to >> 4) & 7)));
    if ((from & 0x80) != (to & 0x80)) out.push_back(kBlink);
}

// Holds only a view of the cells, so they must outlive the encoder.
class Encoder {
  public:
    explicit Encoder(std::span<const Cell> cells) : cells_(cells) {}

    std::vector<std::uint8_t> run() {
        // One past the last touched cell. The encoding stops there, since whatever follows must
        // keep what the screen held.
        std::size_t last = 0;
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i].touched) last = i + 1;
        if (last == 0) return {};
        end_ = last;
        prepare_rows();

        // A full screen of 2000 cells gives 2001 * 3 * 256 = 1,536,768 states, which fits the
        // 32-bit state numbers.
        const std::size_t states = (end_ + 1) * kLags * kAttrs;
        arrived_.assign(states, kInf);
        arrived_from_.assign(states, -1);
        arrived_op_.assign(states, Op::None);
        arrived_count_.assign(states, 0);
        ready_log_.clear();

        // Each attribute is a possible start, so the opening codes can already set the first
        // cell's colours. They cost 2 bytes, or 3 with blink: 0x8E starts at 3.
        for (int a = 0; a < kAttrs; ++a)
            relax(index(0, 0, a), 2 + ((a & 0x80) != 0), -1, Op::Init, 0);

        // Ascending order makes costs final: moves lead to a higher position, except the sync,
        // which `step` settles before it reads the other arrivals at `p`.
        for (std::size_t p = 0; p < end_; ++p) step(p);

        std::int32_t best = kInf;
        std::int32_t best_state = -1;
        // Any lag and attribute will do at the end, because no more codes follow.
        for (int d = 0; d < kLags; ++d)
            for (int a = 0; a < kAttrs; ++a) {
                const std::int32_t s = index(end_, d, a);
                if (arrived_[s] < best) best = arrived_[s], best_state = s;
            }
        return unwind(best_state);
    }

  private:
    // The attribute is the lowest digit, so `unwind` can take a state apart again. Position 2, lag
    // 1, attribute 7 is (2 * 3 + 1) * 256 + 7 = 1799; 1799 % 256 gives 7 and 1799 / 768 gives 2.
    std::int32_t index(std::size_t p, int d, int a) const {
        return static_cast<std::int32_t>((p * kLags + static_cast<std::size_t>(d)) * kAttrs +
                                         static_cast<std::size_t>(a));
    }

    std::uint8_t char_at(std::size_t p) const {
        return cells_[p].touched ? cells_[p].ch : std::uint8_t{0x20};
    }
    // A touched cell needs its exact attribute. A gap takes any with a black background, so 0x0F
    // and 0x8F fit and 0x1F does not; the path picks whichever is cheapest.
    bool accepts(std::size_t p, int a) const {
        return cells_[p].touched ? cells_[p].attr == a : (a & 0x70) == 0;
    }

    void prepare_rows() {
        // rest_untouched_[p]: nothing from p to the end of its row is touched, so those cells
        // must stay unwritten (a new-line code may skip them, nothing may write them).
        rest_untouched_.assign(end_ + 1, true);
        // Runs backwards because each entry builds on the one to its right. At a row's last cell
        // the chain starts afresh, so the next row has no influence.
        for (std::size_t p = end_; p-- > 0;) {
            const bool row_end = (p + 1) % kCols == 0 || p + 1 == end_;
            rest_untouched_[p] = !cells_[p].touched && (row_end || rest_untouched_[p + 1]);
        }
    }

    // Keeps the cheapest arrival, and the first one among equals. Cost, link, op and count change
    // together, since `unwind` reads them as one record.
    void relax(std::int32_t s, std::int32_t cost, std::int32_t from, Op op, int count) {
        if (cost < arrived_[s]) {
            arrived_[s] = cost;
            arrived_from_[s] = from;
            arrived_op_[s] = op;
            arrived_count_[s] = static_cast<std::uint16_t>(count);
        }
    }

    // Counts the row starts passed. Three cells from position 78 end at 81, so lag 0 becomes 1.
    // Filling column 80 alone also adds 1, because the position is then on the next row while the
    // line start is not.
    static int lag_after(std::size_t p, std::size_t k, int d) {
        const std::size_t crossed = (p + k) / kCols - p / kCols;
        return static_cast<int>(std::min<std::size_t>(kLags - 1, d + crossed));
    }

    void step(std::size_t p) {
        const std::size_t row_next = (p / kCols + 1) * kCols;
        // At column 1 with lag 1 a new line puts the line start on this row without moving the
        // position. That byte pays off when a later new line has to skip the row's tail. It must
        // come before the reads below, as it reaches a state at the same position.
        if (p % kCols == 0)
            for (int a = 0; a < kAttrs; ++a) {
                const std::int32_t s = index(p, 1, a);
                if (arrived_[s] < kInf)
                    relax(index(p, 0, a), arrived_[s] + 1, s, Op::NewLineSync, 0);
            }
        if (rest_untouched_[p]) {
            // These cells may not be written: only a new-line code at lag 0 goes on. A touched
            // cell lies beyond this row, so the next row start is within end_.
            for (int a = 0; a < kAttrs; ++a) {
                // Higher lags end here: their new line would land at or before `p`, not on the
                // next row.
                const std::int32_t s = index(p, 0, a);
                if (arrived_[s] < kInf)
                    relax(index(row_next, 0, a), arrived_[s] + 1, s, Op::NewLineSkip, 0);
            }
            return;
        }

        const std::uint8_t ch = char_at(p);
        for (int d = 0; d < kLags; ++d) {
            // Lists the attributes reached at this position and lag, so the search below need not
            // try all 256 for each target.
            int finite[kAttrs];
            int n_finite = 0;
            for (int a = 0; a < kAttrs; ++a)
                if (arrived_[index(p, d, a)] < kInf) finite[n_finite++] = a;
            if (n_finite == 0) continue;
            // For each attribute the cell accepts, picks the cheapest arrival including its change
            // codes. A touched cell accepts one attribute, a gap 32.
            for (int b = 0; b < kAttrs; ++b) {
                if (!accepts(p, b)) continue;
                std::int32_t best = kInf;
                int best_a = -1;
                for (int i = 0; i < n_finite; ++i) {
                    const std::int32_t c =
                        arrived_[index(p, d, finite[i])] + change_cost(finite[i], b);
                    if (c < best) best = c, best_a = finite[i];
                }
                write_from(p, d, b, ch, best, index(p, d, best_a));
            }
        }
    }

    // Writes starting at p in attribute b, reached at `cost` from arrived state `from`.
    void write_from(std::size_t p, int d, int b, std::uint8_t ch, std::int32_t cost,
                    std::int32_t from) {
        // For written cells the stored link is an index into `ready_log_`, while for new lines it
        // is a state number. `unwind` tells them apart by the op.
        const auto ready = static_cast<std::int32_t>(ready_log_.size());
        ready_log_.push_back({from, b});
        // Bytes below 0x20 are codes, so such a character can only be written as a repeat, at 3
        // bytes even for one cell.
        if (ch >= 0x20) relax(index(p + 1, lag_after(p, 1, d), b), cost + 1, ready, Op::Literal, 1);
        // Offers each run length, not just the longest, because a shorter run may leave a better
        // state for what follows. Runs may cross row ends but stop before an untouched tail.
        for (std::size_t k = 1; k <= kMaxRun && p + k <= end_; ++k) {
            const std::size_t q = p + k - 1;
            if (rest_untouched_[q] || char_at(q) != ch || !accepts(q, b)) break;
            const std::int32_t s = index(p + k, lag_after(p, k, d), b);
            if (ch == 0x20) relax(s, cost + 2, ready, Op::Blanks, static_cast<int>(k));
            relax(s, cost + 3, ready, Op::Repeat, static_cast<int>(k));
        }
    }

    std::vector<std::uint8_t> unwind(std::int32_t s) const {
        struct Step {
            Op op;
            int count;
            int from_attr;  // attribute before the step's change codes
            int attr;
            std::uint8_t ch;
        };
        std::vector<Step> steps;
        while (s >= 0) {
            const Op op = arrived_op_[s];
            const int attr = s % kAttrs;
            const std::size_t p = static_cast<std::size_t>(s) / (kLags * kAttrs);
            if (op == Op::Init) {
                steps.push_back({op, 0, 0, attr, 0});
                break;
            }
            if (op == Op::NewLineSkip || op == Op::NewLineSync) {
                steps.push_back({op, 0, attr, attr, 0});
                s = arrived_from_[s];
                continue;
            }
            // The log entry leads back to the state before the change codes, whose lowest digit is
            // the old attribute. The character is read from the first cell of the run, `count`
            // cells back.
            const ReadyEntry& r = ready_log_[static_cast<std::size_t>(arrived_from_[s])];
            const int count = arrived_count_[s];
            steps.push_back(
                {op, count, r.from % kAttrs, attr, char_at(p - static_cast<std::size_t>(count))});
            s = r.from;
        }
        std::vector<std::uint8_t> out;
        // The steps were gathered from the end, so they are emitted in reverse.
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            switch (it->op) {
                case Op::Init:
                    out.push_back(static_cast<std::uint8_t>(it->attr & 0x0F));
                    out.push_back(static_cast<std::uint8_t>(kBackground + ((it->attr >> 4) & 7)));
                    // The decoder starts with attribute 0, so one toggle turns blink on.
                    if (it->attr & 0x80) out.push_back(kBlink);
                    break;
                case Op::NewLineSkip:
                case Op::NewLineSync:
                    out.push_back(kNewLine);
                    break;
                case Op::Literal:
                    emit_change(out, it->from_attr, it->attr);
                    out.push_back(it->ch);
                    break;
                case Op::Blanks:
                    emit_change(out, it->from_attr, it->attr);
                    out.push_back(kBlanks);
                    out.push_back(static_cast<std::uint8_t>(it->count - 1));
                    break;
                case Op::Repeat:
                    emit_change(out, it->from_attr, it->attr);
                    out.push_back(kRepeat);
                    out.push_back(static_cast<std::uint8_t>(it->count - 1));
                    out.push_back(it->ch);
                    break;
                case Op::None:
                    break;
            }
        }
        return out;
    }

    struct ReadyEntry {
        std::int32_t from;  // arrived state the change codes start from
        int attr;
    };

    std::span<const Cell> cells_;
    std::size_t end_ = 0;
    std::vector<bool> rest_untouched_;
    std::vector<std::int32_t> arrived_;
    std::vector<std::int32_t> arrived_from_;
    std::vector<Op> arrived_op_;
    std::vector<std::uint16_t> arrived_count_;
    std::vector<ReadyEntry> ready_log_;
};

}  // namespace

std::vector<std::uint8_t> crunch(std::span<const Cell> cells) {
    return Encoder(cells).run();
}

void decode(std::span<const std::uint8_t> data, std::span<std::uint8_t> screen) {
    std::uint8_t attr = 0;
    std::size_t out = 0;
    std::size_t line = 0;
    auto put = [&](std::uint8_t ch) {
        // The offset moves on even when the write is dropped, so a run that is too long goes past
        // the end instead of wrapping.
        if (out + 1 < screen.size()) {
            screen[out] = ch;
            screen[out + 1] = attr;
        }
        out += 2;
    };
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::uint8_t b = data[i];
        if (b < 16) {
            attr = static_cast<std::uint8_t>((attr & 0xF0) | b);
        } else if (b < 24) {
            // The mask keeps text colour and blink. Code 17 after code 15 turns 0x0F into 0x1F.
            attr = static_cast<std::uint8_t>((attr & 0x8F) | ((b - 16) << 4));
        } else if (b == kNewLine) {
            // Counts from the last line start, not from the output position. After a run has
            // crossed a row end, this can stay in place or go back, which is why the encoder
            // tracks the lag.
            line += 2 * kCols;
            out = line;
        } else if (b == kBlanks) {
            if (i + 1 >= data.size()) return;
            const int n = data[++i] + 1;
            for (int k = 0; k < n; ++k) put(0x20);
        } else if (b == kRepeat) {
            if (i + 2 >= data.size()) return;
            const int n = data[++i] + 1;
            const std::uint8_t ch = data[++i];
            for (int k = 0; k < n; ++k) put(ch);
        } else if (b == kBlink) {
            attr ^= 0x80;
        } else if (b >= 0x20) {
            // Codes 28 to 31 match no branch and are passed over.
            put(b);
        }
    }
}

}  // namespace scrc
