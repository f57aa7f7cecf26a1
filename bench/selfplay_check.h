#pragma once
#include <cstdint>

namespace zelqor::bench {

// Plays `games` self-play games (game k from seed + k - 1) with the fast search and, before
// every turn, runs both searches on the position as printed: one line per turn, then a
// summary. A literal turn past `capSeconds` (0: none) is counted apart, not compared.
// Returns 0 when every compared turn agreed in move and game record, 1 otherwise.
int checkSelfplay(std::uint32_t seed, int games, int capSeconds);

}  // namespace zelqor::bench
