#pragma once
#include <atomic>

#include "game/clock.h"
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

}  // namespace zelqor
