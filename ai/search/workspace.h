#pragma once
#include <array>
#include <optional>
#include <vector>

#include "ai/analysis/board_analysis.h"
#include "ai/listing/candidate_lister.h"
#include "ai/listing/listing_context.h"
#include "ai/listing/placement.h"
#include "ai/search/placement_finder.h"

namespace zelqor {

// What a computer player's search keeps from one turn to the next: its memory, so that a
// turn pays for new pages only where it needs more than the turn before, and what each of
// its threads lists and describes with (indexed by Worker). What it keeps is bounded by what
// the last turn needed.
struct SearchWorkspace {
    // For a search on `threads` threads, 1 or 2.
    explicit SearchWorkspace(int threads) : listers(static_cast<std::size_t>(threads)) {}

    std::optional<ListingContext> listing;  // made afresh every turn
    SingleTileMaps singleTiles;
    std::vector<CandidateLister> listers;  // one per thread
    std::array<PlacementDescriber, 2> describers;
    PlacementFinder finder;
    std::vector<PlacementCells> spotCells, sweepCells;  // the placements found, in id order
    std::vector<Placement> placements;
    std::vector<Placement> sweepPlacements;  // the sweep's, described beside the premium phase
    std::vector<Placement> leads;
    std::vector<int> spotPlacements;  // per spot: its placement
    std::vector<int> sweepStarts;     // per placement: its first start in the sweep's walk
    std::vector<int> laneFloor;       // per placement: premiumLanesAtLeast, -1 until judged

    // At the end of a turn: drops the turn's placements and gives back what the stores hold
    // beyond a few times the turn's need.
    void endTurn();
};

}  // namespace zelqor
