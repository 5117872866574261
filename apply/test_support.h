// Shared by apply's tests: a working directory of its own per test (vorn.app lands there),
// file reading, a file-size limit and the expected text of a page.
#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace apply::testing {

class WorkDir {
  public:
    WorkDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "apply-test-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        old_ = std::filesystem::current_path();
        if (!dir_.empty()) std::filesystem::current_path(dir_);
    }
    ~WorkDir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        // a test may have left a folder or a file read-only
        for (auto& p : std::filesystem::recursive_directory_iterator(dir_, ec))
            std::filesystem::permissions(p.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    bool ok() const { return !dir_.empty(); }
    const std::string& path() const { return dir_; }

  private:
    std::string dir_;
    std::filesystem::path old_;
};

inline bool exists(const char* name) {
    std::error_code ec;
    return std::filesystem::symlink_status(name, ec).type() !=
           std::filesystem::file_type::not_found;
}

inline std::string readfile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writefile(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// The file-size limit stands in for a disk that fills up part way: the writes past it fail.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit l = old_;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*old_handler_)(int);
};

struct Answer {
    int row, col;
    std::string text;
};

// A page as the design lays it out: the screen's characters row by row with the answers at
// their fields' columns, each line ended by CR LF.
inline std::string page(const unsigned char* screen, const std::vector<Answer>& answers) {
    std::vector<std::string> rows(25);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) rows[r] += static_cast<char>(screen[(r * 80 + c) * 2]);
    for (const Answer& a : answers) rows[a.row - 1].replace(a.col - 1, a.text.size(), a.text);
    std::string out;
    for (const auto& r : rows) out += r + "\r\n";
    return out;
}

inline std::string enters(int n) {
    return std::string(static_cast<std::size_t>(n), '\r');
}

// Every cell of the screen, characters and attributes.
inline std::vector<unsigned char> snapshot(dos::headless::Session& s) {
    std::vector<unsigned char> cells;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            cells.push_back(s.ch(c, r));
            cells.push_back(s.attr(c, r));
        }
    return cells;
}

}  // namespace apply::testing
