#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "cli/computer_move.h"

namespace zelqor {

struct SelfplayOptions {
    std::uint32_t seed = 1;
    int games = 1;
    TurnBudget budget;
    SearchKind search = SearchKind::Fast;
    // 2: two games at once, or one game's search with its helper thread; 1: one thread.
    int threads = 2;
};

// One turn as played: the position `move` ran on (the mover holds the computer rack) and
// the record after it, before the roles swap again.
struct SelfplayTurn {
    int game = 0;
    int turn = 0;
    const std::string& positionBefore;
    const GameState& after;
    const PlayedTurn& played;
};

using SelfplayObserver = std::function<void(const SelfplayTurn& turn)>;

// The computer plays both sides of the games; one JSON line per turn and per game end goes
// to `out`. Returns false (and writes `error`) only if a position failed to read back.
bool runSelfplay(const SelfplayOptions& options, std::ostream& out, std::string& error,
                 const SelfplayObserver& observer = {});

}  // namespace zelqor
