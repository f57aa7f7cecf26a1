/*
 * Cuts text into words and reads integers within bounds. The words are views, so the caller's text
 * must outlive them.
 */
#include "cli/words.h"

#include <charconv>

namespace zelqor {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        // After trailing white space start equals the text size, and this test keeps an empty word
        // out.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool parseInteger(std::string_view text, long long low, long long high, long long& value) {
    const char* last = text.data() + text.size();
    long long parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), last, parsed);
    // from_chars stops quietly at the first unusable character, so "12a" is caught by comparing
    // end with last.
    if (ec != std::errc() || end != last || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

}  // namespace zelqor
