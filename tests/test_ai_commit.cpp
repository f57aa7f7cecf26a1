// The computer's commit and exchange, and the keepers of an exchange.
#include <gtest/gtest.h>

#include "ai/turn/commit.h"
#include "support/ai_fixture.h"

namespace zelqor {
namespace {
using test::rackOf;
using test::RecordingSink;

struct KeeperCase {
    const char* name;
    const char* rack;
    int bag;
    const char* keepers;   // computerRack afterwards, from slot 0
    const char* handBack;  // the tiles not kept, in slot order
};

TEST(ExchangeKeepers, ChoosesByTheKeeperRules) {
    // In the rows with 5 in the bag three tiles are kept, so 8 - 3 = 5 go back and the bag can
    // replace them. The last row has the rack of two-digit numbers again with 8 in the bag, and
    // there none is kept.
    const KeeperCase cases[] = {
        {"blank, equals, two digits, one operator", "? = = 3 1 7 12 +", 20, "? = 1 3 +", "= 7 12"},
        {"later pass takes the next digit and stops", "7 3 9 1 8 3 5 2", 5, "1 2 3", "7 9 8 3 5"},
        {"stops between the two digits of a later pass", "1 1 2 2 12 13 14 15", 5, "1 1 2",
         "2 12 13 14 15"},
        {"stops between operator steps of a later pass", "+ + + + 12 13 14 15", 5, "+ + +",
         "+ 12 13 14 15"},
        {"a plain times ends the operator steps", "5 x +/- x/% + 6 - %", 30, "5 6 + x",
         "+/- x/% - %"},
        {"dual operators when no plain ones", "5 x/% +/- +/- 6 7 8 9", 30, "5 6 +/- x/%",
         "+/- 7 8 9"},
        {"two plus-or-minus without times", "+ 5 - 6 7 8 9 1", 30, "1 5 + -", "6 7 8 9"},
        {"only two-digit numbers: any tile in slot order", "12 13 14 15 16 17 18 19", 5, "12 13 14",
         "15 16 17 18 19"},
        {"number tiles kept before two-digit ones", "12 x/% 13 14 1 15 16 17", 5, "1 x/% 12",
         "13 14 15 16 17"},
        {"bag large: first pass only", "12 13 14 15 16 17 18 19", 8, "", "12 13 14 15 16 17 18 19"},
    };
    for (const auto& c : cases) {
        GameState g;
        test::freshTurn(g);
        test::setBag(g, c.bag);
        g.computerRack = rackOf(c.rack);
        const Rack handBack = chooseKeepers(g);
        EXPECT_EQ(g.computerRack, rackOf(c.keepers)) << c.name;
        // The tiles handed back may stand in any slots, so the gaps are closed before the
        // comparison; computerRack is compared as it is and must already be packed.
        Rack compact{};
        int n = 0;
        for (TileCode t : handBack)
            if (t != 0) compact[n++] = t;
        EXPECT_EQ(compact, rackOf(c.handBack)) << c.name;
    }
}

// Five tiles are kept and three go back. The bag gives 3 of its 20 zeros and takes the 3 returned,
// so it ends at 20; filled with zeros only, it shows that none of = 7 12 was drawn again. The 0
// labels in the expected rack are drawn tiles, not empty slots.
TEST(ComputerExchange, HandsBackAfterRefillingSoTheTilesCannotReturn) {
    GameState g;
    test::freshTurn(g);
    test::setBag(g, 20, "0");
    g.computerRack = rackOf("? = = 3 1 7 12 +");
    g.exchangeStreak = 2;
    RecordingSink sink;
    computerExchange(g, sink);
    EXPECT_EQ(g.computerRack, rackOf("? = 1 3 + 0 0 0"));
    EXPECT_EQ(bagCount(g), 20);
    EXPECT_EQ(test::inBag(g, "="), 1);
    EXPECT_EQ(test::inBag(g, "7"), 1);
    EXPECT_EQ(test::inBag(g, "12"), 1);
    EXPECT_EQ(g.board, g.turnStartBoard);
    EXPECT_EQ(g.exchangeStreak, 3);
    EXPECT_EQ(g.computerTurn, 0);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Exchange"});
}

// With 3 in the bag no tile moves, yet the turn still counts as an exchange: the streak goes to 1
// and the message is the same.
TEST(ComputerExchange, PassesWithFewTilesInTheBag) {
    GameState g;
    test::freshTurn(g);
    test::setBag(g, 3, "5");
    const Rack rack = rackOf("1 2 3 4 5 6 7 8");
    g.computerRack = rack;
    RecordingSink sink;
    computerExchange(g, sink);
    EXPECT_EQ(g.computerRack, rack);
    EXPECT_EQ(test::inBag(g, "5"), 3);
    EXPECT_EQ(g.exchangeStreak, 1);
    EXPECT_EQ(g.computerTurn, 0);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Exchange"});
}

// The bag of 30 would allow an exchange, so the untouched rack shows that the streak going from 5
// to 6 ends the game first. At 40 to 10 the player wins.
TEST(ComputerExchange, SixthInARowEndsTheGameWithoutExchanging) {
    GameState g;
    test::freshTurn(g);
    test::setBag(g, 30, "5");
    g.playerScore = 40;
    g.computerScore = 10;
    const Rack rack = rackOf("1 2 3 4 5 6 7 8");
    g.computerRack = rack;
    g.exchangeStreak = 5;
    RecordingSink sink;
    computerExchange(g, sink);
    EXPECT_EQ(g.exchangeStreak, 6);
    EXPECT_EQ(g.computerRack, rack);
    EXPECT_EQ(test::inBag(g, "5"), 30);
    EXPECT_EQ(g.gameActive, 0);
    EXPECT_EQ(g.computerTurn, 0);
    EXPECT_EQ(sink.messages, (std::vector<std::string>{"Exchange", "YOU WIN !!!"}));
}

// Lays "?7 +/-:- 2 = 5" (blank as 7 minus 2 equals 5) across row 7 from column 5.
void prepareBest(GameState& g) {
    // Copied from the committed board, so a test has to set that up first. The tiles take columns
    // 5 to 9; g.board is left alone, and the commit has to bring them there.
    g.bestBoard = g.turnStartBoard;
    test::lay(g.bestBoard, 5, 7, false, "?7 +/-:- 2 = 5");
    g.bestScore = 17;
}

TEST(CommitBestMove, PlaysTheBestBoardBooksResolvedTilesAndRefills) {
    GameState g;
    test::freshTurn(g);
    g.computerRack = rackOf("? 2 +/- = 5 9 9 9");
    test::setBag(g, 10, "0");
    g.exchangeStreak = 3;
    g.computerScore = 5;
    g.emptiesRack = 1;
    prepareBest(g);
    // Taken before the commit, which books a resolved tile as the tile it was printed as: ?7
    // leaves the pool of blanks and not that of sevens, +/-:- the pool of +/-.
    const auto unseenBlank = g.UnseenPool[kBlankKind].size();
    const auto unseenSeven = g.UnseenPool[tileKindOf(2107)].size();
    const auto unseenPlusMinus = g.UnseenPool[tileKindOf(kPlusMinus)].size();
    RecordingSink sink;
    commitBestMove(g, sink);

    EXPECT_EQ(g.computerScore, 22);
    EXPECT_EQ(g.emptiesRack, 0);
    EXPECT_EQ(g.exchangeStreak, 0);
    EXPECT_EQ(g.board, g.bestBoard);
    EXPECT_EQ(g.turnStartBoard, g.bestBoard);
    EXPECT_EQ(g.resolvedBoard, g.bestBoard);
    for (int c = 5; c <= 9; ++c) EXPECT_EQ(g.premiumBoard[cellIndex(c, 7)], 1) << c;
    EXPECT_EQ(g.premiumBoard[cellIndex(3, 7)], 2);  // not covered
    EXPECT_EQ(g.UnseenPool[kBlankKind].size(), unseenBlank - 1);
    EXPECT_EQ(g.UnseenPool[tileKindOf(2107)].size(), unseenSeven);
    EXPECT_EQ(g.UnseenPool[tileKindOf(kPlusMinus)].size(), unseenPlusMinus - 1);
    // Slots 0 to 4 held the tiles played; they draw five of the ten zeros, while the three nines
    // stay put.
    EXPECT_EQ(g.computerRack, rackOf("0 0 0 0 0 9 9 9"));  // the five played slots refilled
    EXPECT_EQ(bagCount(g), 5);
    EXPECT_EQ(g.computerTurn, 0);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"True"});
}

TEST(CommitBestMove, GoingOutWithTheBagEmptyEndsTheGame) {
    GameState g;
    test::freshTurn(g);
    g.computerRack = rackOf("? 2 +/- = 5");
    g.playerRack = rackOf("3 4");
    takeHandOverCopy(g);
    // With an empty bag and a rack of just the five tiles played, nothing can be drawn, so the
    // move ends the game at 20 + 17 = 37 to 30.
    test::setBag(g, 0);
    g.playerScore = 30;
    g.computerScore = 20;
    prepareBest(g);
    RecordingSink sink;
    commitBestMove(g, sink);
    EXPECT_EQ(g.computerScore, 37);
    EXPECT_EQ(g.playerScore, 30);  // not reduced: the bonus was in the move's score
    EXPECT_EQ(g.gameActive, 0);
    EXPECT_EQ(g.computerTurn, 0);
    EXPECT_EQ(sink.messages, (std::vector<std::string>{"True", "COM WINS !!!"}));
}

}  // namespace
}  // namespace zelqor
