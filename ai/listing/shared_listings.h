#pragma once
#include <vector>

#include "ai/listing/listing_context.h"
#include "ai/listing/placement.h"

namespace zelqor {

// Placements of the same main line, read along it, have the same candidates, each valued by
// its own cells. Sets each such placement's `shared` to the index in `leads` of a lead listed
// for all of them: their line with, on each cell, the most it counts in any of them.
// Placements already listed share nothing.
void shareListings(std::vector<Placement>& placements, std::vector<Placement>& leads,
                   const ListingContext& context);

// A shared listing's candidates worth `minValue` or more to placement `p`.
std::vector<Candidate> revalue(const Placement& p, const std::vector<Candidate>& shared,
                               const ListingContext& context, int minValue);

}  // namespace zelqor
