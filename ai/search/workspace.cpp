#include "ai/search/workspace.h"

#include <algorithm>

namespace zelqor {
namespace {

// A vector keeps its memory for the next turn while it holds no more than this many times
// what the last turn put in it.
constexpr std::size_t kSlack = 4;
constexpr std::size_t kAlwaysKept = 64;

template <typename T>
void trimVector(std::vector<T>& v) {
    const std::size_t used = v.size();
    if (v.capacity() <= kSlack * std::max(used, kAlwaysKept)) return;
    std::vector<T> kept;
    kept.reserve(used);
    kept.assign(std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    v.swap(kept);
}

}  // namespace

void SearchWorkspace::endTurn() {
    trimVector(spotCells);
    trimVector(sweepCells);
    trimVector(placements);
    trimVector(sweepPlacements);
    trimVector(leads);
    trimVector(spotPlacements);
    trimVector(sweepStarts);
    trimVector(laneFloor);
    placements.clear();
    sweepPlacements.clear();
    leads.clear();
}

}  // namespace zelqor
