/*
 * Finds which runs of dummy tiles the placement rules accept from each start cell, across and
 * down, and groups them by the product of the line premiums they cover. probeRuns lays each run on
 * the game's board and checks it; probeRunsFast walks each line once, gets the verdicts in bulk
 * and then makes the same walk over lengths, columns, rows and directions. Both append accepted
 * lengths to g.cellRuns and return the spots, and both stop with what they have found when
 * `running` is cleared.
 */
#include "ai/run_probe.h"

#include <bit>

#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor {

namespace {

// Sizes the arrays of Run, so probeRunsFast needs tilesHeld to be at most 8.
constexpr int kMaxRunTiles = 8;

int groupOf(int product) {
    for (int i = 0; i < static_cast<int>(PremiumSpots::kMultipliers.size()); ++i)
        if (PremiumSpots::kMultipliers[i] == product) return i;
    return -1;
}

// Lays `tiles` dummy tiles from (column, row) stepping (dc, dr), passing over occupied
// cells. False when the run leaves the board or meets a closed empty cell.
bool layDummyRun(GameState& g, int column, int row, int dc, int dr, int tiles, int& product) {
    product = 1;
    int laid = 0;
    while (laid < tiles) {
        // On false the tiles laid so far stay on the board, so the caller must reset it before the
        // next run.
        if (!onBoard(column, row)) return false;
        const int cell = cellIndex(column, row);
        if (g.board[cell] == 0) {
            if (g.closedCells[cell] == 1) return false;
            g.board[cell] = kProbeOne;
            product *= lineFactor(g.premiumBoard[cell]);
            ++laid;
        }
        column += dc;
        row += dr;
    }
    return true;
}

}  // namespace

std::vector<PremiumSpot> PremiumSpots::inTrialOrder() const {
    std::vector<PremiumSpot> all;
    // Groups follow the order of kMultipliers; within one, spots keep the order they were found
    // in: shorter runs first, then by column, by row, and across before down.
    for (const auto& group : byMultiplier) all.insert(all.end(), group.begin(), group.end());
    return all;
}

PremiumSpots probeRuns(GameState& g, int tilesHeld, const std::atomic<bool>& running) {
    PremiumSpots spots;
    const bool opening = isOpeningMove(g);
    for (int t = 1; t <= tilesHeld; ++t) {
        for (int c = 0; c < kBoardSide; ++c) {
            for (int r = 0; r < kBoardSide; ++r) {
                if (!running) return spots;
                g.board = g.turnStartBoard;
                g.resolvedBoard = g.turnStartBoard;
                const int start = cellIndex(c, r);
                if (g.closedCells[start] == 1) continue;
                if (opening && r != 7 && c != 7) continue;
                for (int direction = 0; direction < 2; ++direction) {
                    if (direction == 1) {
                        g.board = g.turnStartBoard;
                        g.resolvedBoard = g.turnStartBoard;
                    }
                    int product = 1;
                    const bool laid = direction == 0 ? layDummyRun(g, c, r, 1, 0, t, product)
                                                     : layDummyRun(g, c, r, 0, 1, t, product);
                    if (!laid || !checkPlacement(g)) continue;
                    auto& lengths = direction == 0 ? g.cellRuns[start].acrossLengths
                                                   : g.cellRuns[start].downLengths;
                    lengths.push_back(t);
                    // A product with no group yields no spot, though its length is already
                    // recorded for the start.
                    const int group = groupOf(product);
                    if (group >= 0)
                        spots.byMultiplier[group].push_back(
                            PremiumSpot{c, r, static_cast<std::uint8_t>(direction), t, product});
                }
            }
        }
    }
    return spots;
}

