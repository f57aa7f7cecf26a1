/*
 * Finds the whole run of tiles through a cell by stepping back to its first tile, then collecting
 * cells forward until a gap or the board's edge.
 */
#include "rules/lines.h"

namespace zelqor {

LineCells readLine(const Board& board, int cell, bool vertical) {
    const int dc = vertical ? 0 : 1, dr = vertical ? 1 : 0;
    int column = columnOf(cell), row = rowOf(cell);
    while (onBoard(column - dc, row - dr) && board[cellIndex(column - dc, row - dr)] != 0) {
        column -= dc;
        row -= dr;
    }
    LineCells line;
    for (; onBoard(column, row) && board[cellIndex(column, row)] != 0; column += dc, row += dr)
        line.cells[line.count++] = cellIndex(column, row);
    return line;
}

}  // namespace zelqor
