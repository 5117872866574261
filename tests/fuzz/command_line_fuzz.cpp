// Any command line for the reader, the viewer and the form, run headless in a folder of its own:
// each program refuses or starts, and then ends at the keys it is given, whatever the words.
//
// Input: a control byte, then the words separated by NUL, then after a 0xFF byte the keys (a 0
// byte makes the next one a scan code). Control bit 0-1: which program; bit 2: the launch token
// comes first, so that the words after it are reached without guessing it; bit 3: no mouse.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apply/apply.h"
#include "platform/headless.h"
#include "reader/mag.h"
#include "reader/token.h"
#include "viewer/view.h"

namespace {

// The form writes its application where it runs: the programs run in a folder the fuzzer makes
// for them, and between inputs the fuzzer is back where it started, so its own relative paths
// keep working.
class Folder {
  public:
    Folder() {
        std::string dir =
            (std::filesystem::temp_directory_path() / "vorn-argv-fuzz-XXXXXX").string();
        if (!::mkdtemp(dir.data())) std::abort();
        dir_ = dir;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void enter() {
        home_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void leave() { std::filesystem::current_path(home_); }

  private:
    std::filesystem::path dir_, home_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t control = data[0];
    std::vector<std::string> words;
    std::size_t i = 1;
    if (control & 4) words.emplace_back(vorn::kLaunchToken);
    std::string word;
    bool any = false;
    for (; i < size && data[i] != 0xFF; ++i) {
        any = true;
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (any) words.push_back(word);

    dos::headless::Session s({.mouse = (control & 8) == 0});
    constexpr std::size_t kMaxKeys = 64;
    std::size_t keys = 0;
    for (++i; i < size && keys < kMaxKeys; ++i, ++keys) {
        if (data[i] == 0 && i + 1 < size)
            s.ext(data[++i]);
        else
            s.key(data[i]);
    }

    static Folder folder;
    folder.enter();
    switch (control & 3) {
        case 0:
            s.run(vorn::vorn_main, words, "vorn.exe");
            break;
        case 1:
            s.run(vornview::view_main, words, "vornview.exe");
            break;
        default:
            s.run(apply::apply_main, words, "apply.exe");
            break;
    }
    folder.leave();
    return 0;
}
