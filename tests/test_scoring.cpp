// Move scores with premiums and bonuses, and the end of the game.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/bag.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"
#include "support/tile_labels.h"

namespace zelqor {
namespace {

// Checks what a move scores and how a finished game is settled, on a record the fixture resets to
// plain squares and even scores. Most scoring tests write a line straight into the placement
// result with recordLine and call scoreMove, so they need no placement check; one test runs the
// real chain of checkPlacement, checkEquations and scoreMove. The end-of-game tests set racks,
// scores and the side to move, call finishGame and read the scores and the recorded message. On
// the computer's turn the human's rack is read from a copy, so those tests call takeHandOverCopy
// after filling the racks.
TileCode tileOf(const std::string& label) { return test::tile(label); }
std::vector<TileCode> tilesOf(const std::string& labels) { return test::tiles(labels); }

// Fills slots from the left and leaves the rest at zero, which is an empty slot. The labels must
// not outnumber the slots, as nothing checks this.
Rack rackOf(const std::string& labels) {
    Rack rack{};
    const std::vector<TileCode> tiles = tilesOf(labels);
    for (std::size_t i = 0; i < tiles.size(); ++i) rack[i] = tiles[i];
    return rack;
}

class RecordingSink : public MessageSink {
public:
    std::vector<std::string> messages;
    // Stores its own copy of the text, because a string_view need not outlive the call.
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
};

class Scoring : public ::testing::Test {
protected:
    // Must be declared before g: members are initialised in order, and g binds to the object this
    // owns.
    std::unique_ptr<GameState> owned = std::make_unique<GameState>();
    GameState& g = *owned;

    // Tests that loop over cases also call this by hand, so that tiles, premiums and scores of one
    // case do not leak into the next.
    void SetUp() override {
        newGame(g, 1);
        // A premium of 1 multiplies by one, so a test sees only the premiums it sets itself.
        g.premiumBoard.fill(1);
        g.playerScore = 10;
        g.computerScore = 10;
        g.gameActive = 1;
        g.emptiesRack = 0;
        g.placementResult = PlacementResult{};
    }

    // Lays `labels` as this turn's tiles from (column, row) and records the line in
    // `slot` as the placement check would. Cells already holding a tile keep it.
    void recordLine(int slot, int column, int row, bool down, const std::string& labels) {
        PlacementResult& r = g.placementResult;
        r.eqStartColumn[slot] = column;
        r.eqStartRow[slot] = row;
        r.eqPresent[slot] = 1;
        r.eqVertical[slot] = down ? 1 : 0;
        for (TileCode t : tilesOf(labels)) {
            const int cell = cellIndex(column, row);
            // An existing tile stays on the boards, but the line's own board below takes the given
            // label regardless. The labels of a crossing or extended line should therefore repeat
            // the tiles already there.
            if (g.board[cell] == 0) g.board[cell] = g.resolvedBoard[cell] = t;
            r.equationBoard[cell] = t;
            (down ? row : column)++;
        }
    }

    void commitMove() {
        // Runs before the boards are made equal and the result is cleared, while this turn's tiles
        // can still be told from the older ones and the lines are still recorded.
        markPremiumsUsed(g);
        g.turnStartBoard = g.board = g.resolvedBoard;
        g.placementResult = PlacementResult{};
    }

    void emptyBag() {
        // Touches the bag only; the unseen pool and the racks stay as they were.
        for (auto& stack : g.Bag) stack.clear();
    }
};

TEST_F(Scoring, PremiumsOnOneLine) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> premiums;  // column, premium on row 7
        int score;
    };
    // "1 + 1 = 2" in columns 5..9: 1 + 2 + 1 + 1 + 1 = 6 points.
    const Case cases[] = {
        {"plain squares", {}, 6},
        {"plus on a triple tile square", {{6, 3}}, 10},
        {"two on a double tile square", {{9, 2}}, 7},
        {"equals on a double equation square", {{8, 20}}, 12},
        {"double and triple equation squares", {{5, 20}, {9, 30}}, 36},
        {"two triple equation squares", {{5, 30}, {9, 30}}, 54},
        {"tile and equation premiums together", {{6, 3}, {8, 20}}, 20},
    };
    for (const auto& c : cases) {
        SetUp();
        for (auto [column, premium] : c.premiums) g.premiumBoard[cellIndex(column, 7)] = premium;
        recordLine(0, 5, 7, false, "1 + 1 = 2");
        EXPECT_EQ(scoreMove(g), c.score) << c.what;
    }
}

