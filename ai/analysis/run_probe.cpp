#include "ai/analysis/run_probe.h"

#include <algorithm>
#include <bit>

#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor {

namespace {

constexpr int kMaxRunTiles = 8;

}  // namespace

void PremiumSpots::add(const PremiumSpot& spot) {
    // Most runs cover no equation premium: their product is 1.
    if (spot.multiplier < kMultipliers.back()) return;
    for (std::size_t i = 0; i < kMultipliers.size(); ++i)
        if (kMultipliers[i] == spot.multiplier) byMultiplier[i].push_back(spot);
}

std::vector<PremiumSpot> PremiumSpots::inTrialOrder() const {
    std::vector<PremiumSpot> all;
    for (const auto& group : byMultiplier) all.insert(all.end(), group.begin(), group.end());
    return all;
}

PremiumSpots probeRuns(GameState& g, int tilesHeld, const std::atomic<bool>& running) {
    // The cells each start's runs fill, and the equation premiums under them: a longer
    // run only adds cells to a shorter one. Kept narrow, as every start has two.
    struct Run {
        std::array<std::uint8_t, kMaxRunTiles> cells{};
        std::array<std::uint16_t, kMaxRunTiles> product{};  // after laying cells[0..i]
        int reach = 0;                                      // how many tiles fit
    };
    const bool opening = isOpeningMove(g);
    std::array<std::array<Run, 2>, kCellCount> runs;
    for (int start = 0; start < kCellCount; ++start) {
        for (int direction = 0; direction < 2; ++direction) {
            Run& run = runs[start][direction];
            int column = columnOf(start), row = rowOf(start);
            int product = 1;
            while (run.reach < tilesHeld && onBoard(column, row)) {
                const int cell = cellIndex(column, row);
                if (g.turnStartBoard[cell] == 0) {
                    if (g.closedCells[cell] == 1) break;
                    product *= lineFactor(g.premiumBoard[cell]);
                    run.cells[run.reach] = static_cast<std::uint8_t>(cell);
                    run.product[run.reach++] = static_cast<std::uint16_t>(product);
                }
                column += direction == 0 ? 1 : 0;
                row += direction == 0 ? 0 : 1;
            }
        }
    }

    // The verdicts on runs of two or more tiles, per start and direction; a lone tile's, per
    // cell, once asked.
    const PlacementRules rules{g.turnStartBoard, g.singleTileCells, opening};
    std::array<std::array<unsigned, 2>, kCellCount> accepted{};
    for (int start = 0; start < kCellCount; ++start)
        for (int direction = 0; direction < 2; ++direction) {
            const Run& run = runs[start][direction];
            if (run.reach < 2) continue;
            std::array<int, kMaxRunTiles> cells{};
            std::copy_n(run.cells.begin(), run.reach, cells.begin());
            accepted[start][direction] = acceptedRunsFromTwo(
                std::span<const int>(cells.data(), static_cast<std::size_t>(run.reach)),
                direction == 1, rules);
        }
    std::array<std::int8_t, kCellCount> loneAccepted;
    loneAccepted.fill(-1);
    Board board = g.turnStartBoard;
    const auto alone = [&](int cell) {
        if (loneAccepted[cell] < 0) {
            board[cell] = kProbeOne;
            const int laid[1] = {cell};
            loneAccepted[cell] = checkLaidCells(board, laid, rules) ? 1 : 0;
            board[cell] = 0;
        }
        return loneAccepted[cell] == 1;
    };
    // The lengths each start's runs may take, by bit.
    std::array<std::array<unsigned, 2>, kCellCount> fits{};
    for (int start = 0; start < kCellCount; ++start) {
        if (g.closedCells[start] == 1) continue;
        if (opening && rowOf(start) != 7 && columnOf(start) != 7) continue;
        for (int direction = 0; direction < 2; ++direction) {
            const Run& run = runs[start][direction];
            if (run.reach == 0) continue;
            fits[start][direction] =
                accepted[start][direction] << 1 | (alone(run.cells[0]) ? 2u : 0u);
        }
    }

    // The lengths accepted from each start, by bit; written to cellRuns at the end, each
    // list at once, in the order the walk finds them.
    std::array<std::array<unsigned, 2>, kCellCount> found{};
    const auto record = [&] {
        for (int start = 0; start < kCellCount; ++start)
            for (int direction = 0; direction < 2; ++direction) {
                auto& lengths = direction == 0 ? g.cellRuns[start].acrossLengths
                                               : g.cellRuns[start].downLengths;
                const unsigned all = found[start][direction];
                if (all == 0) continue;
                lengths.reserve(lengths.size() + static_cast<std::size_t>(std::popcount(all)));
                for (unsigned bits = all; bits != 0; bits &= bits - 1)
                    lengths.push_back(std::countr_zero(bits));
            }
    };
    PremiumSpots spots;
    for (int t = 1; t <= tilesHeld; ++t) {
        for (int c = 0; c < kBoardSide; ++c) {
            if (!running) {
                record();
                return spots;
            }
            for (int r = 0; r < kBoardSide; ++r) {
                const int start = cellIndex(c, r);
                for (int direction = 0; direction < 2; ++direction) {
                    if ((fits[start][direction] >> t & 1) == 0) continue;
                    found[start][direction] |= 1u << t;
                    const int product = runs[start][direction].product[t - 1];
                    spots.add({c, r, static_cast<std::uint8_t>(direction), t, product});
                }
            }
        }
    }
    record();
    return spots;
}

}  // namespace zelqor
