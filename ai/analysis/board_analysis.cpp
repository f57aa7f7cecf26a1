/*
 * Works out where tiles can go, as two separate maps of the board. markClosedCells reads the
 * committed tiles of turnStartBoard and rules cells out by fixed patterns around them. The
 * single-tile maps instead lay probe tiles on a scratch copy and put each cell to the placement
 * check. singleTileMap judges every empty cell, singleTileMapAfter carries an earlier map forward
 * and judges again only near the added tiles, and SingleTileMaps chooses between the two, keeping
 * the last board and map for its next call.
 */
#include "ai/analysis/board_analysis.h"

#include "ai/analysis/probe_tiles.h"
#include "rules/equations.h"
#include "rules/placement.h"

namespace zelqor {
namespace {

struct Direction {
    int dc, dr;
};
constexpr Direction kRight{1, 0}, kLeft{-1, 0}, kDown{0, 1}, kUp{0, -1};

// Gives 0 off the board, so a neighbour past the edge reads as an empty cell and the rules below
// need no bounds checks.
TileCode at(const GameState& g, int c, int r) {
    return onBoard(c, r) ? g.turnStartBoard[cellIndex(c, r)] : 0;
}

bool isOneDigit(TileCode t) { return t != 0 && tileClass(t) == 1; }
bool isTwoDigit(TileCode t) { return t != 0 && tileClass(t) == 2; }
bool isOperatorClass(TileCode t) { return isOperator(t); }

// Two or more equals signs in the run of tiles from (c, r) going d.
bool runHasTwoEquals(const GameState& g, int c, int r, Direction d) {
    int equals = 0;
    for (; onBoard(c, r) && at(g, c, r) != 0; c += d.dc, r += d.dr)
        if (face(at(g, c, r)) == 999) ++equals;
    return equals >= 2;
}

bool startRule(const GameState& g, int c, int r, Direction d) {
    return at(g, c, r) != 0 && runHasTwoEquals(g, c, r, d);
}

// Asked for a cell in the last row or column, with (c, r) its inner neighbour and d leading away
// from it. A tile there ends its line, so it would have to be a number; a two-digit tile, or three
// one-digit tiles such as 1, 2, 3, is taken to leave no room for another digit.
bool endRule(const GameState& g, int c, int r, Direction d) {
    const TileCode q = at(g, c, r);
    if (q == 0) return false;
    if (isTwoDigit(q)) return true;
    if (isOneDigit(q) && isOneDigit(at(g, c + d.dc, r + d.dr)) &&
        isOneDigit(at(g, c + 2 * d.dc, r + 2 * d.dr)))
        return true;
    return runHasTwoEquals(g, c, r, d);
}

bool sandwich(TileCode a, TileCode b) {
    return (isOperatorClass(a) && isTwoDigit(b)) || (isTwoDigit(a) && isOperatorClass(b));
}

// The corners are judged here alone, because the edge passes run from 1 to 13 and the sandwich
// test needs a neighbour on both sides.
bool specialCell(const GameState& g, int c, int r) {
    auto both = [&](int c1, int r1, int c2, int r2) {
        return at(g, c1, r1) != 0 && at(g, c2, r2) != 0;
    };
    switch (cellIndex(c, r)) {
        case cellIndex(0, 0):
            return startRule(g, 1, 0, kRight) || startRule(g, 0, 1, kDown);
        case cellIndex(0, 7):
            return startRule(g, 1, 7, kRight);
        case cellIndex(0, 14):
            return startRule(g, 1, 14, kRight) || endRule(g, 0, 13, kUp);
        case cellIndex(7, 0):
            return startRule(g, 7, 1, kDown);
        case cellIndex(7, 14):
            return endRule(g, 7, 13, kUp);
        case cellIndex(14, 0):
            return endRule(g, 13, 0, kLeft) || startRule(g, 14, 1, kDown);
        case cellIndex(14, 7):
            return endRule(g, 13, 7, kLeft);
        case cellIndex(14, 14):
            return endRule(g, 13, 14, kLeft) || endRule(g, 14, 13, kUp);
        case cellIndex(1, 1):
            return both(0, 1, 1, 0);
        case cellIndex(1, 13):
            return both(0, 13, 1, 14);
        case cellIndex(13, 1):
            return both(13, 0, 14, 1);
        case cellIndex(13, 13):
            return both(14, 13, 13, 14);
        default:
            return false;
    }
}

bool operatorOrEquals(TileCode t) { return isOperatorClass(t) || isEquals(t); }
// A minus is exempt because it may open a side of an equation, so a line can begin with one on the
// first row or column.
bool operatorOrEqualsNotMinus(TileCode t) { return operatorOrEquals(t) && identity(t) != 32; }

}  // namespace

void markClosedCells(GameState& g) {
    for (int c = 0; c < kBoardSide; ++c) {
        for (int r = 0; r < kBoardSide; ++r) {
            std::uint8_t& mark = g.closedCells[cellIndex(c, r)];
            // Marks are only ever set here, so one left from an earlier board would stay.
            if (mark) continue;
            if (at(g, c, r) != 0 ||
                (c >= 1 && c <= 13 && sandwich(at(g, c - 1, r), at(g, c + 1, r))) ||
                (r >= 1 && r <= 13 && sandwich(at(g, c, r - 1), at(g, c, r + 1))) ||
                specialCell(g, c, r))
                mark = 1;
        }
    }
    // Edge passes, each for open empty cells only, in this order.
    auto pass = [&](auto cellOf, auto rule) {
        for (int i = 1; i <= 13; ++i) {
            const auto [c, r] = cellOf(i);
            std::uint8_t& mark = g.closedCells[cellIndex(c, r)];
            // The rules read tiles and not marks, so what one pass closes does not change what a
            // later one finds.
            if (!mark && at(g, c, r) == 0 && rule(c, r)) mark = 1;
        }
    };
    using Cell = std::pair<int, int>;
    // A tile on the first row or column goes in front of the run beside it, so the start rule
    // applies; on the last row or column it goes behind, so the end rule does.
    pass([](int i) { return Cell{i, 0}; }, [&](int c, int) { return startRule(g, c, 1, kDown); });
    pass([](int i) { return Cell{0, i}; }, [&](int, int r) { return startRule(g, 1, r, kRight); });
    pass([](int i) { return Cell{i, 14}; }, [&](int c, int) { return endRule(g, c, 13, kUp); });
    pass([](int i) { return Cell{14, i}; }, [&](int, int r) { return endRule(g, 13, r, kLeft); });
    pass(
        [](int i) {
            return Cell{i, 1};
        },
        [&](int c, int) { return operatorOrEqualsNotMinus(at(g, c, 0)); });
    pass(
        [](int i) {
            return Cell{1, i};
        },
        [&](int, int r) { return operatorOrEqualsNotMinus(at(g, 0, r)); });
    // At the far edge the neighbour would be the last tile of the line, where a minus is no better
    // than any other operator.
    pass(
        [](int i) {
            return Cell{i, 13};
        },
        [&](int c, int) { return operatorOrEquals(at(g, c, 14)); });
    pass(
        [](int i) {
            return Cell{13, i};
        },
        [&](int, int r) { return operatorOrEquals(at(g, 14, r)); });
}

namespace {

// One empty cell's mark. Where the placement check accepts a lone tile does not depend on
// the tile, and a lone tile with a cross line is refused: the single-tile rule reads the
// cell's own mark, which must still be 0. `probed` is the board, left as it was.
void markLoneTile(Board& probed, int cell, ByteMap& marks, const PlacementRules& rules) {
    marks[cell] = 0;
    // Past the opening a lone tile with no committed neighbour is refused, whatever it is.
    if (!rules.opening && !touchesCommitted(rules.committed, cell)) return;
    const int laid[1] = {cell};
    // The first probe only serves to find the lines through the cell; the loop below then tries
    // each probe on those same lines, so the placement check runs once per cell.
    probed[cell] = kSingleTileProbes[0];
    LaidLines lines;
    if (checkLaidCells(probed, laid, rules, &lines)) {
        for (TileCode probe : kSingleTileProbes) {
            probed[cell] = probe;
            if (linesHold(probed, lines)) {
                marks[cell] = 1;
                break;
            }
        }
    }
    // The scratch board is shared by all cells, so a probe left behind would count as a neighbour
    // of the next one.
    probed[cell] = 0;
}

}  // namespace

ByteMap singleTileMap(const Board& board, bool opening) {
    ByteMap marks{};
    Board probed = board;
    const PlacementRules rules{board, marks, opening};
    for (int cell = 0; cell < kCellCount; ++cell)
        if (board[cell] == 0) markLoneTile(probed, cell, marks, rules);
    return marks;
}

ByteMap singleTileMapAfter(const Board& board, const Board& before, const ByteMap& beforeMarks,
                           const ByteMap* wanted) {
    ByteMap marks = beforeMarks;
    Board probed = board;
    const PlacementRules rules{board, marks, false};
    // A lone tile's lines reach a new tile only from the first empty cell beyond each run
    // of tiles through a new one.
    constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    ByteMap again{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (board[cell] == before[cell]) continue;
        // The cell is now occupied, and the map marks empty cells only.
        marks[cell] = 0;
        for (const auto& step : kSteps) {
            int c = columnOf(cell) + step[0], r = rowOf(cell) + step[1];
            // With old tiles in columns 5 and 6 of a row and a new one in column 7, the walk left
            // stops at column 4 and the walk right at column 8.
            while (onBoard(c, r) && board[cellIndex(c, r)] != 0) {
                c += step[0];
                r += step[1];
            }
            if (onBoard(c, r)) again[cellIndex(c, r)] = 1;
        }
    }
    // Judging waits until every new tile has been walked from, so a cell reached from several of
    // them is judged once.
    for (int cell = 0; cell < kCellCount; ++cell)
        if (again[cell] && (wanted == nullptr || (*wanted)[cell]))
            markLoneTile(probed, cell, marks, rules);
    return marks;
}

const ByteMap& SingleTileMaps::mapFor(const Board& board, bool opening) {
    bool added = known_ && !opening;
    for (int cell = 0; cell < kCellCount && added; ++cell)
        added = board_[cell] == 0 || board_[cell] == board[cell];
    // This must come before board_ is overwritten, since the update compares the old board with
    // the new one.
    map_ = added ? singleTileMapAfter(board, board_, map_) : singleTileMap(board, opening);
    board_ = board;
    // An opening map is judged by other rules, so the next call may not build on it.
    known_ = !opening;
    return map_;
}

// Whatever lies on g.board counts as committed here, so trial tiles must be lifted before the
// call.
void markSingleTileCells(GameState& g) {
    g.singleTileCells = singleTileMap(g.board, isOpeningMove(g, g.board));
}

}  // namespace zelqor
