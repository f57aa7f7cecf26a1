#pragma once
#include <cstdint>

#include "game/clock.h"
#include "game/turn_budget.h"

namespace zelqor {

// The search's time tests, in whole seconds since the start of the turn.
class TimeLimit {
public:
    // Reads the start time.
    TimeLimit(Clock& clock, TurnBudget budget);

    // The computer's own budget; ignored when the turn runs on a fixed budget or none.
    void setOwnBudget(int seconds);

    // More than the budget has passed, or with the three-quarter rule more than 3/4 of it.
    // Always false for an unlimited turn, which then never reads the clock.
    bool exceeded(bool threeQuarterRule);

private:
    Clock& clock_;
    const std::int64_t start_;
    const TurnBudget budget_;
    int limit_;
};

}  // namespace zelqor
