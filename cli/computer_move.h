#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ai/computer_turn.h"
#include "game/game_state.h"

namespace zelqor {

enum class TurnAction { Play, Exchange, Pass };

struct LaidTile {
    int column = 0;
    int row = 0;
    TileCode code = 0;
};

// What one computer turn did, read off the game record before and after it.
struct TurnReport {
    TurnAction action = TurnAction::Pass;
    int score = 0;                      // play only
    std::vector<LaidTile> tiles;        // play: in cell-index order, resolved codes
    std::vector<TileCode> returned;     // exchange: in the rack-slot order before the turn
    std::vector<std::string> messages;  // every message the turn showed, in order
};

// A whole computer turn; kept as a pointer so another search can be run side by side.
using ComputerSearch = void (*)(GameState&, MessageSink&, Clock&, TurnBudget);

// Runs the computer's turn on `g` (computer to move) with the system clock and reports it.
// The caller raises searchRunning first; clearing it meanwhile cancels the turn, which then
// reports a pass with no message.
TurnReport playComputerTurn(GameState& g, TurnBudget budget,
                            ComputerSearch search = &runComputerTurn);

// The `move` line: {"action":...,"position":...}; `leadingFields` (e.g. "\"game\":1,") go
// first inside the object.
std::string turnReportJson(const TurnReport& report, std::string_view position,
                           std::string_view leadingFields = {});

}  // namespace zelqor
