#pragma once

namespace zelqor {

// How the computer's time tests run: its own budget, a fixed one, or none at all.
struct TurnBudget {
    enum class Kind { Own, Fixed, Unlimited };
    Kind kind = Kind::Own;
    int seconds = 0;  // for Fixed: replaces the own budget, three-quarter rule included
};

}  // namespace zelqor
