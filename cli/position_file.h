#pragma once
#include <cstddef>
#include <string>

#include "game/game_state.h"

namespace zelqor {

// No position comes near this size; a longer text is refused before it is read whole.
constexpr std::size_t kMaxPositionBytes = 1 << 20;

// Reads the position in the file at `path` ("-": standard input) into `g`. False with a
// one-line `error` ("cannot read position file ...", "position line 7: ...").
bool loadPositionFile(const std::string& path, GameState& g, std::string& error);

}  // namespace zelqor
