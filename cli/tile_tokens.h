#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/tiles.h"

namespace zelqor {

// The tile token of the position format: "7", "?7", "+/-:-", "." and so on.
// Returns the code it stands for (0 for "."), or nothing for an unknown token.
std::optional<TileCode> parseTileToken(std::string_view token);

// The token of a code: base codes as printed, resolved codes with their choice, 0 as ".".
std::string tileToken(TileCode code);

// A blank or dual operator that has been given its meaning.
constexpr bool isResolvedWildcard(TileCode code) { return code != 0 && baseCodeOf(code) != code; }

}  // namespace zelqor
