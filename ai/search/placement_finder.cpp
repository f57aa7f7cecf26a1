#include "ai/search/placement_finder.h"

#include <algorithm>
#include <climits>

namespace zelqor {

static_assert(kCellCount * 2 * kMaxSequenceLength <= INT16_MAX, "placement ids fit idOf_");

RunLengths runLengths(const GameState& g) {
    RunLengths lengths{};
    for (int cell = 0; cell < kCellCount; ++cell) {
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
    const int dc = direction == 0 ? 1 : 0;
    const int dr = direction == 0 ? 0 : 1;
    int column = columnOf(start), row = rowOf(start);
    std::array<std::uint8_t, kMaxSequenceLength> cells{};
    for (int i = 0; i < length; ++i) {
        while (onBoard(column, row) && (*committed_)[cellIndex(column, row)] != 0) {
            column += dc;
            row += dr;
        }
        if (!onBoard(column, row)) return -1;
        cells[i] = static_cast<std::uint8_t>(cellIndex(column, row));
        column += dc;
        row += dr;
    }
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
    for (int length = 1; length <= kMaxSequenceLength; ++length) {
        int start = 0;
        for (int cell = 0; cell < kCellCount; ++cell) {
            for (int direction = 0; direction < 2; ++direction) {
                if ((lengths[cell][direction] >> length & 1) == 0) continue;
                const int id = finder.placementFor(cell, direction, length, found);
                if (id >= static_cast<int>(starts.size())) starts.push_back(INT_MAX);
                if (id >= 0) starts[id] = std::min(starts[id], start);
                ++start;
            }
        }
    }
}

}  // namespace zelqor