PremiumSpots probeRunsFast(GameState& g, int tilesHeld, const std::atomic<bool>& running) {
    // The cells each start's runs fill, and the equation premiums under them: a longer
    // run only adds cells to a shorter one.
    struct Run {
        std::array<int, kMaxRunTiles> cells{};
        std::array<int, kMaxRunTiles> product{};  // after laying cells[0..i]
        int reach = 0;                            // how many tiles fit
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
                    // A closed empty cell ends the reach: any longer run would have to cover it
                    // too.
                    if (g.closedCells[cell] == 1) break;
                    // With line factors 1, 3 and 2 under the first three empty cells, product
                    // holds 1, 3 and 6, so each shorter run's product is kept too.
                    product *= lineFactor(g.premiumBoard[cell]);
                    run.cells[run.reach] = cell;
                    run.product[run.reach++] = product;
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
            if (run.reach >= 2)
                accepted[start][direction] = acceptedRunsFromTwo(
                    std::span<const int>(run.cells.data(), static_cast<std::size_t>(run.reach)),
                    direction == 1, rules);
        }
    // -1 means not asked yet. The verdict is kept per cell because a lone tile has no direction
    // and several starts can lead to the same cell past occupied ones.
    std::array<std::int8_t, kCellCount> loneAccepted;
    loneAccepted.fill(-1);
    Board board = g.turnStartBoard;
    const auto alone = [&](int cell) {
        if (loneAccepted[cell] < 0) {
            board[cell] = kProbeOne;
            const int laid[1] = {cell};
            loneAccepted[cell] = checkLaidCells(board, laid, rules) ? 1 : 0;
            // Run cells are empty at the start of the turn, so 0 restores the copy for the next
            // lone tile.
            board[cell] = 0;
        }
        return loneAccepted[cell] == 1;
    };

    // The lengths accepted from each start, by bit; written to cellRuns at the end, each
    // list at once, in the order the walk finds them.
    std::array<std::array<unsigned, 2>, kCellCount> found{};
    const auto record = [&] {
        for (int start = 0; start < kCellCount; ++start)
            for (int direction = 0; direction < 2; ++direction) {
                auto& lengths = direction == 0 ? g.cellRuns[start].acrossLengths
                                               : g.cellRuns[start].downLengths;
                const unsigned all = found[start][direction];
                lengths.reserve(lengths.size() + static_cast<std::size_t>(std::popcount(all)));
                // Clears the lowest set bit each round, so lengths come out rising, as probeRuns
                // appends them: 22, with bits 1, 2 and 4 set, gives 1, 2, 4.
                for (unsigned bits = all; bits != 0; bits &= bits - 1)
                    lengths.push_back(std::countr_zero(bits));
            }
    };
    PremiumSpots spots;
    for (int t = 1; t <= tilesHeld; ++t) {
        for (int c = 0; c < kBoardSide; ++c) {
            for (int r = 0; r < kBoardSide; ++r) {
                if (!running) {
                    // Lengths found before the stop must still reach cellRuns, as probeRuns writes
                    // its own at once.
                    record();
                    return spots;
                }
                const int start = cellIndex(c, r);
                if (g.closedCells[start] == 1) continue;
                if (opening && r != 7 && c != 7) continue;
                for (int direction = 0; direction < 2; ++direction) {
                    const Run& run = runs[start][direction];
                    if (run.reach < t) continue;
                    // accepted keeps a run of t tiles at bit t - 1, while found uses bit t: three
                    // tiles are read from bit 2 and stored at bit 3. Bit 0 of accepted is not
                    // consulted, as a lone tile goes through alone.
                    if (t == 1 ? !alone(run.cells[0])
                               : (accepted[start][direction] >> (t - 1) & 1) == 0)
                        continue;
                    found[start][direction] |= 1u << t;
                    const int product = run.product[t - 1];
                    const int group = groupOf(product);
                    if (group >= 0)
                        spots.byMultiplier[group].push_back(
                            PremiumSpot{c, r, static_cast<std::uint8_t>(direction), t, product});
                }
            }
        }
    }
    record();
    return spots;
}

}  // namespace zelqor
