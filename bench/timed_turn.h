#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/computer_move.h"

namespace zelqor::bench {

struct TimedTurn {
    bool finished = false;
    double seconds = 0;
    double cpuSeconds = 0;  // of the whole process meanwhile, every thread
    PlayedTurn played;
    GameState after;  // the record after the turn, without the rules' scratch
};

// One whole computer turn with the budget unlimited. When it runs past `capSeconds`
// (0: no cap) the search is stopped and the turn reported as not finished.
TimedTurn runTimedTurn(const GameState& position, const ComputerSearch& search, int capSeconds);

// The chosen move in one line: "play 23: 7,7 ?7 8,7 =", "exchange: 12 =", "pass".
std::string moveSummary(const TimedTurn& turn);

// FNV-1a, 64 bits, continued from `hash`.
std::uint64_t fnv1a(std::string_view text, std::uint64_t hash = 14695981039346656037ull);

}  // namespace zelqor::bench
