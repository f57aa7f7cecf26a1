#include "rules/placement.h"

#include <algorithm>

#include "rules/choices.h"

namespace zelqor {
namespace {

constexpr int kCentre = cellIndex(7, 7);

// Answers no question: used where every laid tile is already resolved.
class NoChooser final : public Chooser {
public:
    TileCode choose(TileCode, std::span<const TileCode>) override { return 0; }
};

// The contact rule: past the opening, some laid tile touches a committed one.
bool anyTouchesCommitted(const Board& committed, std::span<const int> laid) {
    return std::any_of(laid.begin(), laid.end(),
                       [&](int cell) { return touchesCommitted(committed, cell); });
}

// End rules: the laid tiles may not continue a line from a plus, times, divide or equals,
// nor run into one, nor into a minus with an empty cell after it.
bool endsLineBadly(TileCode t) { return isPlus(t) || isTimesOrDivide(t) || isEquals(t); }

bool endRuleBeforeHolds(const Board& board, const BoardLine& line, int first) {
    return first == 0 || !endsLineBadly(board[line.cellAt(first - 1)]);
}

bool endRuleAfterHolds(const Board& board, const BoardLine& line, int last) {
    if (last == kBoardSide - 1) return true;
    const TileCode after = board[line.cellAt(last + 1)];
    if (endsLineBadly(after)) return false;
    return !(isMinus(after) && last + 2 < kBoardSide && board[line.cellAt(last + 2)] == 0);
}

// Whether an occupied cell lies beside `cell` on either side of a line running `vertical`:
// a line then crosses it.
bool hasSideTile(const Board& board, int cell, bool vertical) {
    const int c = columnOf(cell), r = rowOf(cell);
    return vertical
               ? (c > 0 && board[cell - kBoardSide] != 0) ||
                     (c < kBoardSide - 1 && board[cell + kBoardSide] != 0)
               : (r > 0 && board[cell - 1] != 0) || (r < kBoardSide - 1 && board[cell + 1] != 0);
}

// The side-contact rule: two neighbouring laid tiles on the main line may not both touch an
// occupied cell on the same side. A committed tile between them parts them.
class SideContactWalk {
public:
    void passCommitted() { touching_ = {0, 0}; }

