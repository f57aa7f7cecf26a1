#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelqor {

// `text` as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

// A JSON array of string literals.
std::string jsonStringArray(const std::vector<std::string>& items);

}  // namespace zelqor
