#pragma once
#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ai/turn/computer_player.h"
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

// A whole computer turn with one search or the other.
using ComputerSearch = std::function<TurnOutcome(GameState&, MessageSink&, const TurnControl&)>;

// The game's fast search, or the literal one that it is checked against.
enum class SearchKind { Fast, Literal };
// The search of `kind`; the fast one plays with `player`, which must outlive it.
ComputerSearch searchOf(SearchKind kind, ComputerPlayer& player);

// Runs the computer's turn on `g` (computer to move) with the system clock. Clearing
// `running` meanwhile cancels the turn, which then shows no message and is reported as a
// pass.
PlayedTurn playComputerTurn(GameState& g, TurnBudget budget, const std::atomic<bool>& running,
                            const ComputerSearch& search);

}  // namespace zelqor