TEST_F(Scoring, BlankAddsNothingButKeepsEquationPremium) {
    // Three times a blank's zero is still zero, leaving 2 + 1 + 1 + 1 = 5. On the equation square
    // further down, those 5 points are doubled.
    g.premiumBoard[cellIndex(7, 5)] = 3;
    recordLine(0, 7, 5, true, "?1 + 1 = 2");
    EXPECT_EQ(scoreMove(g), 5);

    SetUp();
    g.premiumBoard[cellIndex(7, 5)] = 20;
    recordLine(0, 7, 5, true, "?1 + 1 = 2");
    EXPECT_EQ(scoreMove(g), 10);
}

TEST_F(Scoring, SpentPremiumsCountOnceAndOldTilesAddTheirPoints) {
    g.premiumBoard[cellIndex(5, 7)] = 30;
    g.premiumBoard[cellIndex(6, 7)] = 3;
    recordLine(0, 5, 7, false, "1 + 1 = 2");
    EXPECT_EQ(scoreMove(g), 30);  // (1 + 6 + 1 + 1 + 1) x 3
    commitMove();
    EXPECT_EQ(g.premiumBoard[cellIndex(5, 7)], 1);
    EXPECT_EQ(g.premiumBoard[cellIndex(6, 7)], 1);

    // The next move extends the old line with "x 1", its "x" on a double tile square.
    g.premiumBoard[cellIndex(10, 7)] = 2;
    g.premiumBoard[cellIndex(4, 7)] = 30;  // beside the line, under no tile
    recordLine(0, 5, 7, false, "1 + 1 = 2 x 1");
    // The five old tiles add their plain 6 points, though two of them lie on squares that once had
    // premiums. The new "x" gives 2 x 2 and the "1" gives 1, 11 in all.
    EXPECT_EQ(scoreMove(g), 6 + 2 * 2 + 1);
}

TEST_F(Scoring, CrossingSquareCountsInBothLines) {
    // Main line down column 7, a cross line along row 9 through its "=" on a 20 square.
    g.premiumBoard[cellIndex(7, 9)] = 20;
    recordLine(0, 7, 6, true, "2 + 1 = 3");
    // The "=" at (7, 9) is already on the board from the main line and is kept. Its premium
    // doubles both lines, 12 + 6 = 18.
    recordLine(1, 6, 9, false, "3 = 3");
    EXPECT_EQ(scoreMove(g), 2 * (1 + 2 + 1 + 1 + 1) + 2 * (1 + 1 + 1));
}

TEST_F(Scoring, MoveRecordedByThePlacementCheck) {
    // "4 = 2 x 2" down column 7; its "2" at (7, 7) completes the old "1 2 = 1" of row 7.
    for (const char* old : {"1 2 = 1", "1 1 = 1"}) {
        SetUp();
        g.singleTileCells.fill(1);
        std::vector<TileCode> committed = tilesOf(old);
        for (int i = 0; i < 4; ++i) g.board[cellIndex(3 + i, 7)] = committed[i];
        // The snapshot is taken between the old tiles and the new ones, so only the five laid next
        // differ from the start of the turn.
        g.turnStartBoard = g.resolvedBoard = g.board;
        const std::vector<TileCode> laid = tilesOf("4 = 2 x 2");
        for (int i = 0; i < 5; ++i) g.board[cellIndex(7, 5 + i)] = laid[i];
        ASSERT_TRUE(checkPlacement(g)) << old;
        // Placement and arithmetic are separate checks: this move is laid correctly and passes the
        // first, but the cross line it completes is false, so there is no score to test.
        if (std::string(old) == "1 1 = 1") {
            EXPECT_FALSE(checkEquations(g)) << "the cross line reads 11 = 12";
            continue;
        }
        ASSERT_TRUE(checkEquations(g));
        // The "2" at the crossing counts in both lines, 7 + 5 = 12.
        EXPECT_EQ(scoreMove(g), (2 + 1 + 1 + 2 + 1) + (1 + 1 + 1 + 1 + 1));
    }
}

TEST_F(Scoring, EightTileBonus) {
    recordLine(0, 3, 7, false, "1 2 + 3 = 5 x 3");
    // The bonus follows this flag, which is set by hand because recordLine does not count tiles.
    // The line's 11 points and the 40 make 51.
    g.placementResult.eightTilesLaid = 1;
    EXPECT_EQ(scoreMove(g), 1 + 1 + 2 + 1 + 1 + 2 + 2 + 1 + 40);
}

