#include "ai/vetting.h"

#include <bit>
#include <cstdlib>
#include <numeric>

#include "ai/board_analysis.h"
#include "ai/probe_tiles.h"
#include "ai/sequences.h"
#include "ai/turn_policy.h"
#include "game/bag.h"
#include "rules/equations.h"
#include "rules/placement.h"

namespace zelqor {

namespace {

bool onEquationPremium(const GameState& g, int cell) {
    return isEquationPremium(g.premiumBoard[cell]);
}

struct Cell {
    int column = 0;
    int row = 0;
    bool valid() const { return onBoard(column, row); }
    int index() const { return cellIndex(column, row); }
    Cell stepped(int dc, int dr) const { return {column + dc, row + dr}; }
};

// checkPlacement and then checkEquations, for tiles laid on `laid` only.
bool laidCellsHold(const Board& board, std::span<const int> laid, const PlacementRules& rules) {
    LaidLines lines;
    return checkLaidCells(board, laid, rules, &lines) && linesHold(board, lines);
}

bool openAndEmpty(const GameState& g, const Board& board, int cell) {
    return board[cell] == 0 && g.closedCells[cell] == 0;
}

// Two open cells beside the line, `near` next to it and `far` (-1 off the board) beyond,
// reach an equation premium, unless the candidate was an eight-tile move from a premium
// spot. The tiles of the candidate play no part.
bool twoOpenCellsExpose(const GameState& g, const Board& board, int near, int far, bool eightTiles,
                        int spotMultiplier) {
    if (eightTiles && spotMultiplier >= 2) return false;
    return far >= 0 && openAndEmpty(g, board, far) &&
           (onEquationPremium(g, near) || onEquationPremium(g, far));
}

// The extension probe's state for one call: the saved record, the direction of the main
// line and the cells that hold probe tiles. With the candidate's cells given, the checks
// read only the lines through the laid cells.
class ExtensionProbe {
public:
    ExtensionProbe(GameState& g, std::span<const int> candidate, bool fast)
        : g_(g),
          saved_(g.placementResult),
          dc_(g.placementResult.eqVertical[0] ? 0 : 1),
          dr_(g.placementResult.eqVertical[0] ? 1 : 0),
          humanTiles_(countRackTiles(g.handOver.playerRack)),
          candidate_(candidate),
          fast_(fast) {}

    bool run() { return finish(beforeSideSafe() && afterSideSafe()); }

private:
    bool beforeSideSafe() {
        Cell e{saved_.eqStartColumn[0], saved_.eqStartRow[0]};
        while (e.valid() && g_.board[e.index()] != 0) e = e.stepped(-dc_, -dr_);
        if (!e.valid() || g_.closedCells[e.index()] == 1) return true;
        const Cell f = e.stepped(-dc_, -dr_);

        lay(e, kProbeOne);
        if (bothChecksAccept() && walkFindsExposure(e, -dc_, -dr_)) return false;
        // The checks only matter on a premium square; testing that first changes no answer.
        lay(e, kProbeZero);
        if (onEquationPremium(g_, e.index()) && bothChecksAccept()) return false;
        lay(e, kProbeMinus);
        if (onEquationPremium(g_, e.index()) && bothChecksAccept()) return false;
        if (twoCellTestExposes(e, f)) return false;
        if (openEmpty(f)) {
            lay(e, kProbeTimes);
            lay(f, kProbeTwo);
            if (bothChecksAccept() && walkFindsExposure(e, -dc_, -dr_)) return false;
            clear(f);
        }
        clear(e);
        return true;
    }

    bool afterSideSafe() {
        Cell g{saved_.eqStartColumn[0], saved_.eqStartRow[0]};
        while (g.valid() && g_.board[g.index()] != 0) g = g.stepped(dc_, dr_);
        if (!g.valid() || g_.closedCells[g.index()] == 1) return true;
        const Cell h = g.stepped(dc_, dr_);

        lay(g, kProbeOne);
        if (bothChecksAccept() && walkFindsExposure(g, dc_, dr_)) return false;
        if (twoCellTestExposes(g, h)) return false;
        if (openEmpty(h)) {
            lay(g, kProbeTimes);
            lay(h, kProbeTwo);
            if (bothChecksAccept() && walkFindsExposure(g, dc_, dr_)) return false;
            clear(h);
        }
        clear(g);
        return true;
    }

