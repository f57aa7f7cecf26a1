#pragma once
#include <cstdint>

#include "game/game_state.h"
#include "game/interfaces.h"

namespace zelqor {

// Whole seconds for the search's time tests; tests and the tool replace it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowSeconds() = 0;
};

// The system clock.
class SystemClock final : public Clock {
public:
    std::int64_t nowSeconds() override;
};

// How the time tests run: the computer's own budget, a fixed one, or none at all.
struct TurnBudget {
    enum class Kind { Own, Fixed, Unlimited };
    Kind kind = Kind::Own;
    int seconds = 0;  // for Fixed: replaces the own budget, three-quarter rule included
    // Both searches retain the same move when neither runs out of time; the literal one
    // tries every candidate in turn and stays as the reference.
    enum class Search { Fast, Literal };
    Search search = Search::Fast;
};

// The computer's whole turn: it plays, exchanges, or (searchRunning cleared) does nothing.
// Messages ("True", "Exchange", the game results) go to `sink`.
void runComputerTurn(GameState& g, MessageSink& sink, Clock& clock, TurnBudget budget = {});

}  // namespace zelqor
