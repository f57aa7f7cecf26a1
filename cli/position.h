#pragma once
#include <string>
#include <string_view>

#include "game/game_state.h"

namespace zelqor {

// What is wrong with a position text, and on which line (1-based).
struct PositionError {
    int line = 0;
    std::string message;
};

// Reads a position ("zelqor-position 1" text) into `g`: boards, premiums, racks, scores,
// streak, generator state, bag, unseen pool and the board analysis maps, with the human to
// move. A byte order mark at the start is skipped. On a fault returns false, fills `error`
// and leaves `g` as it was.
bool readPosition(std::string_view text, GameState& g, PositionError& error);

// The canonical text of the position in `g` (the live board, the bag in kind order).
std::string writePosition(const GameState& g);

}  // namespace zelqor
