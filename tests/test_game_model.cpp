// Tile codes, the game record's reset and the bag and rack operations.
#include <gtest/gtest.h>

#include <numeric>

#include "game/bag.h"
#include "support/tile_labels.h"

namespace zelqor {
namespace {

// Adds up the stack sizes over the kinds, so the bag or the unseen pool can be checked against one
// total.
int poolSize(const TileStacks& stacks) {
    int n = 0;
    for (const auto& s : stacks) n += static_cast<int>(s.size());
    return n;
}

// Looks each code up twice, as it stands and after baseCodeOf. 1331 has no kind of its own (-1),
// but its base code falls in kind 27; 107 and 999 both lead back to kind 21. The 0 of an empty
// cell gives -1 both ways.
TEST(TileCodes, KindsAndBaseCodes) {
    struct Case {
        TileCode code;
        int kind;
        int kindOfBase;
    };
    const Case cases[] = {
        {1100, 0, 0},   {1101, 1, 1},  {0, -1, -1},   {1331, -1, 27}, {1332, -1, 27},
        {1434, -1, 28}, {107, -1, 21}, {999, -1, 21}, {666, 21, 21},  {1999, 22, 22},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tileKindOf(c.code), c.kind) << c.code;
        EXPECT_EQ(tileKindOf(baseCodeOf(c.code)), c.kindOfBase) << c.code;
    }
    // The kind counts must add up to the 100 tiles that newGame puts in the bag.
    int total = 0;
    for (const auto& k : kTileKinds) total += k.count;
    EXPECT_EQ(total, 100);
}

// A resolved code is classed by its chosen face but scored as the tile it was laid as: 999 is an
// equals worth 0, while 1331 and 2331 stay worth 1 and 2.
TEST(TileCodes, ResolvedTilesKeepTheirClassAndPoints) {
    EXPECT_TRUE(isEquals(999));
    EXPECT_EQ(points(999), 0);
    EXPECT_TRUE(isNumber(107));
    EXPECT_EQ(numberValue(107), 7);
    EXPECT_EQ(points(1331), 1);
    EXPECT_EQ(points(1332), 1);
    EXPECT_EQ(points(2331), 2);
    EXPECT_TRUE(isPlus(1331) && isMinus(332) && isTimesOrDivide(1434));
}

TEST(NewGame, FillsBagAndPoolAndLaysPremiums) {
    GameState g;
    // Leftovers from an earlier game, which newGame has to clear.
    g.board[5] = 1101;
    g.playerRack[0] = 1101;
    g.playerScore = 7;
    // The second round starts from a full bag and pool, so a reset that added tiles without
    // emptying the stacks first would give 200 instead of 100.
    for (int round = 0; round < 2; ++round) {
        newGame(g, 42);
        EXPECT_EQ(bagCount(g), 100);
        EXPECT_EQ(poolSize(g.UnseenPool), 100);
        EXPECT_EQ(g.Bag[0].size(), 5u);
        EXPECT_EQ(g.Bag[1].size(), 6u);
        EXPECT_EQ(g.Bag[22].size(), 11u);
        EXPECT_EQ(g.Bag[21].size(), 4u);
        EXPECT_EQ(countRackTiles(g.playerRack) + countRackTiles(g.computerRack), 0);
        EXPECT_EQ(std::accumulate(g.board.begin(), g.board.end(), 0), 0);
        EXPECT_EQ(g.playerScore, 0);
        // Cells are numbered 0 to 224 on a board 15 wide, so 112 = 7 * 15 + 7 is the centre, and
        // the corners below follow the same rule.
        EXPECT_EQ(g.premiumBoard[112], 3);
        for (int corner : {0, 14, 210, 224}) EXPECT_EQ(g.premiumBoard[corner], 30);
        EXPECT_EQ(g.premiumBoard[102], 2);
        EXPECT_EQ(g.premiumBoard[103], 1);
    }
    // Indexed by the premium value itself, hence 31 entries for values up to 30. The five expected
    // counts add up to 225, so no cell is left at 0.
    int counts[31] = {};
    for (int v : g.premiumBoard) ++counts[v];
    EXPECT_EQ(counts[30], 8);
    EXPECT_EQ(counts[20], 12);
    EXPECT_EQ(counts[3], 17);
    EXPECT_EQ(counts[2], 24);
    EXPECT_EQ(counts[1], 164);
}

TEST(Generator, FollowsTheLinearCongruentialRecurrence) {
    GameState g;
    g.randomState = 1;
    // state = 1 * 214013 + 2531011 = 2745024; bits 16..30 give 41.
    EXPECT_EQ(nextRandom(g), 41);
    // The whole state is carried on to the next step, not just the 15 bits returned.
    EXPECT_EQ(g.randomState, 2745024u);
}

TEST(DrawTiles, EmptyBagChangesNothing) {
    GameState g;
    newGame(g, 1);
    for (auto& s : g.Bag) s.clear();
    g.playerRack = {0, 1101, 0, 0, 0, 0, 0, 2105};
    const Rack before = g.playerRack;
    const auto state = g.randomState;
    EXPECT_FALSE(drawTiles(g, g.playerRack));
    EXPECT_EQ(g.playerRack, before);
    EXPECT_EQ(g.randomState, state);
}

// Three tiles meet five empty slots (1, 3, 4, 6, 7): the first three are filled, 6 and 7 stay 0,
// and the result is still true. Which tile lands where depends on the draw, so the filled slots
// are only checked for being non-zero.
TEST(DrawTiles, ShortBagFillsLowestSlotsFirst) {
    GameState g;
    newGame(g, 1);
    for (auto& s : g.Bag) s.clear();
    g.Bag[1] = {1101, 1101};
    g.Bag[22] = {1999};
    g.playerRack = {2105, 0, 2106, 0, 0, 2107, 0, 0};
    EXPECT_TRUE(drawTiles(g, g.playerRack));
    EXPECT_EQ(bagCount(g), 0);
    EXPECT_NE(g.playerRack[1], 0);
    EXPECT_NE(g.playerRack[3], 0);
    EXPECT_NE(g.playerRack[4], 0);
    EXPECT_EQ(g.playerRack[6], 0);
    EXPECT_EQ(g.playerRack[7], 0);
}

// A full rack is a success, unlike an empty bag, and leaves the generator where it was.
TEST(DrawTiles, FullRackConsumesNoRandomNumber) {
    GameState g;
    newGame(g, 9);
    g.playerRack = {1101, 1101, 1101, 1101, 1101, 1101, 1101, 1101};
    const auto state = g.randomState;
    EXPECT_TRUE(drawTiles(g, g.playerRack));
    EXPECT_EQ(g.randomState, state);
    EXPECT_EQ(bagCount(g), 100);
}

TEST(DrawTiles, PicksTheKindWhereTheRunningSumReachesTheDraw) {
    GameState g;
    newGame(g, 0);
    for (auto& s : g.Bag) s.clear();
    g.Bag[0] = {1100, 1100};
    g.Bag[22] = {1999};
    // A single tile left is drawn whatever the number.
    GameState single = g;
    single.Bag[0].clear();
    single.Bag[22] = {1999};
    single.playerRack.fill(0);
    drawTiles(single, single.playerRack);
    EXPECT_EQ(single.playerRack[0], 1999);

    // With 3 tiles, r = random % 3 + 1: 1 or 2 draws a "0", 3 the "=".
    GameState probe = g;
    // Taken from a copy, so the generator in g has not moved and its own draw sees the same
    // number. The running sums are 2 after kind 0 and 3 after kind 22.
    const int r = nextRandom(probe) % 3 + 1;
    // Seven taken slots leave room for exactly one draw.
    g.playerRack = {1, 1, 1, 1, 1, 1, 1, 0};
    drawTiles(g, g.playerRack);
    EXPECT_EQ(g.playerRack[7], r <= 2 ? 1100 : 1999);
}

TEST(LaidTiles, ReturnGoesToTheBagStackOfItsKind) {
    GameState g;
    newGame(g, 1);
    // Set straight on the board without drawing from the bag, so returning the two tiles takes
    // their stacks one above the starting 5 and 4.
    g.board[40] = kPlusMinus;
    g.board[41] = kBlank;
    EXPECT_EQ(bagCount(g), 100);
    returnLaidTiles(g);
    EXPECT_EQ(g.Bag[27].size(), 6u);
    EXPECT_EQ(g.Bag[21].size(), 5u);
    EXPECT_EQ(g.board[40], 0);
    EXPECT_EQ(g.board[41], 0);
    EXPECT_EQ(g.turnStartBoard[40], 0);
}

TEST(LaidTiles, RecallFillsEmptySlotsInCellOrder) {
    GameState g;
    newGame(g, 1);
    g.playerRack = {1101, 1101, 0, 1101, 1101, 0, 1101, 1101};
    // Set in the opposite order to the cells: cell 7 must still come first and take slot 2,
    // leaving slot 5 for cell 40.
    g.board[40] = 2105;
    g.board[7] = 1999;
    recallLaidTiles(g);
    EXPECT_EQ(g.playerRack[2], 1999);
    EXPECT_EQ(g.playerRack[5], 2105);
    EXPECT_EQ(g.board[40], 0);
    EXPECT_EQ(g.board[7], 0);
}

TEST(LaidTiles, BookingAResolvedBlankRemovesABlank) {
    GameState g;
    newGame(g, 1);
    // 107 shows a 7 but was laid as a blank, so kind 21 drops from 4 to 3 and kind 7 keeps its 4.
    // Likewise 1332 is taken from kind 27.
    bookPlayedTile(g, 107);
    bookPlayedTile(g, 1332);
    EXPECT_EQ(g.UnseenPool[21].size(), 3u);
    EXPECT_EQ(g.UnseenPool[7].size(), 4u);
    EXPECT_EQ(g.UnseenPool[27].size(), 4u);
    g.UnseenPool[5].clear();
    bookPlayedTile(g, 2105);  // an empty stack stays empty
    EXPECT_TRUE(g.UnseenPool[5].empty());
}

// The hand-over keeps what the window paints while the computer thinks and the human's rack
// as the search reads it.
TEST(HandOver, CopiesTheBoardRacksScoresAndCounts) {
    GameState g;
    newGame(g, 3);
    drawTiles(g, g.playerRack);
    drawTiles(g, g.computerRack);
    test::lay(g.board, 5, 7, false, "1 + 1 = 2");
    g.playerScore = 12;
    g.computerScore = 30;
    bookPlayedTile(g, test::tile("="));
    takeHandOverCopy(g);

    EXPECT_EQ(g.priorBoard, g.board);
    const HandOverCopy& copy = g.handOver;
    EXPECT_EQ(copy.playerRack, g.playerRack);
    EXPECT_EQ(copy.computerRack, g.computerRack);
    EXPECT_EQ(copy.playerScore, 12);
    EXPECT_EQ(copy.computerScore, 30);
    for (int k = 0; k < kKindCount; ++k)
        EXPECT_EQ(copy.unseenCounts[k], static_cast<int>(g.UnseenPool[k].size())) << k;
    // Drawing to the racks and laying on the board leave the unseen pool alone; the one booked "="
    // takes it from 11 to 10.
    EXPECT_EQ(copy.unseenCounts[22], 10);
    // Two racks of eight drawn from 100 tiles leave 84.
    EXPECT_EQ(copy.bagCount, 84);
}

}  // namespace
}  // namespace zelqor
