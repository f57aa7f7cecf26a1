#pragma once
#include <cstdint>

#include "game/game_state.h"

namespace zelqor::bench {

// A hash of everything a turn leaves in the game record for later turns: boards, premiums,
// maps, racks, scores, the best move's record, flags, bag, unseen pool, run lengths and the
// generator. The scratch of the rules (the last placement and equation records) is left
// out: every check rewrites it before reading it. So is emptiesRack, the flag of the
// candidate last scored: the turn's commit and the game's end clear it before anything
// reads it again.
std::uint64_t stateDigest(const GameState& g);

}  // namespace zelqor::bench
