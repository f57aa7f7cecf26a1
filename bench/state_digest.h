#pragma once
#include <cstdint>

#include "game/game_state.h"

namespace zelqor::bench {

// A hash of everything a turn leaves in the game record for later turns: boards, premiums,
// maps, racks, scores, the best move's record, flags, bag, unseen pool, run lengths and the
// generator. The scratch of the rules (the last placement and equation records) is left
// out: every check rewrites it before reading it.
std::uint64_t stateDigest(const GameState& g);

}  // namespace zelqor::bench
