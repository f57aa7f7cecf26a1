#pragma once
#include <string_view>
#include <vector>

namespace zelqor {

// The words of `text`, split at white space: space, tab, newline, carriage return, vertical
// tab and form feed.
std::vector<std::string_view> splitWords(std::string_view text);

// A whole decimal number from `low` to `high`: digits after an optional minus, nothing else
// (no plus sign, no spaces).
bool parseInteger(std::string_view text, long long low, long long high, long long& value);

}  // namespace zelqor
