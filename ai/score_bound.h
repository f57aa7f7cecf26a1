#pragma once
#include "ai/candidate_lister.h"

namespace zelqor {

// No candidate of the placement scores more than this, whatever tiles of the rack it lays:
// the committed tiles of its lines with their premiums, the rack's most valuable tiles on
// the cells that count most, and the eight-tile and rack-out bonuses where they can apply.
// The leave penalty is never below 0, so no candidate's value is above it either.
int scoreBound(const GameState& g, const Placement& p, const SearchRack& rack);

}  // namespace zelqor