    // A laid tile at `cell`; false when the rule refuses it. `crossed` tells whether a line
    // crosses it.
    bool passLaid(const Board& board, int cell, bool vertical, bool& crossed) {
        crossed = false;
        bool allowed = true;
        const int c = columnOf(cell), r = rowOf(cell);
        for (int side = 0; side < 2; ++side) {
            const int delta = side == 0 ? -1 : 1;
            const int nc = vertical ? c + delta : c, nr = vertical ? r : r + delta;
            if (!onBoard(nc, nr)) continue;
            if (board[cellIndex(nc, nr)] == 0) {
                touching_[side] = 0;
                continue;
            }
            crossed = true;
            if (++touching_[side] == 2) allowed = false;
        }
        return allowed;
    }

private:
    std::array<int, 2> touching_{};  // per side: the laid tiles in a row that touch it
};

enum class LineSearch { Found, NotHere, Refused };

// Tries the row or column that holds every laid tile as the main line.
LineSearch tryLine(const Board& board, std::span<const int> laid, MainLine& main) {
    const BoardLine& line = main.line;
    main.first = kBoardSide;
    main.last = -1;
    for (int cell : laid) {
        main.first = std::min(main.first, line.positionOf(cell));
        main.last = std::max(main.last, line.positionOf(cell));
    }
    if (!endRuleBeforeHolds(board, line, main.first) || !endRuleAfterHolds(board, line, main.last))
        return LineSearch::Refused;
    // A lone tile runs along its row only with a neighbour in it.
    if (!line.vertical && laid.size() == 1) {
        const bool before = main.first > 0 && board[line.cellAt(main.first - 1)] != 0;
        const bool after = main.last < kBoardSide - 1 && board[line.cellAt(main.last + 1)] != 0;
        if (!before && !after) return LineSearch::NotHere;
    }
    return LineSearch::Found;
}

// Copies a line of resolvedBoard into equation record `slot`.
void recordLine(GameState& g, int slot, const LineCells& line, bool vertical) {
    PlacementResult& pr = g.placementResult;
    pr.eqStartColumn[slot] = columnOf(line.cells[0]);
    pr.eqStartRow[slot] = rowOf(line.cells[0]);
    pr.eqPresent[slot] = 1;
    pr.eqVertical[slot] = vertical ? 1 : 0;
    for (int pos = 0; pos < line.count; ++pos) {
        const TileCode tile = g.resolvedBoard[line.cells[pos]];
        g.equationTiles[pos][slot] = tile;
        pr.equationBoard[line.cells[pos]] = tile;
    }
}

}  // namespace

bool isOpeningMove(const GameState& g) { return isOpeningMove(g, g.turnStartBoard); }

bool isOpeningMove(const GameState& g, const Board& committed) {
    // The scores first: a first move made only of blanks scores 0 and leaves them both 0.
    return g.playerScore == 0 && g.computerScore == 0 &&
           std::all_of(committed.begin(), committed.end(), [](TileCode t) { return t == 0; });
}

bool findMainLine(const Board& board, std::span<const int> laid, const PlacementRules& rules,
                  MainLine& main) {
    const Board& committed = rules.committed;
    if (rules.opening && board[kCentre] == 0) return false;
    if (laid.empty()) return false;
    if (!rules.opening && !anyTouchesCommitted(committed, laid)) return false;

    const bool sameRow = std::all_of(laid.begin(), laid.end(),
                                     [&](int cell) { return rowOf(cell) == rowOf(laid[0]); });
    const bool sameColumn = std::all_of(
        laid.begin(), laid.end(), [&](int cell) { return columnOf(cell) == columnOf(laid[0]); });
    LineSearch found = LineSearch::NotHere;
    if (sameRow) {
        main = {{rowOf(laid[0]), false}};
        found = tryLine(board, laid, main);
    }
    if (found == LineSearch::NotHere && sameColumn) {
        main = {{columnOf(laid[0]), true}};
        found = tryLine(board, laid, main);
    }
    if (found != LineSearch::Found) return false;

    // Every laid tile must lie on the main line, or it would be committed unscored.
    const BoardLine& line = main.line;
    for (int k = main.first; k <= main.last; ++k)
        if (board[line.cellAt(k)] == 0) return false;

    SideContactWalk walk;
    for (int k = main.first; k < kBoardSide && board[line.cellAt(k)] != 0; ++k) {
        const int cell = line.cellAt(k);
        if (board[cell] == committed[cell]) {
            walk.passCommitted();
            continue;
        }
        bool crossed = false;
        if (!walk.passLaid(board, cell, line.vertical, crossed)) return false;
        main.crossed[k] = crossed;
        main.crossings += crossed ? 1 : 0;
    }
    return true;
}

bool crossingsAllowed(const Board& board, const MainLine& main, const PlacementRules& rules) {
    // Nine records hold the main line and eight cross lines; more cannot be scored.
    if (main.crossings >= kEquationSlots) return false;
    for (int k = main.first; k < kBoardSide; ++k) {
        const int cell = main.line.cellAt(k);
        if (board[cell] == rules.committed[cell]) break;
        if (main.crossed[k] && rules.singleTiles[cell] != 1) return false;
    }
    return true;
}

LaidLines readLines(const Board& board, const MainLine& main, int laidCount) {
    LaidLines lines;
    lines.vertical = main.line.vertical;
    lines.eightTilesLaid = laidCount == kRackSize;
    lines.main = readLine(board, main.line.cellAt(main.first), main.line.vertical);
    for (int k = main.first; k < kBoardSide; ++k)
        if (main.crossed[k])
            lines.crosses[lines.crossCount++] =
                readLine(board, main.line.cellAt(k), !main.line.vertical);
    return lines;
}

bool checkLaidCells(const Board& board, std::span<const int> laid, const PlacementRules& rules,
                    LaidLines* lines) {
    MainLine main;
    if (!findMainLine(board, laid, rules, main) || !crossingsAllowed(board, main, rules))
        return false;
    if (lines != nullptr) *lines = readLines(board, main, static_cast<int>(laid.size()));
    return true;
}

LaidLines readLaidLines(const Board& board, std::span<const int> laid, bool vertical) {
    LaidLines lines;
    lines.vertical = vertical;
    lines.eightTilesLaid = laid.size() == kRackSize;
    lines.main = readLine(board, laid[0], vertical);
    for (int cell : laid)
        if (hasSideTile(board, cell, vertical))
            lines.crosses[lines.crossCount++] = readLine(board, cell, !vertical);
    return lines;
}

unsigned acceptedRunsFromTwo(std::span<const int> cells, bool vertical,
                             const PlacementRules& rules) {
    const Board& committed = rules.committed;
    // The run touches a committed tile from its first tile that does; past the opening, a run
    // that touches none is refused at every length.
    const auto touching = std::find_if(cells.begin(), cells.end(),
                                       [&](int cell) { return touchesCommitted(committed, cell); });
    if (!rules.opening && touching == cells.end()) return 0;
    const std::size_t firstContact = static_cast<std::size_t>(touching - cells.begin());
    const BoardLine line{vertical ? columnOf(cells[0]) : rowOf(cells[0]), vertical};
    if (!endRuleBeforeHolds(committed, line, line.positionOf(cells[0]))) return 0;
    // The check's walk, carried on as each run adds a tile: the walk of a run ends at the
    // empty cell that the next tile fills. A tile's sides lie off the line, so the committed
    // board shows them as the run's board does.
    SideContactWalk walk;
    bool coversCentre = false;
    bool leading = true;  // still among the laid tiles before any committed one
    int crossings = 0;
    unsigned accepted = 0;
    for (std::size_t t = 1; t <= cells.size(); ++t) {
        const int cell = cells[t - 1];
        coversCentre = coversCentre || cell == kCentre;
        bool crossed = false;
        if (!walk.passLaid(committed, cell, vertical, crossed)) break;
        crossings += crossed ? 1 : 0;
        if (crossed && leading && rules.singleTiles[cell] != 1) break;
        if (crossings >= kEquationSlots) break;
        const int last = line.positionOf(cell);
        for (int k = last + 1; k < kBoardSide && committed[line.cellAt(k)] != 0; ++k) {
            walk.passCommitted();
            leading = false;
        }
        if (t >= 2 && (rules.opening ? coversCentre : t > firstContact) &&
            endRuleAfterHolds(committed, line, last))
            accepted |= 1u << (t - 1);
    }
    return accepted;
}

bool checkPlacement(GameState& g, Chooser& chooser) {
    for (auto& position : g.equationTiles) position.fill(0);
    g.placementResult = PlacementResult{};
    g.resolvedBoard = g.board;
    std::array<int, kCellCount> laid{};
    int count = 0;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (g.board[cell] != g.turnStartBoard[cell]) laid[count++] = cell;
    const std::span<const int> laidCells(laid.data(), static_cast<std::size_t>(count));

    const PlacementRules rules{g.turnStartBoard, g.singleTileCells, isOpeningMove(g)};
    MainLine main;
    if (!findMainLine(g.board, laidCells, rules, main)) return false;
    if (g.computerTurn == 0 &&
        !resolveChoices(g.resolvedBoard, main.line.index, main.line.vertical, chooser))
        return false;
    if (!crossingsAllowed(g.board, main, rules)) return false;

    const LaidLines lines = readLines(g.resolvedBoard, main, count);
    g.placementResult.eightTilesLaid = lines.eightTilesLaid ? 1 : 0;
    recordLine(g, 0, lines.main, lines.vertical);
    for (int x = 0; x < lines.crossCount; ++x)
        recordLine(g, x + 1, lines.crosses[x], !lines.vertical);
    return true;
}

bool checkPlacement(GameState& g) {
    NoChooser none;
    return checkPlacement(g, none);
}

}  // namespace zelqor