    bool twoCellTestExposes(Cell near, Cell far) const {
        return twoOpenCellsExpose(g_, g_.board, near.index(), far.valid() ? far.index() : -1,
                                  g_.placementResult.eightTilesLaid != 0, g_.spotMultiplier);
    }

    bool openEmpty(Cell x) const { return x.valid() && openAndEmpty(g_, g_.board, x.index()); }

    bool hasSideTile(Cell x) const {
        const Cell a = x.stepped(-dr_, -dc_);
        const Cell b = x.stepped(dr_, dc_);
        return (a.valid() && g_.board[a.index()] != 0) || (b.valid() && g_.board[b.index()] != 0);
    }

    // Whether the human's tiles, laid from x0 onward, could reach an equation premium.
    bool walkFindsExposure(Cell x, int dc, int dr) const {
        int count = 0;
        for (;;) {
            const int cell = x.index();
            const bool empty = g_.board[cell] == 0;
            if (empty && g_.closedCells[cell] == 1) return false;
            if (empty && g_.singleTileCells[cell] == 0 && hasSideTile(x)) return false;
            if (onEquationPremium(g_, cell)) return true;
            if (empty) ++count;
            if (count == humanTiles_) return false;
            x = x.stepped(dc, dr);
            if (!x.valid()) return false;
        }
    }

    // The checks overwrite the record; the candidate's own is put back around each pair.
    bool bothChecksAccept() {
        if (fast_) {
            std::array<int, kMaxSequenceLength + 2> cells{};
            int count = 0;
            for (int cell : candidate_) cells[count++] = cell;
            for (int i = 0; i < laidCount_; ++i)
                if (g_.board[laid_[i]] != 0) cells[count++] = laid_[i];
            const PlacementRules rules{g_.turnStartBoard, g_.singleTileCells, isOpeningMove(g_)};
            return laidCellsHold(g_.board, std::span<const int>(cells.data(), count), rules);
        }
        g_.placementResult = saved_;
        const bool accepted = checkPlacement(g_) && checkEquations(g_);
        g_.placementResult = saved_;
        return accepted;
    }

    void lay(Cell x, TileCode tile) {
        g_.board[x.index()] = tile;
        remember(x);
    }
    void clear(Cell x) { g_.board[x.index()] = 0; }

    void remember(Cell x) {
        for (int i = 0; i < laidCount_; ++i)
            if (laid_[i] == x.index()) return;
        laid_[laidCount_++] = x.index();
    }

    bool finish(bool safe) {
        for (int i = 0; i < laidCount_; ++i) g_.board[laid_[i]] = 0;
        g_.placementResult = saved_;
        return safe;
    }