TEST_F(Scoring, RackOutBonusOnlyWithTheBagEmpty) {
    g.computerRack = rackOf("19 = 2");  // 7 + 1 + 1 points
    recordLine(0, 5, 7, false, "1 + 1 = 2");
    EXPECT_EQ(scoreMove(g), 6) << "tiles still in the bag";
    emptyBag();
    // The same recorded line is scored again, now with twice the 9 points on the opponent's rack.
    // Scoring leaves the record fit for another call.
    EXPECT_EQ(scoreMove(g), 6 + 18);
    g.playerRack = rackOf("3");
    EXPECT_EQ(scoreMove(g), 6) << "the mover still holds a tile";
}

TEST_F(Scoring, RackOutBonusExaminesTheSideToMove) {
    int bonus = -1;
    g.playerRack = rackOf("4 13");
    g.computerRack = rackOf("5");
    EXPECT_FALSE(rackOutBonus(g, bonus));
    // A refusal also writes the bonus, replacing the -1 with 0.
    EXPECT_EQ(bonus, 0);

    g.computerTurn = 1;
    // The bag is not empty in this test, so rackOutBonus judges racks only and the condition on
    // the bag belongs to scoreMove.
    takeHandOverCopy(g);
    EXPECT_FALSE(rackOutBonus(g, bonus));
    g.emptiesRack = 1;  // the candidate being scored uses the computer's whole rack
    EXPECT_TRUE(rackOutBonus(g, bonus));
    // Twice the player's rack: 2 x (2 + 6). The computer still holds its "5", and only the flag
    // makes its rack count as used up.
    EXPECT_EQ(bonus, 16);

    g.playerRack = rackOf("");
    g.computerTurn = 0;
    EXPECT_TRUE(rackOutBonus(g, bonus));
    EXPECT_EQ(bonus, 4);
}

TEST_F(Scoring, FinishSettlesRacksAndAnnounces) {
    struct Case {
        int player, computer;
        const char* playerRack;
        const char* computerRack;
        int playerAfter, computerAfter;
        const char* message;
    };
    // Each side loses the points on its own rack and the winner is decided afterwards. In the
    // fourth case 21 - 3 = 18 falls behind 20 - 1 = 19, so the leader loses; in the fifth an empty
    // rack costs nothing and the scores meet at 20.
    const Case cases[] = {
        {30, 20, "4 4", "1", 26, 19, "YOU WIN !!!"},
        {20, 30, "1", "19 13", 19, 17, "YOU WIN !!!"},
        {20, 25, "1", "1", 19, 24, "COM WINS !!!"},
        {21, 20, "1 +", "2", 18, 19, "COM WINS !!!"},
        {21, 20, "1", "", 20, 20, "DRAW !!!"},
        {3, 40, "19 17", "12", -10, 37, "COM WINS !!!"},  // no floor on a score
    };
    for (const auto& c : cases) {
        SetUp();
        RecordingSink sink;
        g.playerScore = c.player;
        g.computerScore = c.computer;
        g.playerRack = rackOf(c.playerRack);
        g.computerRack = rackOf(c.computerRack);
        g.exchangeStreak = 6;
        // Set so that the check below can show finishGame clears it.
        g.emptiesRack = 1;
        finishGame(g, sink);
        EXPECT_EQ(g.playerScore, c.playerAfter) << c.message;
        EXPECT_EQ(g.computerScore, c.computerAfter) << c.message;
        // Comparing the whole list also proves that just one message was shown.
        EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(g.gameActive, 0);
        EXPECT_EQ(g.computerTurn, 0);
        EXPECT_EQ(g.emptiesRack, 0);
    }
}

