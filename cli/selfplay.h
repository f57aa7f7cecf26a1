#pragma once
#include <cstdint>
#include <functional>
#include <ostream>

#include "cli/computer_move.h"

namespace zelqor {

struct SelfplayOptions {
    std::uint32_t seed = 1;
    int games = 1;
    TurnBudget budget;
};

// Sees the record after each turn (mover as the computer, before the roles swap back).
using SelfplayObserver =
    std::function<void(int game, int turn, const GameState& after, const TurnReport& report)>;

// The computer plays both sides of the games; one JSON line per turn and per game end goes
// to `out`. Returns false (and writes `error`) only if a position failed to read back.
bool runSelfplay(const SelfplayOptions& options, std::ostream& out, std::string& error,
                 const SelfplayObserver& observer = {});

}  // namespace zelqor
