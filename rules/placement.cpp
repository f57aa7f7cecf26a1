#include "rules/placement.h"

#include <algorithm>

#include "rules/choices.h"

namespace zelqor {
namespace {

// Answers no question: used where every laid tile is already resolved.
class NoChooser final : public Chooser {
public:
    TileCode choose(TileCode, std::span<const TileCode>) override { return 0; }
};

bool endsLineBadly(TileCode t) { return isPlus(t) || isTimesOrDivide(t) || isEquals(t); }

// The main line: along row `index` (vertical false) or down column `index`.
struct MainLine {
    int index = 0;
    bool vertical = false;
    int first = 0;  // position of the first new tile along the line
    int last = 0;   // position of the last new tile
    int cellAt(int k) const { return vertical ? cellIndex(index, k) : cellIndex(k, index); }
};

enum class LineSearch { Found, NotHere, Refused };

// Tries row (vertical false) or column `index` as the main line.
LineSearch tryLine(const GameState& g, const ByteMap& isNew, int newCount, int index, bool vertical,
                   MainLine& line) {
    line = {index, vertical, 0, 0};
    int count = 0;
    for (int k = 0; k < kBoardSide; ++k) {
        if (!isNew[line.cellAt(k)]) continue;
        if (count == 0) line.first = k;
        line.last = k;
        ++count;
    }
    if (count != newCount) return LineSearch::NotHere;
    const Board& b = g.board;
    if (line.first > 0 && endsLineBadly(b[line.cellAt(line.first - 1)])) return LineSearch::Refused;
    if (line.last < 14) {
        const TileCode after = b[line.cellAt(line.last + 1)];
        if (endsLineBadly(after)) return LineSearch::Refused;
        if (isMinus(after) && line.last + 2 <= 14 && b[line.cellAt(line.last + 2)] == 0)
            return LineSearch::Refused;
    }
    if (!vertical && count == 1) {
        const bool before = line.first > 0 && b[line.cellAt(line.first - 1)] != 0;
        const bool after = line.last < 14 && b[line.cellAt(line.last + 1)] != 0;
        if (!before && !after) return LineSearch::NotHere;
    }
    return LineSearch::Found;
}

// Copies the line through `start` running `vertical` into equation slot `slot`.
void recordLine(GameState& g, int slot, int column, int row, bool vertical) {
    const Board& b = g.resolvedBoard;
    const int dc = vertical ? 0 : 1;
    const int dr = vertical ? 1 : 0;
    while (onBoard(column - dc, row - dr) && b[cellIndex(column - dc, row - dr)] != 0) {
        column -= dc;
        row -= dr;
    }
    PlacementResult& pr = g.placementResult;
    pr.eqStartColumn[slot] = column;
    pr.eqStartRow[slot] = row;
    pr.eqPresent[slot] = 1;
    pr.eqVertical[slot] = vertical ? 1 : 0;
    for (int pos = 0; onBoard(column, row) && b[cellIndex(column, row)] != 0; ++pos) {
        const int cell = cellIndex(column, row);
        g.equationTiles[pos][slot] = b[cell];
        pr.equationBoard[cell] = b[cell];
        column += dc;
        row += dr;
    }
}

bool checkPlacementWith(GameState& g, Chooser& chooser) {
    for (auto& position : g.equationTiles) position.fill(0);
    g.placementResult = PlacementResult{};
    PlacementResult& pr = g.placementResult;

    const bool opening = isOpeningMove(g);
    if (opening && g.board[cellIndex(7, 7)] == 0) return false;

    ByteMap isNew{};
    int newCount = 0;
    int contactCount = 0;
    g.resolvedBoard = g.board;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (g.board[cell] == g.turnStartBoard[cell]) continue;
        isNew[cell] = 1;
        ++newCount;
        const int c = columnOf(cell), r = rowOf(cell);
        constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& step : kSteps) {
            const int nc = c + step[0], nr = r + step[1];
            if (onBoard(nc, nr) && g.turnStartBoard[cellIndex(nc, nr)] != 0) ++contactCount;
        }
    }
    if (newCount == 0) return false;
    if (!opening && contactCount == 0) return false;

    MainLine line;
    LineSearch found = LineSearch::NotHere;
    for (int vertical = 0; vertical < 2 && found == LineSearch::NotHere; ++vertical) {
        for (int index = 0; index < kBoardSide; ++index) {
            found = tryLine(g, isNew, newCount, index, vertical != 0, line);
            if (found != LineSearch::NotHere) break;
        }
    }
    if (found != LineSearch::Found) return false;
    if (newCount == 8) pr.eightTilesLaid = 1;

    // Every new tile must lie on the recorded main line, or it would be committed unscored.
    for (int k = line.first; k <= line.last; ++k)
        if (g.board[line.cellAt(k)] == 0) return false;

    // Side-contact walk: two neighbouring new tiles may not both touch the same side.
    std::uint8_t crossMark[kBoardSide] = {};
    int sideCount[2] = {0, 0};
    for (int k = line.first; k < kBoardSide && g.board[line.cellAt(k)] != 0; ++k) {
        const int cell = line.cellAt(k);
        if (!isNew[cell]) {
            sideCount[0] = sideCount[1] = 0;
            continue;
        }
        const int c = columnOf(cell), r = rowOf(cell);
        for (int side = 0; side < 2; ++side) {
            const int delta = side == 0 ? -1 : 1;
            const int nc = line.vertical ? c + delta : c;
            const int nr = line.vertical ? r : r + delta;
            if (!onBoard(nc, nr)) continue;
            if (g.board[cellIndex(nc, nr)] == 0) {
                sideCount[side] = 0;
                continue;
            }
            crossMark[k] = 1;
            if (++sideCount[side] == 2) return false;
        }
    }

    if (g.computerTurn == 0 && !resolveChoices(g, line.index, line.vertical, chooser)) return false;

    int slot = 1;
    for (int k = line.first; k < kBoardSide; ++k) {
        if (!crossMark[k]) continue;
        // Nine records hold the main line and eight cross lines; more cannot be scored.
        if (slot == kEquationSlots) return false;
        const int cell = line.cellAt(k);
        recordLine(g, slot++, columnOf(cell), rowOf(cell), !line.vertical);
    }

    if (pr.eqPresent[1]) {
        for (int k = line.first; k < kBoardSide && isNew[line.cellAt(k)]; ++k)
            if (crossMark[k] && g.singleTileCells[line.cellAt(k)] != 1) return false;
    }

    const int firstCell = line.cellAt(line.first);
    recordLine(g, 0, columnOf(firstCell), rowOf(firstCell), line.vertical);
    return true;
}

}  // namespace

bool isOpeningMove(const GameState& g) {
    // The scores first: a first move made only of blanks scores 0 and leaves them both 0.
    return g.playerScore == 0 && g.computerScore == 0 &&
           std::ranges::all_of(g.turnStartBoard, [](TileCode t) { return t == 0; });
}

bool checkPlacement(GameState& g, Chooser& chooser) { return checkPlacementWith(g, chooser); }

bool checkPlacement(GameState& g) {
    NoChooser none;
    return checkPlacementWith(g, none);
}

}  // namespace zelqor
