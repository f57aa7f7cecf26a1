#include "ai/run_probe.h"

#include "rules/placement.h"

namespace zelqor {

namespace {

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
        if (!onBoard(column, row)) return false;
        const int cell = cellIndex(column, row);
        if (g.board[cell] == 0) {
            if (g.closedCells[cell] == 1) return false;
            g.board[cell] = kProbeOne;
            if (g.premiumBoard[cell] == kTripleEquation) product *= 3;
            if (g.premiumBoard[cell] == kDoubleEquation) product *= 2;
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

}  // namespace zelqor
