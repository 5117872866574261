// The screenshots in docs/screenshots, taken from the real programs run headless:
//
//   vorn_screenshots DIST_DIR OUT_DIR      (`make screenshots`)
//
// DIST_DIR holds the built magazine (vorn.exe and vornview.exe with their blocks, which the
// programs read from the current folder). Into OUT_DIR go the interface chooser, the main screen
// and an article of each interface, the help screen, both gallery lists, the first screen of
// every gallery picture and the form's screens; picture shots there of pictures no gallery holds
// any more are removed. The virtual clock and the scripted keys make every run the same.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apply/apply.h"
#include "apply_screens.h"
#include "director.h"
#include "reader/contents.h"
#include "reader/mag.h"
#include "reader/token.h"
#include "viewer/pictures.h"
#include "viewer/token.h"
#include "viewer/view.h"

namespace fs = std::filesystem;
using dos::headless::Session;
using screenshots::Album;
using screenshots::Director;
using screenshots::FirstScreen;

namespace {

constexpr int kEnter = 13, kEsc = 27;
constexpr int kScanF1 = 59, kScanF2 = 60, kScanUp = 72, kScanRight = 77, kScanDown = 80;

// The viewer's clock shows this time of day in every picture of its list.
constexpr dos::headless::Options kQuietEvening{.mouse = false, .clock_hour = 21, .clock_minute = 30};

void check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

bool on_screen(Session& s, const std::string& text) {
    for (int r = 1; r <= s.machine().rows(); ++r) {
        if (s.text(r).find(text) != std::string::npos) return true;
    }
    return false;
}

std::string trimmed(const char* field, std::size_t size) {
    std::string s(field, ::strnlen(field, size));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

void finish(Director& d, int status, int expected) {
    std::string left = d.unfinished();
    check(left.empty(), left);
    check(status == expected, d.program() + " ended with status " + std::to_string(status) +
                                  ", not " + std::to_string(expected));
}

// The article of interface k: the first article of main-menu section k, or of any section.
struct ArticlePick {
    int section, entry;
};
ArticlePick article_for(int k) {
    for (int sec : {k - 1, 0, 1, 2, 3, 4, 5, 6}) {
        const vorn::Section& section = vorn::contents[sec];
        for (int e = 0; e < section.count; ++e) {
            if (section.entries[e].gallery == 0) return {sec, e};
        }
    }
    throw std::runtime_error("the table of contents has no article");
}

void reader(Album& album) {
    Session s(kQuietEvening);
    Director d(s, album, "vorn.exe");
    d.at_rest("chooser", [](Session& t) { t.key(kEnter); });
    for (int k = 1; k <= 4; ++k) {
        d.at_rest("main-" + std::to_string(k), nullptr);
        if (k == 1) {
            d.press_ext(kScanF1);
            d.at_rest("help", [](Session& t) { t.key(' '); });
        }
        const ArticlePick pick = article_for(k);
        for (int i = 0; i < pick.section; ++i) d.press_ext(kScanRight);
        d.press(kEnter);
        for (int i = 0; i < pick.entry; ++i) d.press_ext(kScanDown);
        d.press(kEnter);
        const vorn::Entry& entry = vorn::contents[pick.section].entries[pick.entry];
        d.when([title = std::string(entry.title), settled = std::vector<std::string>()](
                   Session& t, int) mutable {
            // Settled, and the article's own page: its title in the header.
            std::vector<std::string> rows;
            for (int r = 1; r <= 25; ++r) rows.push_back(t.text(r) + t.attrs(r));
            bool ready = rows == settled && on_screen(t, title);
            settled = std::move(rows);
            return ready;
        }, "article-" + std::to_string(k), [](Session& t) { t.key(kEsc); });
        d.press(kEsc);  // the section's box, then the main screen
        if (k < 4) {
            d.press_ext(kScanF2);
            for (int i = 0; i < k; ++i) d.press_ext(kScanDown);
            d.press(kEnter);
        }
    }
    d.press(kEsc);  // out through the closing screen
    finish(d, s.run(vorn::vorn_main, {vorn::kLaunchToken}, "vorn.exe"), 0);
}

std::string picture_name(const vornview::FILES& record) {
    std::string name = trimmed(record.name, sizeof record.name);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void gallery(Album& album, int number, const vornview::FILES* records, int count) {
    Session s(kQuietEvening);
    Director d(s, album, "vornview.exe");
    d.at_rest("gallery-" + std::to_string(number), nullptr);
    for (int i = 0; i < count; ++i) {
        const vornview::FILES& r = records[i];
        if (i > 0) d.press_ext(kScanDown);
        d.press(kEnter);
        d.when(FirstScreen(album, "picture-" + picture_name(r), r.len), "",
               [](Session& t) { t.key(kEsc); });
    }
    d.press(kEsc);
    finish(d, s.run(vornview::view_main, {vornview::kLaunchToken, std::to_string(number)},
                    "vornview.exe"),
           0);
}

// The form's screens as the program draws them under its fields and menu.
struct FormScreen {
    const char* shot;
    const unsigned char* block;
};
const FormScreen kFormScreens[] = {
    {"form-choice", apply::CHOICE}, {"form-info", apply::INFO},       {"form-common", apply::COMMON},
    {"form-member", apply::MEMBER}, {"form-courier", apply::COURIER}, {"form-dist", apply::DIST},
    {"form-final", apply::FINAL},
};

// Which of the form's screens stands now: the one most of whose cells are on the screen.
const unsigned char* standing(Session& s) {
    const std::uint8_t* video = s.machine().video();
    const unsigned char* best = nullptr;
    int best_same = -1;
    for (const FormScreen& f : kFormScreens) {
        int same = 0;
        for (int i = 0; i < 4000; i += 2) same += video[i] == f.block[i] && video[i + 1] == f.block[i + 1];
        if (same > best_same) best = f.block, best_same = same;
    }
    return best;
}

void apply_forms(Album& album) {
    // apply.exe writes its file where it runs: somewhere of its own, not the magazine's folder.
    fs::path home = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "vorn-screens-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "cannot make a folder for apply.exe");
    fs::current_path(pattern);
    struct Back {
        fs::path home, dir;
        ~Back() {
            std::error_code ec;
            fs::current_path(home, ec);
            fs::remove_all(dir, ec);
        }
    } back{home, pattern};

    Session s(kQuietEvening);
    Director d(s, album, "apply.exe");
    // Each shot once its screen stands and has settled; then `input`.
    auto shot = [&d](const FormScreen& f, Director::Input input) {
        d.when([block = f.block, settled = std::vector<std::uint8_t>()](Session& t, int) mutable {
            std::vector<std::uint8_t> now(t.machine().video(), t.machine().video() + 4000);
            bool ready = now == settled && standing(t) == block;
            settled = std::move(now);
            return ready;
        }, f.shot, std::move(input));
    };
    // Through a form's fields, Enter by Enter, for as long as it stands (Enter types nothing).
    auto fill_in = [&](const FormScreen& f) {
        shot(f, [](Session& t) { t.key(kEnter); });
        d.repeat([](Session& t) { t.key(kEnter); },
                 [block = f.block](Session& t) { return standing(t) == block; });
    };
    const FormScreen &choice = kFormScreens[0], &info = kFormScreens[1], &common = kFormScreens[2],
                     &member = kFormScreens[3], &courier = kFormScreens[4], &dist = kFormScreens[5],
                     &final_screen = kFormScreens[6];
    shot(choice, [](Session& t) { t.key(kEnter); });  // a member
    shot(info, [](Session& t) { t.key(' '); });
    fill_in(common);
    fill_in(member);
    d.press_ext(kScanDown);  // a courier
    d.press(kEnter);
    fill_in(courier);
    d.press_ext(kScanUp);  // a distribution site, round the top of the menu
    d.press(kEnter);
    fill_in(dist);
    d.press(kEsc);
    shot(final_screen, [](Session& t) { t.key(' '); });
    finish(d, s.run(apply::apply_main, {}, "apply.exe"), 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorn_screenshots DIST_DIR OUT_DIR\n");
        return 2;
    }
    try {
        fs::create_directories(argv[2]);
        Album album(fs::absolute(argv[2]).string());
        fs::current_path(argv[1]);
        check(fs::exists("vorn.exe") && fs::exists("vornview.exe"),
              std::string(argv[1]) + " does not hold vorn.exe and vornview.exe");
        reader(album);
        gallery(album, 1, vornview::pic, vornview::kGallery1Count);
        gallery(album, 2, vornview::pic1, vornview::kGallery2Count);
        apply_forms(album);
        // Pictures renamed or dropped from a gallery leave their old shots behind.
        for (const auto& f : fs::directory_iterator(album.dir())) {
            const fs::path& p = f.path();
            const std::string stem = p.stem().string();
            if (p.extension() == ".png" && stem.starts_with("picture-") && !album.saved().count(stem)) {
                fs::remove(p);
            }
        }
        std::printf("%zu screenshots in %s\n", album.saved().size(), album.dir().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorn_screenshots: %s\n", e.what());
        return 1;
    }
    return 0;
}
