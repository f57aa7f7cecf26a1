#pragma once
// The JSON lines of zelqor-cli as the tests read them: objects keep their keys in the order
// printed, and two objects are equal only with their keys in the same order.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zelqor::test {

using JsonLine = nlohmann::ordered_json;

inline std::vector<std::string> keysOf(const JsonLine& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

}  // namespace zelqor::test
