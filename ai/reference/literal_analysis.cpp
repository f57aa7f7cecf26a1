#include "ai/reference/literal_analysis.h"

#include "ai/analysis/probe_tiles.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor::reference {
namespace {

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
            product *= lineFactor(g.premiumBoard[cell]);
            ++laid;
        }
        column += dc;
        row += dr;
    }
    return true;
}

// The cells k probe "1"s from (column, row) fill, stepping (dc, dr) over occupied cells of
// `board`; returns the product of the x3 equation squares covered, or 0 when the run
// cannot be laid.
int laneProbeCells(const GameState& g, const Board& board, int column, int row, int dc, int dr,
                   int k, std::array<int, kRackSize>& cells) {
    int product = 1;
    for (int laid = 0; laid < k; ++laid) {
        while (onBoard(column, row) && board[cellIndex(column, row)] != 0) {
            column += dc;
            row += dr;
        }
        if (!onBoard(column, row)) return 0;
        const int cell = cellIndex(column, row);
        if (g.closedCells[cell] == 1) return 0;
        cells[laid] = cell;
        if (g.premiumBoard[cell] == kTripleEquation) product *= 3;
        column += dc;
        row += dr;
    }
    return product;
}

bool isLaneLine(int index) { return index == 0 || index == 7 || index == 14; }

// Every run of 1 to humanTiles probe tiles that the premium-lane count lays with `board`
// as it stands: `probe` gets its cells and product, in the count's order.
template <typename Probe>
void forEachLaneProbe(const GameState& g, const Board& board, int humanTiles, Probe probe) {
    std::array<int, kRackSize> cells{};
    for (int k = 1; k <= humanTiles; ++k) {
        for (int c = 0; c < kBoardSide; ++c) {
            for (int r = 0; r < kBoardSide; ++r) {
                if (!isLaneLine(c) && !isLaneLine(r)) continue;
                if (g.closedCells[cellIndex(c, r)] != 0) continue;
                for (int direction = 0; direction < 2; ++direction) {
                    if (direction == 0 ? !isLaneLine(r) : !isLaneLine(c)) continue;
                    const int m = direction == 0 ? laneProbeCells(g, board, c, r, 1, 0, k, cells)
                                                 : laneProbeCells(g, board, c, r, 0, 1, k, cells);
                    if (m != 0) probe(std::span<const int>(cells.data(), k), m);
                }
            }
        }
    }
}

bool crossesTwoTriples(int product) { return product == 9 || product == 27; }

// The checks on the record, with the candidate and the probe tiles on its board.
bool recordChecksHold(GameState& g, std::span<const int>, std::span<const int>) {
    return checkPlacement(g) && checkEquations(g);
}

}  // namespace

void markSingleTileCells(GameState& g) {
    // The probes' checks rewrite resolvedBoard too; callers rely on it being untouched,
    // since between turns it must equal the committed board.
    const PlacementResult savedResult = g.placementResult;
    const Board savedTurnStart = g.turnStartBoard;
    const Board savedResolved = g.resolvedBoard;
    g.turnStartBoard = g.board;
    for (int cell = 0; cell < kCellCount; ++cell) {
        g.singleTileCells[cell] = 0;
        if (g.board[cell] != 0) continue;
        for (TileCode probe : kSingleTileProbes) {
            g.board[cell] = probe;
            if (checkPlacement(g) && checkEquations(g)) {
                g.singleTileCells[cell] = 1;
                break;
            }
        }
        g.board[cell] = 0;
    }
    g.turnStartBoard = savedTurnStart;
    g.resolvedBoard = savedResolved;
    g.placementResult = savedResult;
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
                    spots.add({c, r, static_cast<std::uint8_t>(direction), t, product});
                }
            }
        }
    }
    return spots;
}

bool probeExtension(GameState& g) { return probeExtensionWith(g, {}, &recordChecksHold); }

int countPremiumLanes(GameState& g) {
    // The map is put back at the end, so later candidates are judged against the board
    // the turn started with, not against this candidate's.
    const ByteMap savedSingles = g.singleTileCells;
    reference::markSingleTileCells(g);

    const bool openingScores = g.playerScore == 0 && g.computerScore == 0;
    if (openingScores) g.playerScore = g.computerScore = 1;
    const Board savedStart = g.turnStartBoard;
    g.turnStartBoard = g.board;
    const Board withCandidate = g.board;

    int count = 0;
    forEachLaneProbe(g, withCandidate, countRackTiles(g.handOver.playerRack),
                     [&](std::span<const int> cells, int product) {
                         g.board = withCandidate;
                         for (int cell : cells) g.board[cell] = kProbeOne;
                         if (checkPlacement(g) && crossesTwoTriples(product)) ++count;
                     });

    g.board = withCandidate;
    g.turnStartBoard = savedStart;
    if (openingScores) g.playerScore = g.computerScore = 0;
    g.singleTileCells = savedSingles;
    return count;
}

}  // namespace zelqor::reference
