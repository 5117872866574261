// Readable names for parameterised tests, made from the case itself, so that they read the same in
// every build (GoogleTest's own names are indexes, and its printout of a case shows its bytes,
// pointers included).
#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace test_names {

// "one cell: colour, background" -> "OneCellColourBackground": letters and digits only, as
// GoogleTest wants them, each word capitalised.
inline std::string camel(std::string_view text) {
    std::string name;
    bool word_start = true;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\'') continue;  // "row's" stays one word
        if (!std::isalnum(c)) {
            word_start = true;
            continue;
        }
        name += static_cast<char>(word_start ? std::toupper(c) : c);
        word_start = false;
    }
    return name.empty() ? "Empty" : name;
}

// A command line's words joined by '_'. Where a word holds the launch token, or begins with a
// part of it, those characters read T (typed as in the token) or t (in the other letter case),
// so a build with another token names its tests alike: {"nOcTuRnE", "1"} -> "tTtTtTtT_1".
inline std::string words(const std::vector<std::string>& words, std::string_view token) {
    if (words.empty()) return "NoWords";
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    auto same_letters = [&](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (lower(a[i]) != lower(b[i])) return false;
        return true;
    };
    auto plain = [](std::string_view s) {
        std::string out;
        for (char c : s) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return out;
    };
    std::string name;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string& word = words[w];
        if (w > 0) name += '_';
        if (word.empty()) {
            name += "Empty";
            continue;
        }
        // Where the token (or, at the word's end, a part of it) starts.
        std::size_t at = word.size(), len = 0;
        for (std::size_t i = 0; i < word.size() && len == 0; ++i) {
            const std::size_t n = std::min(token.size(), word.size() - i);
            const bool whole_or_start = n == token.size() || i == 0;
            if (n > 0 && whole_or_start && same_letters(word.substr(i, n), token.substr(0, n)))
                at = i, len = n;
        }
        name += plain(std::string_view(word).substr(0, at));
        for (std::size_t i = 0; i < len; ++i) name += word[at + i] == token[i] ? 'T' : 't';
        name += plain(std::string_view(word).substr(std::min(word.size(), at + len)));
    }
    return name;
}

}  // namespace test_names
