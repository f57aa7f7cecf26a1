#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "ai/listing/placement.h"
#include "game/game_state.h"

namespace zelqor {

// The run lengths the run probe accepted from each start cell, by bit: [cell][direction].
using RunLengths = std::array<std::array<unsigned, 2>, kCellCount>;
RunLengths runLengths(const GameState& g);

// Finds the placements that a turn's trials fill: a trial from a start cell, in a direction,
// of a length, fills the empty cells it reaches stepping over committed tiles. Several starts
// may lead to one placement, which is found once and keeps its id.
class PlacementFinder {
public:
    // Forgets the turn before.
    void startTurn(const Board& committed);
    // The placement a trial from `start` fills, added to `found` when new; -1 when it does
    // not fit on the board.
    int placementFor(int start, int direction, int length, std::vector<PlacementCells>& found);

private:
    const Board* committed_ = nullptr;
    // By first cell, direction and length: the placement's id, or -1. A turn has a few
    // thousand placements at most.
    std::array<std::int16_t, kCellCount * 2 * (kMaxSequenceLength + 1)> idOf_;
};

// Finds every placement of the full sweep's walk that the spots have not: the sweep walks the
// run lengths cell by cell, across before down, for each length, and each start leads to the
// placement it fills. `found` holds the spots' placements on entry, which keep their ids.
// `starts` receives, per placement, the first start of the walk that leads to it (INT_MAX for
// none).
void findSweepPlacements(PlacementFinder& finder, const RunLengths& lengths,
                         std::vector<PlacementCells>& found, std::vector<int>& starts);

}  // namespace zelqor
