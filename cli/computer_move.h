#pragma once
#include <atomic>
#include <span>
#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "game/game_state.h"

namespace zelqor {

// A computer turn as zelqor-cli reports it: what the turn did, and every message it showed,
// in order.
struct PlayedTurn {
    TurnOutcome outcome;
    std::vector<std::string> messages;
};

// The tiles a play laid, in cell-index order, and those an exchange handed back, in the
// rack-slot order they had.
inline std::span<const PlayedTile> tilesLaid(const TurnOutcome& outcome) {
    return std::span(outcome.played).first(static_cast<std::size_t>(outcome.playedCount));
}
inline std::span<const TileCode> tilesReturned(const TurnOutcome& outcome) {
    return std::span(outcome.returned).first(static_cast<std::size_t>(outcome.returnedCount));
}

// A whole computer turn; kept as a pointer so another search can be run side by side.
using ComputerSearch = TurnOutcome (*)(GameState&, MessageSink&, const TurnControl&);

// Runs the computer's turn on `g` (computer to move) with the system clock. Clearing
// `running` meanwhile cancels the turn, which then shows no message and is reported as a
// pass.
PlayedTurn playComputerTurn(GameState& g, TurnBudget budget, const std::atomic<bool>& running,
                            ComputerSearch search = &runComputerTurn);

}  // namespace zelqor
