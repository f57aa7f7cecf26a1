/*
 * Decides whether tiles newly laid on a board make a legal placement, first by geometry against
 * the committed board and then by the equations they form. checkLaidCells picks the row or column,
 * applies the layout rules and fills a LaidLines, which linesHold then evaluates line by line;
 * laidCellsHold chains the two. readLaidLines fills the same structure without testing anything,
 * and acceptedRunsFromTwo answers the layout question for growing runs before any tile is laid.
 * Cell indices run down a column, so cell ± 1 changes the row and cell ± kBoardSide the column. No
 * board is modified here.
 */
#include "ai/laid_placement.h"

#include "rules/equations.h"

namespace zelqor {
namespace {

// Minus is left out because tryLine accepts it next to the laid span, except after the span with
// an empty cell behind it.
bool endsLineBadly(TileCode t) { return isPlus(t) || isTimesOrDivide(t) || isEquals(t); }

// A row (vertical false) or column of the board, by position 0..14 along it.
struct Line {
    int index = 0;
    bool vertical = false;
    int cellAt(int k) const { return vertical ? cellIndex(index, k) : cellIndex(k, index); }
};

int positionOn(const Line& line, int cell) { return line.vertical ? rowOf(cell) : columnOf(cell); }

// Only NotHere lets checkLaidCells go on to try the column; Refused rejects the whole placement.
enum class LineSearch { Found, NotHere, Refused };

// The placement check's test of the row or column that holds every laid tile.
LineSearch tryLine(const Board& b, std::span<const int> laid, const Line& line, int& first,
                   int& last) {
    // The laid cells may come in any order. Both bounds start outside 0..14, so the first cell
    // replaces them.
    first = kBoardSide;
    last = -1;
    for (int cell : laid) {
        const int k = positionOn(line, cell);
        if (k < first) first = k;
        if (k > last) last = k;
    }
    // first and last are the extremes of the laid cells, so the tiles just outside them were on
    // the board already. Such a neighbour refuses the placement whatever tiles were laid.
    if (first > 0 && endsLineBadly(b[line.cellAt(first - 1)])) return LineSearch::Refused;
    if (last < kBoardSide - 1) {
        const TileCode after = b[line.cellAt(last + 1)];
        if (endsLineBadly(after)) return LineSearch::Refused;
        // With last at 6, a minus at 7 and nothing at 8 is refused; a tile at 8 leaves the
        // decision to the equation check.
        if (isMinus(after) && last + 2 < kBoardSide && b[line.cellAt(last + 2)] == 0)
            return LineSearch::Refused;
    }
    // One tile fits both a row and a column. Without a neighbour in its row it forms no row line,
    // so the column is tried instead.
    if (!line.vertical && laid.size() == 1) {
        const bool before = first > 0 && b[line.cellAt(first - 1)] != 0;
        const bool after = last < kBoardSide - 1 && b[line.cellAt(last + 1)] != 0;
        if (!before && !after) return LineSearch::NotHere;
    }
    return LineSearch::Found;
}

// The run of occupied cells through `cell` along the row (vertical false) or column.
void readRun(const Board& b, int cell, bool vertical, LineCells& out) {
    const int step = vertical ? 1 : kBoardSide;
    int column = columnOf(cell), row = rowOf(cell);
    const int dc = vertical ? 0 : 1, dr = vertical ? 1 : 0;
    while (onBoard(column - dc, row - dr) && b[cellIndex(column - dc, row - dr)] != 0) {
        column -= dc;
        row -= dr;
    }
    out.count = 0;
    // The bounds test must come before the read: one step down from row 14, the index already
    // means row 0 of the next column.
    for (int at = cellIndex(column, row); onBoard(column, row) && b[at] != 0; at += step) {
        out.cells[out.count++] = at;
        column += dc;
        row += dr;
    }
}

bool lineHolds(const Board& b, const LineCells& line) {
    std::array<TileCode, kLineLength> tiles{};
    for (int i = 0; i < line.count; ++i) tiles[i] = b[line.cells[i]];
    std::array<EvalToken, kLineLength> scratch;
    return checkLine(tiles.data(), line.count, scratch);
}

}  // namespace

// `board` holds the laid tiles on top of `rules.committed`. `lines` may be null, and is written
// only when the placement passes.
bool checkLaidCells(const Board& board, std::span<const int> laid, const PlacementRules& rules,
                    LaidLines* lines) {
    const Board& committed = rules.committed;
    if (rules.opening && board[cellIndex(7, 7)] == 0) return false;
    if (laid.empty()) return false;
    // Contact is looked up on the committed board, so laid tiles touching only each other do not
    // count.
    if (!rules.opening) {
        bool contact = false;
        for (int cell : laid) {
            const int c = columnOf(cell), r = rowOf(cell);
            contact = contact || (c > 0 && committed[cell - kBoardSide] != 0) ||
                      (c < kBoardSide - 1 && committed[cell + kBoardSide] != 0) ||
                      (r > 0 && committed[cell - 1] != 0) ||
                      (r < kBoardSide - 1 && committed[cell + 1] != 0);
        }
        if (!contact) return false;
    }

    bool sameRow = true, sameColumn = true;
    for (int cell : laid) {
        sameRow = sameRow && rowOf(cell) == rowOf(laid[0]);
        sameColumn = sameColumn && columnOf(cell) == columnOf(laid[0]);
    }
    Line line;
    int first = 0, last = 0;
    LineSearch found = LineSearch::NotHere;
    if (sameRow) {
        line = {rowOf(laid[0]), false};
        found = tryLine(board, laid, line, first, last);
    }
    if (found == LineSearch::NotHere && sameColumn) {
        line = {columnOf(laid[0]), true};
        found = tryLine(board, laid, line, first, last);
    }
    if (found != LineSearch::Found) return false;

    // Gaps may be filled by committed tiles: laying columns 4 and 7 passes if 5 and 6 are
    // occupied.
    for (int k = first; k <= last; ++k)
        if (board[line.cellAt(k)] == 0) return false;

    // Side-contact walk: two neighbouring new tiles may not both touch the same side.
    std::array<bool, kBoardSide> crossMark{};
    int crossings = 0;
    int sideCount[2] = {0, 0};
    for (int k = first; k < kBoardSide && board[line.cellAt(k)] != 0; ++k) {
        const int cell = line.cellAt(k);
        // A cell equal on both boards holds a committed tile. It separates the new tiles around
        // it, so the count of neighbours in a row starts again.
        if (board[cell] == committed[cell]) {
            sideCount[0] = sideCount[1] = 0;
            continue;
        }
        const int c = columnOf(cell), r = rowOf(cell);
        for (int side = 0; side < 2; ++side) {
            const int delta = side == 0 ? -1 : 1;
            const int nc = line.vertical ? c + delta : c;
            const int nr = line.vertical ? r : r + delta;
            if (!onBoard(nc, nr)) continue;
            if (board[cellIndex(nc, nr)] == 0) {
                sideCount[side] = 0;
                continue;
            }
            // A tile touched on both sides still makes one crossing line, so it is counted once.
            if (!crossMark[k]) ++crossings;
            crossMark[k] = true;
            if (++sideCount[side] == 2) return false;
        }
    }
    // This also bounds how many entries are written to `lines->crosses` below.
    if (crossings >= kEquationSlots) return false;

    if (crossings > 0) {
        for (int k = first; k < kBoardSide; ++k) {
            const int cell = line.cellAt(k);
            // Equality holds for a committed tile and for the empty cell after the run, so only
            // the new tiles before the first committed one need a singleTiles mark of 1.
            if (board[cell] == committed[cell]) break;
            if (crossMark[k] && rules.singleTiles[cell] != 1) return false;
        }
    }

    if (lines != nullptr) {
        lines->vertical = line.vertical;
        lines->eightTilesLaid = laid.size() == 8;
        readRun(board, line.cellAt(first), line.vertical, lines->main);
        lines->crossCount = 0;
        for (int k = first; k < kBoardSide; ++k)
            if (crossMark[k])
                readRun(board, line.cellAt(k), !line.vertical, lines->crosses[lines->crossCount++]);
    }
    return true;
}

// Needs at least one laid cell, all on one line in the given direction. The crossing lines follow
// the order of `laid`.
void readLaidLines(const Board& board, std::span<const int> laid, bool vertical, LaidLines& lines) {
    lines.vertical = vertical;
    lines.eightTilesLaid = laid.size() == 8;
    readRun(board, laid[0], vertical, lines.main);
    // A new tile crosses a line where a committed tile lies beside it, across the main line.
    lines.crossCount = 0;
    for (int cell : laid) {
        const int c = columnOf(cell), r = rowOf(cell);
        const bool crossed = vertical ? (c > 0 && board[cell - kBoardSide] != 0) ||
                                            (c < kBoardSide - 1 && board[cell + kBoardSide] != 0)
                                      : (r > 0 && board[cell - 1] != 0) ||
                                            (r < kBoardSide - 1 && board[cell + 1] != 0);
        if (crossed) readRun(board, cell, !vertical, lines.crosses[lines.crossCount++]);
    }
}

// Bit t - 1 of the result means that the first t cells pass checkLaidCells's layout rules. The
// cells must be non-empty in number, in order along the line, and the successive empty ones of the
// committed board.
unsigned acceptedRunsFromTwo(std::span<const int> cells, bool vertical,
                             const PlacementRules& rules) {
    const Board& b = rules.committed;
    const Line line{vertical ? columnOf(cells[0]) : rowOf(cells[0]), vertical};
    const int first = positionOn(line, cells[0]);
    if (first > 0 && endsLineBadly(b[line.cellAt(first - 1)])) return 0;
    // checkLaidCells's side-contact walk, carried on as each run adds a tile: the walk of a
    // run ends at the empty cell the next tile fills.
    bool contact = false, coversCentre = false, refused = false;
    bool leading = true;  // still among the new tiles before any committed one
    int sideCount[2] = {0, 0};
    int crossings = 0;
    unsigned accepted = 0;
    for (std::size_t t = 1; t <= cells.size() && !refused; ++t) {
        const int cell = cells[t - 1];
        const int c = columnOf(cell), r = rowOf(cell);
        contact = contact || (c > 0 && b[cell - kBoardSide] != 0) ||
                  (c < kBoardSide - 1 && b[cell + kBoardSide] != 0) ||
                  (r > 0 && b[cell - 1] != 0) || (r < kBoardSide - 1 && b[cell + 1] != 0);
        coversCentre = coversCentre || cell == cellIndex(7, 7);
        bool crossed = false;
        for (int side = 0; side < 2; ++side) {
            const int delta = side == 0 ? -1 : 1;
            const int nc = vertical ? c + delta : c;
            const int nr = vertical ? r : r + delta;
            if (!onBoard(nc, nr)) continue;
            if (b[cellIndex(nc, nr)] == 0) {
                sideCount[side] = 0;
                continue;
            }
            if (!crossed) ++crossings;
            crossed = true;
            // A refusal is final because every longer run contains the same tiles, so the loop
            // ends there.
            if (++sideCount[side] == 2) refused = true;
        }
        if (crossed && leading && rules.singleTiles[cell] != 1) refused = true;
        if (crossings >= kEquationSlots) refused = true;
        const int last = positionOn(line, cell);
        // The committed tiles after it, up to the next empty cell.
        for (int k = last + 1; k < kBoardSide && b[line.cellAt(k)] != 0; ++k) {
            sideCount[0] = sideCount[1] = 0;
            // Cleared only after the cell itself was tested, since a new tile just before a
            // committed one still counts as leading.
            leading = false;
        }
        // A single tile is never reported, as checkLaidCells may read it along the other
        // direction.
        if (refused || t < 2 || !(rules.opening ? coversCentre : contact)) continue;
        if (last < kBoardSide - 1) {
            const TileCode after = b[line.cellAt(last + 1)];
            // This skips one length only. With cells at columns 5, 6 and 8 and a plus at 7, two
            // tiles fail here, but three can pass and give mask 4.
            if (endsLineBadly(after)) continue;
            if (isMinus(after) && last + 2 < kBoardSide && b[line.cellAt(last + 2)] == 0) continue;
        }
        accepted |= 1u << (t - 1);
    }
    return accepted;
}

// `lines` must have been read from this same board, as it stores cell positions and not tiles.
bool linesHold(const Board& board, const LaidLines& lines) {
    if (!lineHolds(board, lines.main)) return false;
    for (int i = 0; i < lines.crossCount; ++i)
        if (!lineHolds(board, lines.crosses[i])) return false;
    return true;
}

bool laidCellsHold(const Board& board, std::span<const int> laid, const PlacementRules& rules) {
    LaidLines lines;
    // The order matters: `lines` is filled only once checkLaidCells has returned true.
    return checkLaidCells(board, laid, rules, &lines) && linesHold(board, lines);
}

}  // namespace zelqor
