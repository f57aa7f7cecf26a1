// The placement check: which placements are legal and which lines they record,
// and the choices asked for blanks and dual operators.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rules/placement.h"
#include "support/tile_labels.h"

namespace zelqor {
namespace {
using test::commit;
using test::lay;
using test::tile;

// Answers from a script and remembers what it was asked.
class ScriptedChooser final : public Chooser {
public:
    explicit ScriptedChooser(std::vector<TileCode> answers) : answers_(std::move(answers)) {}
    // Notes the request before answering, so one left unanswered is counted too. Once the script
    // runs out it returns 0, which checkPlacement takes as a choice closed without an answer. The
    // offered options are ignored, so a script must hold codes that fit the tile asked about.
    TileCode choose(TileCode laid, std::span<const TileCode>) override {
        asked.push_back(laid);
        return next_ < answers_.size() ? answers_[next_++] : 0;
    }
    // The tiles as laid, in the order asked, not the answers given.
    std::vector<TileCode> asked;

private:
    std::vector<TileCode> answers_;
    size_t next_ = 0;
};

// A game in progress: both scores above 0, every single-tile mark set.
GameState midGame() {
    GameState g;
    newGame(g, 1);
    // Scores above 0 are enough to end the opening, even on an empty board, so a move in this game
    // must touch an old tile.
    g.playerScore = 10;
    g.computerScore = 12;
    // With a mark at 0 a cross line through that cell can be refused, which would hide the rule a
    // test is after.
    g.singleTileCells.fill(1);
    return g;
}

// Reads one recorded line: position is the first index and slot the second. A 0 ends the line, and
// the length limit stops the loop when a line fills all positions.
std::vector<TileCode> slotTiles(const GameState& g, int slot) {
    std::vector<TileCode> out;
    for (int pos = 0; pos < kLineLength && g.equationTiles[pos][slot] != 0; ++pos)
        out.push_back(g.equationTiles[pos][slot]);
    return out;
}

TEST(Placement, OpeningAndContactRules) {
    GameState g;
    newGame(g, 1);
    EXPECT_FALSE(checkPlacement(g)) << "no new tile";
    lay(g.board, 3, 3, false, "1 + 1 = 2");
    EXPECT_FALSE(checkPlacement(g)) << "opening off the centre";
    // Takes back the laid tiles by restoring the board of the turn's start. Committed tiles
    // survive this, as commit puts them on that board too.
    g.board = g.turnStartBoard;
    lay(g.board, 5, 7, false, "1 + 1 = 2");
    EXPECT_TRUE(checkPlacement(g)) << "opening over the centre needs no contact";

    GameState m = midGame();
    commit(m, 5, 7, false, "1 + 1 = 2");
    // Row 9 is two below the old tiles in row 7, so the empty row 8 keeps them apart.
    lay(m.board, 5, 9, false, "2 = 2");
    EXPECT_FALSE(checkPlacement(m)) << "no contact with an old tile";
    m.board = m.turnStartBoard;
    // Goes down column 9 from row 8, directly under the old "2" at the end of row 7.
    lay(m.board, 9, 8, true, "= 2");
    EXPECT_TRUE(checkPlacement(m));
}

// The first move is the one made with nobody scored and nothing committed. A first move of
// blanks only scores 0 and leaves both scores 0, yet the next move must touch it.
TEST(Placement, OpeningIsRecognisedByScoresAndBoardTogether) {
    struct Case {
        const char* name;
        int playerScore, computerScore;
        const char* committed;  // across row 7 from column 6
        bool opening;
    };
    const Case cases[] = {
        {"new game", 0, 0, "", true},
        {"after a first move of blanks", 0, 0, "?1 ?= ?1", false},
        {"after a first move that scored", 0, 4, "1 = 1", false},
        {"the premium-lane count's scores of 1 on an empty board", 1, 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        newGame(g, 1);
        g.playerScore = c.playerScore;
        g.computerScore = c.computerScore;
        commit(g, 6, 7, false, c.committed);
        EXPECT_EQ(isOpeningMove(g), c.opening);
    }

    GameState g;
    newGame(g, 1);
    // The scores must stay 0 here, so midGame can't be used and the marks are set by hand.
    g.singleTileCells.fill(1);
    commit(g, 6, 7, false, "?1 ?= ?1");
    lay(g.board, 3, 2, false, "2 = 2");
    EXPECT_FALSE(checkPlacement(g)) << "a move floating apart from the blanks";
    g.board = g.turnStartBoard;
    // The old blank at column 8 of row 7 stands for 1, so the new tiles continue it downwards to
    // "1 = 1".
    lay(g.board, 8, 8, true, "= 1");
    EXPECT_TRUE(checkPlacement(g)) << "a move that extends them";
}

TEST(Placement, NewTilesMustShareOneLine) {
    GameState g = midGame();
    commit(g, 5, 7, false, "1 + 1 = 2");
    // The "=" touches the old "2" above it, so contact is given; the refusal comes from the two
    // new tiles sharing neither row nor column.
    g.board[cellIndex(9, 8)] = tile("=");
    g.board[cellIndex(8, 9)] = tile("2");
    EXPECT_FALSE(checkPlacement(g));
}

TEST(Placement, StrayTileBeyondAGapIsRefused) {
    GameState g = midGame();
    commit(g, 5, 7, false, "1 + 1 = 2");
    lay(g.board, 9, 8, true, "= 2");
    // The tile is in column 9 like the others, but row 10 between them is empty.
    g.board[cellIndex(9, 11)] = tile("3");
    EXPECT_FALSE(checkPlacement(g));
}

// A lone tile fits a row and a column alike, so its neighbours decide: one beside it gives a line
// across, one below it a line down. With no neighbour it is recorded as a line down of one tile.
TEST(Placement, LoneTileChoosesItsLine) {
    GameState g = midGame();
    commit(g, 5, 7, false, "1 + 1 = 2");
    g.board[cellIndex(4, 7)] = tile("2");  // neighbour in its row
    ASSERT_TRUE(checkPlacement(g));
    EXPECT_EQ(g.placementResult.eqVertical[0], 0);
    EXPECT_EQ(slotTiles(g, 0), test::tiles("2 1 + 1 = 2"));

    GameState d = midGame();
    commit(d, 5, 5, true, "1 + 1 = 2");
    d.board[cellIndex(5, 4)] = tile("2");  // neighbours only below
    ASSERT_TRUE(checkPlacement(d));
    EXPECT_EQ(d.placementResult.eqVertical[0], 1);
    EXPECT_EQ(d.placementResult.eqStartRow[0], 4);

    GameState alone;
    newGame(alone, 1);
    alone.board[cellIndex(7, 7)] = tile("5");
    ASSERT_TRUE(checkPlacement(alone));
    EXPECT_EQ(alone.placementResult.eqVertical[0], 1);
    EXPECT_EQ(slotTiles(alone, 0).size(), 1u);
}

TEST(Placement, EightTilesLaidFlag) {
    GameState g;
    newGame(g, 1);
    // Seven new tiles, one short of the flag; the extra "0" further down makes eight. That second
    // line, 12 + 3 = 105, is accepted because this check doesn't work out the sums.
    lay(g.board, 3, 7, false, "1 2 + 3 = 1 5");
    ASSERT_TRUE(checkPlacement(g));
    EXPECT_EQ(g.placementResult.eightTilesLaid, 0);
    g.board = g.turnStartBoard;
    lay(g.board, 3, 7, false, "1 2 + 3 = 1 0 5");
    ASSERT_TRUE(checkPlacement(g));
    EXPECT_EQ(g.placementResult.eightTilesLaid, 1);
}

TEST(Placement, EndRulesAtTheRunsEnds) {
    struct Case {
        const char* old;  // committed row 7 from column 2
        int column;       // where the new "3 = 4" starts in row 7
        bool accepted;
    };
    // New tiles at columns 5..7 directly after old tiles at 2..4.
    const Case cases[] = {
        {"1 2 +", 5, false}, {"1 2 x", 5, false}, {"1 2 %", 5, false},
        {"1 2 =", 5, false}, {"1 2 -", 5, true},
    };
    // The old tiles take columns 2 to 4, so the last one stands directly before the new "3". Among
    // these operators, a minus is the one a run may follow.
    for (const auto& c : cases) {
        GameState g = midGame();
        commit(g, 2, 7, false, c.old);
        lay(g.board, c.column, 7, false, "3 = 4");
        EXPECT_EQ(checkPlacement(g), c.accepted) << c.old;
    }
    // A run directly after an old equals is refused too. A minus after the run with an
    // empty cell after it is refused; with a tile after it, or on the last column, it
    // passes this rule.
    GameState eq = midGame();
    commit(eq, 5, 7, false, "1 + 1 =");
    eq.board[cellIndex(9, 7)] = tile("2");
    EXPECT_FALSE(checkPlacement(eq));
    // The old minus at column 6 follows the new run at 4 and 5, and the "5" at column 7 gives it
    // something to stand before. In the next game column 7 is empty, so the same run is refused.
    // In the last one the minus is on column 14, the board's edge, with no cell after it.
    GameState g = midGame();
    commit(g, 6, 7, false, "- 5");
    commit(g, 6, 6, true, "2");
    lay(g.board, 4, 7, false, "7 =");
    EXPECT_TRUE(checkPlacement(g));
    GameState h = midGame();
    commit(h, 6, 7, false, "-");
    lay(h.board, 4, 7, false, "7 =");
    EXPECT_FALSE(checkPlacement(h));
    GameState e = midGame();
    commit(e, 14, 7, false, "-");
    lay(e.board, 12, 7, false, "7 =");
    EXPECT_TRUE(checkPlacement(e));
}

// Two neighbouring new tiles may not both touch old tiles on the same side. With one contact above
// and the other below, each gets its own cross line, in slots 1 and 2 after the main line in slot
// 0.
TEST(Placement, SideContactOfNeighbouringNewTiles) {
    GameState both = midGame();
    commit(both, 5, 6, false, "1 + 1 = 2");
    lay(both.board, 6, 7, false, "3 4");  // both touch row 6 above
    EXPECT_FALSE(checkPlacement(both));

    GameState alternate = midGame();
    commit(alternate, 6, 6, false, "1");
    commit(alternate, 7, 8, false, "2");
    lay(alternate.board, 6, 7, false, "3 4");  // one above, its neighbour below
    ASSERT_TRUE(checkPlacement(alternate));
    EXPECT_EQ(alternate.placementResult.eqPresent[1], 1);
    EXPECT_EQ(alternate.placementResult.eqPresent[2], 1);
    EXPECT_EQ(alternate.placementResult.eqPresent[3], 0);
}

TEST(Placement, SingleTileMarkGuardsCrossLines) {
    GameState g = midGame();
    commit(g, 6, 6, false, "1");
    lay(g.board, 6, 7, false, "3 4");
    // This is the cell of the new "3", which forms a cross line with the old "1" above it. The
    // tiles stay the same for both checks, so the mark alone turns the refusal into acceptance.
    g.singleTileCells[cellIndex(6, 7)] = 0;
    EXPECT_FALSE(checkPlacement(g));
    g.singleTileCells[cellIndex(6, 7)] = 1;
    EXPECT_TRUE(checkPlacement(g));
}

TEST(Placement, MainLineRunsThroughOldTilesAtBothEnds) {
    // Row 7 holds "1 + 2 = 3" at columns 5..9; "2", "3", "=", "5" go down column 6.
    GameState g = midGame();
    commit(g, 5, 7, false, "1 + 2 = 3");
    // The new tiles sit at rows 6, 8, 9 and 10 of column 6. The old "+" at row 7 closes the gap,
    // so they count as one run and it is recorded as part of the line.
    g.board[cellIndex(6, 6)] = tile("2");
    lay(g.board, 6, 8, true, "3 = 5");
    ASSERT_TRUE(checkPlacement(g));
    EXPECT_EQ(slotTiles(g, 0), test::tiles("2 + 3 = 5"));
    EXPECT_EQ(g.placementResult.eqStartColumn[0], 6);
    EXPECT_EQ(g.placementResult.eqStartRow[0], 6);
    EXPECT_EQ(g.placementResult.eqVertical[0], 1);
    EXPECT_EQ(g.placementResult.eqPresent[1], 0);
    EXPECT_EQ(g.placementResult.equationBoard[cellIndex(6, 7)], tile("+"));

    GameState ends = midGame();
    commit(ends, 2, 7, false, "1 2");
    commit(ends, 7, 7, false, "1 0");
    // The new tiles fill columns 4 to 6 between two old pairs. The line must reach back to column
    // 2 and on to column 8, beyond the new tiles at both ends.
    lay(ends.board, 4, 7, false, "- 2 =");
    ASSERT_TRUE(checkPlacement(ends));
    EXPECT_EQ(slotTiles(ends, 0), test::tiles("1 2 - 2 = 1 0"));
    EXPECT_EQ(ends.placementResult.eqStartColumn[0], 2);
}

TEST(Placement, CrossLinesFillTheNineRecordsAndNoMore) {
    // New tiles along row 7 alternately touch a tile above and a tile below.
    auto build = [](int newTiles) {
        GameState g = midGame();
        // Alternating rows 6 and 8 keeps neighbouring new tiles from touching old ones on the same
        // side, which would be refused for another reason.
        for (int k = 0; k < newTiles; ++k) commit(g, 2 + k, k % 2 == 0 ? 6 : 8, false, "1");
        for (int k = 0; k < newTiles; ++k) g.board[cellIndex(2 + k, 7)] = tile("2");
        return g;
    };
    // Eight new tiles give one main line and eight cross lines, which fills all nine slots; a
    // ninth tile would need a tenth.
    GameState eight = build(8);
    ASSERT_TRUE(checkPlacement(eight));
    for (int slot = 0; slot < kEquationSlots; ++slot)
        EXPECT_EQ(eight.placementResult.eqPresent[slot], 1) << slot;
    // Slot 1 is column 2, where the old tile above starts the line at row 6. Slot 2 is column 3,
    // where the old tile lies below, so the line starts at the new tile in row 7.
    EXPECT_EQ(eight.placementResult.eqStartRow[1], 6);
    EXPECT_EQ(eight.placementResult.eqStartColumn[2], 3);
    EXPECT_EQ(eight.placementResult.eqStartRow[2], 7);
    EXPECT_EQ(slotTiles(eight, 1), test::tiles("1 2"));
    EXPECT_FALSE(checkPlacement(*std::make_unique<GameState>(build(9))));
}

TEST(Choices, AskedInReadingOrderAndWrittenToTheResolvedBoard) {
    GameState g = midGame();
    commit(g, 4, 6, false, "5");
    g.board[cellIndex(3, 7)] = kBlank;
    g.board[cellIndex(4, 7)] = kPlusMinus;
    g.board[cellIndex(5, 7)] = kBlank;
    lay(g.board, 6, 7, false, "= 2");
    // One answer for each request, used in order: the two blanks are asked about separately and
    // become 107 and 105, with 1331 between them.
    ScriptedChooser chooser({107, 1331, 105});
    ASSERT_TRUE(checkPlacement(g, chooser));
    EXPECT_EQ(chooser.asked, (std::vector<TileCode>{kBlank, kPlusMinus, kBlank}));
    EXPECT_EQ(slotTiles(g, 0), (std::vector<TileCode>{107, 1331, 105, 1999, 1102}));
    EXPECT_EQ(g.board[cellIndex(3, 7)], kBlank) << "the live board keeps the laid tile";
}

TEST(Choices, ClosedWithoutAChoiceRefusesAndAsksAgainNextTime) {
    GameState g = midGame();
    commit(g, 4, 6, false, "5");
    lay(g.board, 3, 7, false, "7 x/% 1 = 7");
    // An empty script answers 0 at once. The check then fails after that one request and leaves
    // the dual tile unresolved on the live board.
    ScriptedChooser dismissed({});
    EXPECT_FALSE(checkPlacement(g, dismissed));
    EXPECT_EQ(dismissed.asked.size(), 1u);
    EXPECT_EQ(g.board[cellIndex(4, 7)], kTimesDivide);
    // The same placement is checked again without laying anything anew; the earlier refusal must
    // not be remembered as an answer.
    ScriptedChooser answered({1433});
    EXPECT_TRUE(checkPlacement(g, answered));
    EXPECT_EQ(answered.asked.size(), 1u);
    EXPECT_EQ(g.resolvedBoard[cellIndex(4, 7)], 1433);
}

TEST(Choices, ComputerTurnNeverAsks) {
    GameState g = midGame();
    g.computerTurn = 1;
    commit(g, 4, 6, false, "5");
    lay(g.board, 3, 7, false, "7 ?x 1 = 7");
    // If it were asked, this empty script would answer 0 and the placement would be refused, so
    // the accepted result also shows that no choice was needed.
    ScriptedChooser chooser({});
    EXPECT_TRUE(checkPlacement(g, chooser));
    EXPECT_TRUE(chooser.asked.empty());
}

}  // namespace
}  // namespace zelqor
