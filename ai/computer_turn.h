#pragma once
#include <atomic>

#include "ai/turn_outcome.h"
#include "game/clock.h"
#include "game/game_state.h"
#include "game/interfaces.h"
#include "game/turn_budget.h"

namespace zelqor {

// What one computer turn runs with. The search polls `running` and gives up at its next
// look once it is clear; the game hands it searchRunning, the tool and the bench a flag of
// each search's own, so that searches on several threads stay apart.
struct TurnControl {
    const std::atomic<bool>& running;
    Clock& clock;
    TurnBudget budget = {};
};

// The computer's whole turn, after takeHandOverCopy: it plays, exchanges, or (`running`
// cleared) does nothing. Messages ("True", "Exchange", the game results) go to `sink`.
TurnOutcome runComputerTurn(GameState& g, MessageSink& sink, const TurnControl& control);

}  // namespace zelqor
