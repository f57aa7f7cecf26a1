#pragma once
#include <array>
#include <optional>
#include <vector>

#include "ai/listing/candidate_lister.h"
#include "ai/policy/tile_sequence.h"

namespace zelqor {

// The empty cells of a placement, before it is described.
struct PlacementCells {
    int direction = 0;
    int length = 0;
    std::array<int, kMaxSequenceLength> cells{};
};

// What a search leaves for the next one: its memory. A turn that allocated afresh would pay
// for the new pages of its placements, on some turns as much as for the search itself.
struct SearchWorkspace {
    std::optional<ListingContext> listing;
    std::optional<CandidateLister> lister, spareLister;  // for the search and the spare core
    std::vector<Placement> placements;
    std::vector<Placement> sweepPlacements;  // the sweep's, described beside the premium phase
    std::vector<int> sweepStarts;
    std::vector<PlacementCells> spotCells, sweepCells;  // the placements found, in id order
    std::vector<Placement> leads;
    std::vector<int> sweepStart, laneFloor, spotPlacements;
};

}  // namespace zelqor
