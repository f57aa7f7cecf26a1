#pragma once
#include <cstdint>

namespace zelqor::bench {

// Plays `games` self-play games (game k from seed + k - 1) with the game's own search, no
// time limit, and checks the record after every turn. Prints every fault with the game's
// seed and the turn that shows it, then the games per second. Returns 0 when every turn
// was clean, 1 otherwise.
int runSoak(std::uint32_t seed, int games);

}  // namespace zelqor::bench
