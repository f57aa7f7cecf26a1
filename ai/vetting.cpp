#include "ai/vetting.h"

#include "ai/board_analysis.h"
#include "ai/probe_tiles.h"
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

// The extension probe's state for one call: the saved record, the direction of the main
// line and the cells that hold probe tiles.
class ExtensionProbe {
public:
    explicit ExtensionProbe(GameState& g)
        : g_(g),
          saved_(g.placementResult),
          dc_(g.placementResult.eqVertical[0] ? 0 : 1),
          dr_(g.placementResult.eqVertical[0] ? 1 : 0),
          humanTiles_(countRackTiles(g.handOver.playerRack)) {}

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

    // Two open cells beside the line reach an equation premium unless the candidate was
    // an eight-tile move from a premium spot.
    bool twoCellTestExposes(Cell near, Cell far) const {
        if (g_.placementResult.eightTilesLaid != 0 && g_.spotMultiplier >= 2) return false;
        return openEmpty(far) &&
               (onEquationPremium(g_, near.index()) || onEquationPremium(g_, far.index()));
    }

    bool openEmpty(Cell x) const {
        return x.valid() && g_.board[x.index()] == 0 && g_.closedCells[x.index()] == 0;
    }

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
    int laid_[4] = {};
    int laidCount_ = 0;
};

// Lays k probe "1"s from (column, row) stepping (dc, dr) over occupied cells; returns the
// product of the x3 equation squares covered, or 0 when the run cannot be laid.
int layLaneProbe(GameState& g, int column, int row, int dc, int dr, int k) {
    int product = 1;
    for (int laid = 0; laid < k; ++laid) {
        while (onBoard(column, row) && g.board[cellIndex(column, row)] != 0) {
            column += dc;
            row += dr;
        }
        if (!onBoard(column, row)) return 0;
        const int cell = cellIndex(column, row);
        if (g.closedCells[cell] == 1) return 0;
        g.board[cell] = kProbeOne;
        if (g.premiumBoard[cell] == kTripleEquation) product *= 3;
        column += dc;
        row += dr;
    }
    return product;
}

bool isLaneLine(int index) { return index == 0 || index == 7 || index == 14; }

}  // namespace

int leavePenalty(const GameState& g, int score) {
    if (bagCount(g) < kExchangeMinimumBag || score >= 50 || hurried(g)) return 0;

    Rack leave = g.computerRack;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (g.board[cell] == g.turnStartBoard[cell]) continue;
        const TileCode base = baseCodeOf(g.board[cell]);
        for (TileCode& slot : leave) {
            if (slot == base) {
                slot = 0;
                break;
            }
        }
    }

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

bool probeExtension(GameState& g) { return ExtensionProbe(g).run(); }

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

    const int humanTiles = countRackTiles(g.handOver.playerRack);
    int count = 0;
    for (int k = 1; k <= humanTiles; ++k) {
        for (int c = 0; c < kBoardSide; ++c) {
            for (int r = 0; r < kBoardSide; ++r) {
                if (!isLaneLine(c) && !isLaneLine(r)) continue;
                if (g.closedCells[cellIndex(c, r)] != 0) continue;
                for (int direction = 0; direction < 2; ++direction) {
                    if (direction == 0 ? !isLaneLine(r) : !isLaneLine(c)) continue;
                    g.board = withCandidate;
                    const int m = direction == 0 ? layLaneProbe(g, c, r, 1, 0, k)
                                                 : layLaneProbe(g, c, r, 0, 1, k);
                    if (m == 0) continue;
                    if (checkPlacement(g) && (m == 9 || m == 27)) ++count;
                }
            }
        }
    }

    g.board = withCandidate;
    g.turnStartBoard = savedStart;
    if (openingScores) g.playerScore = g.computerScore = 0;
    g.singleTileCells = savedSingles;
    return count;
}

}  // namespace zelqor
