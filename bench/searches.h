#pragma once
#include <array>
#include <string_view>

#include "cli/computer_move.h"

namespace zelqor::bench {

struct NamedSearch {
    std::string_view name;
    ComputerSearch search;
};

// The computer's whole turn with the given search.
template <TurnBudget::Search kind>
TurnOutcome turnWith(GameState& g, MessageSink& sink, const TurnControl& control) {
    TurnBudget budget = control.budget;
    budget.search = kind;
    return runComputerTurn(g, sink, {control.running, control.clock, budget});
}

// The searches the bench can time; run together, each later one is compared with the first.
inline const std::array<NamedSearch, 2> kSearches{{
    {"literal", &turnWith<TurnBudget::Search::Literal>},
    {"fast", &turnWith<TurnBudget::Search::Fast>},
}};

}  // namespace zelqor::bench
