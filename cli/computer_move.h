#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/turn/computer_player.h"
#include "game/game_state.h"

namespace zelqor {

enum class TurnAction { Play, Exchange, Pass };

using LaidTile = PlayedTile;

// What one computer turn did, with the messages it showed.
struct TurnReport {
    TurnAction action = TurnAction::Pass;
    int score = 0;                      // play only
    std::vector<LaidTile> tiles;        // play: in cell-index order, resolved codes
    std::vector<TileCode> returned;     // exchange: in the rack-slot order before the turn
    std::vector<std::string> messages;  // every message the turn showed, in order
};

// A whole computer turn with one search or the other.
using ComputerSearch = std::function<TurnOutcome(GameState&, MessageSink&, const TurnControl&)>;

// The game's fast search, or the literal one that it is checked against.
enum class SearchKind { Fast, Literal };
// The search of `kind`; the fast one plays with `player`, which must outlive it.
ComputerSearch searchOf(SearchKind kind, ComputerPlayer& player);

// Runs the computer's turn on `g` (computer to move) with the system clock and reports it.
// Clearing `running` meanwhile cancels the turn, which then reports a pass with no message.
TurnReport playComputerTurn(GameState& g, TurnBudget budget, const std::atomic<bool>& running,
                            const ComputerSearch& search);

// The `move` line: {"action":...,"position":...}; `leadingFields` (e.g. "\"game\":1,") go
// first inside the object.
std::string turnReportJson(const TurnReport& report, std::string_view position,
                           std::string_view leadingFields = {});

}  // namespace zelqor