// While the computer thinks the human may rearrange his rack, so on the computer's turn the
// rules read the hand-over's copy of it: a live rack that differs changes nothing.
TEST_F(Scoring, ComputersTurnReadsTheHandedOverRack) {
    g.computerTurn = 1;
    g.computerRack = rackOf("");
    g.playerRack = rackOf("4 13");
    g.playerScore = 30;
    g.computerScore = 20;
    takeHandOverCopy(g);
    // Changed after the copy was taken. Reading this rack instead would give a bonus of 2 x 21 =
    // 42, not the 16 expected from "4 13".
    g.playerRack = rackOf("19 19 19");
    int bonus = -1;
    EXPECT_TRUE(rackOutBonus(g, bonus));
    EXPECT_EQ(bonus, 16);
    emptyBag();
    recordLine(0, 5, 7, false, "1 + 1 = 2");
    EXPECT_EQ(scoreMove(g), 6 + 16);

    // A game ended by the computer's sixth exchange charges the copy's points.
    g.computerRack = rackOf("1");
    RecordingSink sink;
    finishGame(g, sink);
    EXPECT_EQ(g.playerScore, 30 - 8);
    EXPECT_EQ(g.computerScore, 20 - 1);
    // The points come from the copy, but the live rack is left as the human arranged it.
    EXPECT_EQ(g.playerRack, rackOf("19 19 19"));
}

TEST_F(Scoring, GoingOutLeavesScoresAlone) {
    // The computer went out; its bonus is already in its score.
    RecordingSink sink;
    g.computerTurn = 1;
    g.playerScore = 50;
    g.computerScore = 48;
    g.playerRack = rackOf("4 4");
    g.computerRack = rackOf("");
    takeHandOverCopy(g);
    finishGame(g, sink);
    // Charging the human's 4 points here would give 46 against 48 and turn the result round.
    EXPECT_EQ(g.playerScore, 50);
    EXPECT_EQ(g.computerScore, 48);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"YOU WIN !!!"});
    EXPECT_EQ(g.computerTurn, 0);
}

TEST_F(Scoring, NobodyScoredMeansNewGame) {
    RecordingSink sink;
    // With no score on either side the racks are not charged; otherwise the scores would end at -7
    // and -6 and a winner would be named.
    g.playerScore = g.computerScore = 0;
    g.playerRack = rackOf("19");
    g.computerRack = rackOf("13");
    g.computerTurn = 1;
    finishGame(g, sink);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"NEW GAME !!!"});
    EXPECT_EQ(g.playerScore, 0);
    EXPECT_EQ(g.computerScore, 0);
    EXPECT_EQ(g.gameActive, 0);
    EXPECT_EQ(g.computerTurn, 0);
}

TEST_F(Scoring, UncommittedTilesGoBackToTheHumansRack) {
    RecordingSink sink;
    // One committed tile shows that the clean-up goes back to the start of the turn, not to an
    // empty board.
    g.turnStartBoard[cellIndex(7, 7)] = tileOf("1");
    g.board = g.resolvedBoard = g.turnStartBoard;
    g.playerRack = rackOf("2 3");
    g.computerRack = rackOf("1");
    g.playerScore = 12;
    g.computerScore = 10;
    // Laid out for a sixth exchange: a "19" and an unresolved blank.
    g.board[cellIndex(7, 8)] = tileOf("19");
    g.board[cellIndex(7, 9)] = kBlank;
    g.resolvedBoard = g.board;
    finishGame(g, sink);
    EXPECT_EQ(g.board, g.turnStartBoard);
    EXPECT_EQ(g.resolvedBoard, g.turnStartBoard);
    EXPECT_EQ(countRackTiles(g.playerRack), 4);
    // The returned tiles are charged with the rack: 1 + 1 for the "2" and "3", 7 for the "19" and
    // nothing for the blank. Without them the human would keep 10 points and win against 9.
    EXPECT_EQ(g.playerScore, 12 - 1 - 1 - 7);
    EXPECT_EQ(g.computerScore, 9);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"COM WINS !!!"});
}

TEST_F(Scoring, ComputersTrialTilesAreWithdrawnNotGivenToTheHuman) {
    RecordingSink sink;
    g.computerTurn = 1;
    g.playerRack = rackOf("2");
    g.computerRack = rackOf("3");
    takeHandOverCopy(g);
    // This tile is on the board only and was not taken from either rack. Handing it to the human
    // would add a tile to his rack and cost him its points, so the draw at 9 each also guards
    // against that.
    g.board[cellIndex(7, 7)] = tileOf("5");
    finishGame(g, sink);
    EXPECT_EQ(g.board, g.turnStartBoard);
    EXPECT_EQ(g.playerRack, rackOf("2"));
    EXPECT_EQ(g.playerScore, 9);
    EXPECT_EQ(g.computerScore, 9);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"DRAW !!!"});
}

}  // namespace
}  // namespace zelqor
