#pragma once
#include <array>
#include <span>

#include "ai/analysis/turn_board.h"
#include "game/game_state.h"

namespace zelqor {

// The premium lanes: the runs of 2 to 8 tiles that the human could lay across two or three
// x3 equation squares of rows 0, 7 and 14 or columns 0, 7 and 14. A candidate that opens more
// of them than the board had is not retained.

// Per lane line: rows 0, 7 and 14 across, then columns 0, 7 and 14 down.
using LaneCounts = std::array<int, 6>;

// The lanes with the candidate on the record's board, each run judged from its own cells;
// the record is left as it is. The record's single-tile map must be the committed board's.
int countPremiumLanes(const GameState& g);

// The same count, from the `committed` board's lanes, line by line: only the lines the
// candidate's tiles reach are recounted.
int countPremiumLanes(const GameState& g, const LaneCounts& committed);

// The lanes of the committed board, line by line.
LaneCounts committedLanes(const TurnBoard& board);

// No fewer lanes than a candidate laid on `cells` opens, whatever its tiles; 0 for the
// opening. Lines the cells leave alone keep their `committed` counts.
int premiumLanesAtLeast(const TurnBoard& board, std::span<const int> cells,
                        const LaneCounts& committed);

}  // namespace zelqor
