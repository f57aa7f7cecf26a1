/*
 * Turns trial starts into distinct placements, each known by its index in `found`.
 * findSweepPlacements packs the starts that have run lengths, then asks placementFor about each
 * length their bits allow; placementFor steps over committed tiles and looks the result up in
 * idOf_. startTurn must run first, since it sets the board and clears the ids, and one `found`
 * list must serve the whole turn because the ids index it.
 */
#include "ai/search/placement_finder.h"

#include <algorithm>
#include <climits>

namespace zelqor {

static_assert(kCellCount * 2 * kMaxSequenceLength <= INT16_MAX, "placement ids fit idOf_");

RunLengths runLengths(const GameState& g) {
    RunLengths lengths{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Length n sets bit n, so lengths 2 and 4 give 20, and a repeated length changes nothing.
        for (int length : g.cellRuns[cell].acrossLengths) lengths[cell][0] |= 1u << length;
        for (int length : g.cellRuns[cell].downLengths) lengths[cell][1] |= 1u << length;
    }
    return lengths;
}

void PlacementFinder::startTurn(const Board& committed) {
    committed_ = &committed;
    std::fill(idOf_.begin(), idOf_.end(), -1);
}

int PlacementFinder::placementFor(int start, int direction, int length,
                                  std::vector<PlacementCells>& found) {
    // Across steps a column, down a row; the line ends at the board's edge.
    const int step = direction == 0 ? kBoardSide : 1;
    const int end = start + step * (kBoardSide - (direction == 0 ? columnOf(start) : rowOf(start)));
    const Board& committed = *committed_;
    std::array<std::uint8_t, kMaxSequenceLength> cells{};
    int cell = start;
    for (int i = 0; i < length; ++i, cell += step) {
        while (cell != end && committed[cell] != 0) cell += step;
        if (cell == end) return -1;
        cells[i] = static_cast<std::uint8_t>(cell);
    }
    // The key holds the first filled cell, not the start, so starts on committed tiles just before
    // that cell reach the same id.
    std::int16_t& id = idOf_[(cells[0] * 2 + direction) * (kMaxSequenceLength + 1) + length];
    if (id >= 0) return id;
    id = static_cast<std::int16_t>(found.size());
    found.push_back(
        {static_cast<std::uint8_t>(direction), static_cast<std::uint8_t>(length), cells});
    return id;
}

void findSweepPlacements(PlacementFinder& finder, const RunLengths& lengths,
                         std::vector<PlacementCells>& found, std::vector<int>& starts) {
    starts.assign(found.size(), INT_MAX);
    // The starts with a run of any length, in the walk's order; most cells have none.
    std::array<std::uint16_t, kCellCount * 2> withRuns;
    int count = 0;
    for (int cell = 0; cell < kCellCount; ++cell)
        for (int direction = 0; direction < 2; ++direction)
            if (lengths[cell][direction] != 0)
                withRuns[count++] = static_cast<std::uint16_t>(cell * 2 + direction);
    for (int length = 1; length <= kMaxSequenceLength; ++length) {
        int start = 0;
        for (int i = 0; i < count; ++i) {
            const int cell = withRuns[i] / 2, direction = withRuns[i] % 2;
            if ((lengths[cell][direction] >> length & 1) == 0) continue;
            const int id = finder.placementFor(cell, direction, length, found);
            // A new id equals the old size of `found`, which `starts` matches, so one push keeps
            // them level.
            if (id >= static_cast<int>(starts.size())) starts.push_back(INT_MAX);
            if (id >= 0) starts[id] = std::min(starts[id], start);
            // Counts starts that do not fit too, and begins again at 0 for each length.
            ++start;
        }
    }
}

}  // namespace zelqor