    GameState& g_;
    const PlacementResult saved_;
    const int dc_;
    const int dr_;
    const int humanTiles_;
    const std::span<const int> candidate_;
    const bool fast_;
    int laid_[4] = {};
    int laidCount_ = 0;
};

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

// The lane lines: rows 0, 7 and 14 across, then columns 0, 7 and 14 down.
constexpr std::array<int, 3> kLaneIndexes{0, 7, 14};
constexpr int kLaneLines = 6;

// The runs of forEachLaneProbe that cross two or three x3 equation squares, on the lane lines
// in `lines` (one bit each): along each line, each start's run lays the empty cells in order,
// and crosses two such squares only from the one it reaches second on. `probe` is given each
// start's cells, as far as a run from it reaches, and the lengths that cross two squares
// (bit t - 1 for t cells).
template <typename Probe>
void forEachTripleLane(const GameState& g, const Board& board, int humanTiles, unsigned lines,
                       Probe probe) {
    std::array<int, kRackSize> cells{};
    for (int line = 0; line < kLaneLines; ++line) {
        if ((lines & (1u << line)) == 0) continue;
        const bool down = line >= 3;
        const int index = kLaneIndexes[line % 3];
        const auto cellAt = [&](int k) { return down ? cellIndex(index, k) : cellIndex(k, index); };
        std::array<int, kBoardSide> empties{};  // the empty cells along the line
        int count = 0;
        for (int k = 0; k < kBoardSide; ++k)
            if (board[cellAt(k)] == 0) empties[count++] = cellAt(k);
        // For each empty cell, where the run from it has laid its second x3 square.
        std::array<int, kBoardSide + 1> second{};
        int nearest = kBoardSide, next = kBoardSide;
        second[count] = kBoardSide;
        for (int i = count - 1; i >= 0; --i) {
            if (g.premiumBoard[empties[i]] == kTripleEquation) {
                next = nearest;
                nearest = i;
            }
            second[i] = next;
        }
        int first = 0;  // the first empty cell at or after the start
        for (int s = 0; s < kBoardSide; ++s) {
            while (first < count && empties[first] < cellAt(s)) ++first;
            if (g.closedCells[cellAt(s)] != 0 || second[first] - first >= humanTiles) continue;
            int triples = 0, reach = 0;
            unsigned lengths = 0;
            for (; reach < humanTiles && first + reach < count; ++reach) {
                const int cell = empties[first + reach];
                if (g.closedCells[cell] == 1) break;
                if (g.premiumBoard[cell] == kTripleEquation) ++triples;
                cells[reach] = cell;
                if (triples >= 2) lengths |= 1u << reach;
            }
            if (lengths != 0)
                probe(line, std::span<const int>(cells.data(), static_cast<std::size_t>(reach)),
                      lengths);
        }
    }
}

// How many of those runs, line by line, the placement check accepts with `board` taken as
// committed.
LaneCounts countTripleLanes(const GameState& g, const Board& board, const ByteMap& singles,
                            unsigned lines) {
    const PlacementRules rules{board, singles, false};
    LaneCounts counts{};
    forEachTripleLane(g, board, countRackTiles(g.handOver.playerRack), lines,
                      [&](int line, std::span<const int> run, unsigned lengths) {
                          const bool down = line >= 3;
                          counts[line] +=
                              std::popcount(acceptedRunsFromTwo(run, down, rules) & lengths);
                      });
    return counts;
}

int total(const LaneCounts& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

constexpr unsigned kEveryLane = (1u << kLaneLines) - 1;

}  // namespace

bool leavePenaltyAllowed(const GameState& g) {
    return bagCount(g) >= kExchangeMinimumBag && !hurried(g);
}

bool leavePenaltyApplies(const GameState& g, int score) {
    return leavePenaltyAllowed(g) && paysLeavePenalty(score);
}

Rack leaveAfter(const GameState& g, std::span<const TileCode> played) {
    Rack leave = g.computerRack;
    for (TileCode tile : played) {
        const TileCode base = baseCodeOf(tile);
        for (TileCode& slot : leave) {
            if (slot == base) {
                slot = 0;
                break;
            }
        }
    }
    return leave;
}

int leavePenalty(const GameState& g, int score) {
    if (!leavePenaltyApplies(g, score)) return 0;
    std::array<TileCode, kCellCount> played{};
    int count = 0;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (g.board[cell] != g.turnStartBoard[cell]) played[count++] = g.board[cell];
    return leaveShapePenalty(g, leaveAfter(g, std::span<const TileCode>(played.data(), count)));
}

int leaveShapePenalty(const GameState& g, const Rack& leave) {
    int blanksHeld = 0, blanksLeft = 0, equalsHeld = 0, equalsLeft = 0;
    int tilesLeft = 0, digitsLeft = 0, twoDigitsLeft = 0, operatorsLeft = 0;
    for (int i = 0; i < kRackSize; ++i) {
        const TileCode held = g.computerRack[i];
        const TileCode left = leave[i];
        if (held != 0 && points(held) == 0) ++blanksHeld;
        if (held != 0 && tileClass(held) == 9) ++equalsHeld;
        if (left == 0) continue;
        ++tilesLeft;
        if (points(left) == 0) ++blanksLeft;
        switch (tileClass(left)) {
            case 9:
                ++equalsLeft;
                break;
            case 1:
                ++digitsLeft;
                break;
            case 2:
                ++twoDigitsLeft;
                break;
            case 3:
            case 4:
                ++operatorsLeft;
                break;
            default:
                break;
        }
    }

    if (blanksHeld > blanksLeft) return 999;
    if (equalsLeft >= 3) return 50;
    int p = 0;
    if (equalsLeft == 2) p = 20;
    if (equalsLeft == 0 && equalsHeld > 0) p = 30;
    p += 10 * twoDigitsLeft;
    if (equalsLeft == 2 && twoDigitsLeft >= 2) p += 10;
    if (tilesLeft < 4) return p;

    const int ops = operatorsLeft + equalsLeft;
    const int numbers = digitsLeft + twoDigitsLeft;
    if (operatorsLeft > 3)
        p += 5 * operatorsLeft;
    else if (ops > 4)
        p += 4 * ops;
    if (ops < numbers) {
        const int d = numbers - ops;
        if (d > 3) p += 5 * d;
        return p;
    }
    if (ops > 3) p += 10;
    return p;
}

bool probeExtension(GameState& g) { return ExtensionProbe(g, {}, false).run(); }

bool extensionSurelyExposed(const GameState& g, int first, int last, bool vertical, bool eightTiles,
                            int spotMultiplier) {
    const int dc = vertical ? 0 : 1, dr = vertical ? 1 : 0;
    // Each side is judged by its two-cell test at the latest, whatever the probes find.
    const auto side = [&](int end, int direction) {
        const int c = columnOf(end) + direction * dc, r = rowOf(end) + direction * dr;
        if (!onBoard(c, r) || g.closedCells[cellIndex(c, r)] == 1) return false;
        const int fc = c + direction * dc, fr = r + direction * dr;
        return twoOpenCellsExpose(g, g.turnStartBoard, cellIndex(c, r),
                                  onBoard(fc, fr) ? cellIndex(fc, fr) : -1, eightTiles,
                                  spotMultiplier);
    };
    return side(first, -1) || side(last, 1);
}

bool probeExtensionFast(GameState& g, std::span<const int> candidate) {
    return ExtensionProbe(g, candidate, true).run();
}

int countPremiumLanes(GameState& g) {
    // The map is put back at the end, so later candidates are judged against the board
    // the turn started with, not against this candidate's.
    const ByteMap savedSingles = g.singleTileCells;
    markSingleTileCells(g);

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

int countPremiumLanesFast(const GameState& g) {
    // Only probe tiles count as laid, and never as the opening.
    const bool opening = isOpeningMove(g, g.board);
    const ByteMap singles = opening || isOpeningMove(g)
                                ? singleTileMap(g.board, opening)
                                : singleTileMapAfter(g.board, g.turnStartBoard, g.singleTileCells);
    return total(countTripleLanes(g, g.board, singles, kEveryLane));
}

LaneCounts committedLanes(const GameState& g) {
    return countTripleLanes(g, g.turnStartBoard, g.singleTileCells, kEveryLane);
}

int premiumLanesAtLeast(const GameState& g, std::span<const int> cells,
                        const LaneCounts& committed) {
    // The opening's centre changes every lone tile's answer.
    if (isOpeningMove(g)) return 0;
    Board board = g.turnStartBoard;
    for (int cell : cells) board[cell] = kProbeOne;
    // A lone tile's answer can change only where its lines reach a new tile: the first
    // empty cell beyond each new tile's runs. Taking it as refused counts fewer lanes.
    ByteMap singles = g.singleTileCells;
    // A lane line whose cells, neighbours and lone-tile answers the new tiles leave alone
    // keeps its count.
    unsigned touched = 0;
    const auto touch = [&](int column, int row, int reach) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(row - kLaneIndexes[i]) <= reach) touched |= 1u << i;
            if (std::abs(column - kLaneIndexes[i]) <= reach) touched |= 1u << (3 + i);
        }
    };
    constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int cell : cells) {
        touch(columnOf(cell), rowOf(cell), 1);
        for (const auto& step : kSteps) {
            int c = columnOf(cell) + step[0], r = rowOf(cell) + step[1];
            while (onBoard(c, r) && board[cellIndex(c, r)] != 0) {
                c += step[0];
                r += step[1];
            }
            if (!onBoard(c, r)) continue;
            singles[cellIndex(c, r)] = 0;
            touch(c, r, 0);
        }
    }
    const LaneCounts recounted = countTripleLanes(g, board, singles, touched);
    int count = 0;
    for (int line = 0; line < kLaneLines; ++line)
        count += (touched & (1u << line)) ? recounted[line] : committed[line];
    return count;
}

}  // namespace zelqor
