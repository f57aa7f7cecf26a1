// The closed-cell and single-tile maps of the board analysis.
#include <gtest/gtest.h>

#include "ai/analysis/board_analysis.h"
#include "ai/reference/literal_analysis.h"
#include "rules/placement.h"
#include "support/tile_labels.h"

namespace zelqor {
namespace {
using test::commit;

// Gives the tests here a common start with both scores above zero (10 and 12); each test then adds
// its own tiles to the state it gets back.
GameState midGame() {
    GameState g;
    newGame(g, 1);
    g.playerScore = 10;
    g.computerScore = 12;
    return g;
}

// The labels are laid from (column, row), one cell per label, to the right or, with `down`,
// downwards. A "." lays nothing but still takes up its cell: "+ . 12" from (4, 6) fills (4, 6) and
// (6, 6) and leaves (5, 6) to be judged.
struct ClosedCase {
    const char* name;
    int column, row;
    bool down;
    const char* labels;
    int cellColumn, cellRow;  // the empty cell judged
    bool closed;
};

// Several cases come in near pairs that fix where a pattern ends: "4 5 6" before the corner closes
// it and "5 6" does not, and a plus on the top edge closes the cell below it while a minus there
// does not.
TEST(ClosedCells, PatternsAroundTheCell) {
    const ClosedCase cases[] = {
        {"operator then two-digit", 4, 6, false, "+ . 12", 5, 6, true},
        {"two-digit then operator", 4, 6, false, "12 . x", 5, 6, true},
        {"one-digit then two-digit", 4, 6, false, "3 . 12", 5, 6, false},
        {"equals is no operator here", 4, 6, false, "= . 12", 5, 6, false},
        {"down sandwich", 5, 5, true, "12 . -", 5, 6, true},
        {"corner after a two-digit", 13, 14, false, "12", 14, 14, true},
        {"corner after three digits", 11, 14, false, "4 5 6", 14, 14, true},
        {"corner after two digits", 12, 14, false, "5 6", 14, 14, false},
        {"top edge over two equals", 4, 1, true, "3 = 3 = 3", 4, 0, true},
        {"top edge over one equals", 4, 1, true, "3 = 3 3 3", 4, 0, false},
        {"below an edge plus", 4, 0, false, "+", 4, 1, true},
        {"below an edge minus", 4, 0, false, "-", 4, 1, false},
        {"above a bottom-edge minus", 4, 14, false, "-", 4, 13, true},
        {"right of a left-edge equals", 0, 6, false, "=", 1, 6, true},
        {"left of a right-edge minus", 14, 6, false, "-", 13, 6, true},
        {"bottom edge below a two-digit", 6, 13, true, "12", 6, 14, true},
    };
    for (const auto& c : cases) {
        GameState g = midGame();
        int col = c.column, row = c.row;
        for (const auto& label : test::words(c.labels)) {
            if (label != ".") g.turnStartBoard[cellIndex(col, row)] = test::tile(label);
            (c.down ? row : col)++;
        }
        // Both boards must hold the same tiles here, so that the position has no move in progress
        // when the cells are judged.
        g.board = g.turnStartBoard;
        markClosedCells(g);
        EXPECT_EQ(g.closedCells[cellIndex(c.cellColumn, c.cellRow)], c.closed ? 1 : 0) << c.name;
        // Occupied cells are marked as well as closed empty ones, so a 0 in the map means a cell
        // that is both empty and open.
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (g.turnStartBoard[cell] != 0) {
                EXPECT_EQ(g.closedCells[cell], 1) << c.name;
            }
        }
    }
}

// The "1" on (0, 1) lies left of (1, 1) and the "2" on (1, 0) above it. One neighbour leaves the
// cell open; the second closes it.
TEST(ClosedCells, CornerDiagonalAndAccumulation) {
    GameState g = midGame();
    commit(g, 0, 1, false, "1");
    markClosedCells(g);
    EXPECT_EQ(g.closedCells[cellIndex(1, 1)], 0);
    commit(g, 1, 0, false, "2");
    markClosedCells(g);
    EXPECT_EQ(g.closedCells[cellIndex(1, 1)], 1);
    // Marks stay when the board no longer matches.
    g.turnStartBoard.fill(0);
    // A call adds marks and does not take back earlier ones, so a state used for a second,
    // unrelated position would still carry the marks of the first.
    markClosedCells(g);
    EXPECT_EQ(g.closedCells[cellIndex(1, 1)], 1);
}

// The six tiles on row 7 fill columns 5 to 10, so columns 4 and 11 are the two ends a lone tile
// could extend. On row 3 a "-" on column 4 gives -5 = 3 - 8, with -5 on both sides.
TEST(SingleTileCells, MarksCellsWhereALoneProbeTileIsAccepted) {
    GameState g = midGame();
    commit(g, 5, 7, false, "0 + 1 = 1 1");  // a "1" before it reads 10 + 1 = 11
    commit(g, 5, 3, false, "5 = 3 - 8");    // only a "-" before it balances
    commit(g, 12, 9, true, "4");
    reference::markSingleTileCells(g);
    EXPECT_EQ(g.singleTileCells[cellIndex(4, 7)], 1);
    EXPECT_EQ(g.singleTileCells[cellIndex(4, 3)], 1);
    EXPECT_EQ(g.singleTileCells[cellIndex(11, 7)], 0) << "10 + 1 = 111 and the rest are false";
    EXPECT_EQ(g.singleTileCells[cellIndex(5, 7)], 0) << "occupied";
    EXPECT_EQ(g.singleTileCells[cellIndex(12, 8)], 0) << "a two-tile line is no equation";
}

TEST(SingleTileCells, CellTouchingLinesBothWaysIsNeverMarked) {
    // (4, 7) would extend row 7 to a true line, but it also touches the "5" above it:
    // the cross line reads the cell's own mark, which the rebuild has just cleared.
    GameState g = midGame();
    commit(g, 5, 7, false, "0 + 1 = 1 1");
    commit(g, 4, 6, false, "5");
    // Starting from a map full of ones means that the 0 expected below has to be written by the
    // rebuild, and that a stale mark cannot make the cross line pass.
    g.singleTileCells.fill(1);
    reference::markSingleTileCells(g);
    EXPECT_EQ(g.singleTileCells[cellIndex(4, 7)], 0);
}

TEST(SingleTileCells, LeavesTheBoardsAndTheRecordsAsTheyWere) {
    GameState g = midGame();
    commit(g, 5, 7, false, "0 + 1 = 1 1");
    // The "1" is put on the live board alone, not on the turn-start board, which is how a
    // candidate looks while it is being judged.
    g.board[cellIndex(4, 7)] = test::tile("1");  // a move under judgement
    ASSERT_TRUE(checkPlacement(g));
    // The copy is taken after checkPlacement has filled in its records, so the comparisons below
    // would show a probe that overwrote them and did not put them back.
    const GameState before = g;
    reference::markSingleTileCells(g);
    EXPECT_EQ(g.board, before.board);
    EXPECT_EQ(g.turnStartBoard, before.turnStartBoard);
    EXPECT_EQ(g.resolvedBoard, before.resolvedBoard);
    EXPECT_EQ(g.placementResult.equationBoard, before.placementResult.equationBoard);
    EXPECT_EQ(g.placementResult.eqPresent, before.placementResult.eqPresent);
    EXPECT_EQ(g.placementResult.eqStartColumn, before.placementResult.eqStartColumn);
    // This same cell is marked in the first test, where it is empty. Here only the live board
    // holds a tile on it, so occupancy has to be read from that board and not from the turn-start
    // one.
    EXPECT_EQ(g.singleTileCells[cellIndex(4, 7)], 0) << "occupied on the live board";
}

}  // namespace
}  // namespace zelqor
