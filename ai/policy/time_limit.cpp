/*
 * Measures a turn against its budget from the start time read at construction; an own budget
 * counts as 0 seconds until it is set.
 */
#include "ai/policy/time_limit.h"

namespace zelqor {

TimeLimit::TimeLimit(Clock& clock, TurnBudget budget)
    : clock_(clock),
      start_(clock.nowSeconds()),
      budget_(budget),
      limit_(budget.kind == TurnBudget::Kind::Fixed ? budget.seconds : 0) {}

void TimeLimit::setOwnBudget(int seconds) {
    if (budget_.kind == TurnBudget::Kind::Own) limit_ = seconds;
}

bool TimeLimit::exceeded(bool threeQuarterRule) {
    if (budget_.kind == TurnBudget::Kind::Unlimited) return false;
    const std::int64_t elapsed = clock_.nowSeconds() - start_;
    if (elapsed > limit_) return true;
    // Whole-number division: a limit of 30 gives 90 / 4 = 22, so the rule first holds at 23
    // seconds.
    return threeQuarterRule && elapsed > limit_ * 3 / 4;
}

}  // namespace zelqor
