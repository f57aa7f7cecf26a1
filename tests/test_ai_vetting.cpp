// The judgements of an accepted candidate: leave penalty, extension probe, premium lanes.
#include <gtest/gtest.h>

#include "ai/listing/listing_context.h"
#include "ai/reference/literal_analysis.h"
#include "ai/vetting/extension_probe.h"
#include "ai/vetting/leave_penalty.h"
#include "ai/vetting/premium_lanes.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "support/ai_fixture.h"

namespace zelqor {
namespace {
using test::rackOf;

struct PenaltyCase {
    const char* name;
    const char* rack;
    const char* laid;  // the candidate's tiles, as laid on the board
    int bag;
    int score;
    int penalty;
    int streak = 0;
    int computerScore = 0;
    int playerScore = 0;
};

TEST(LeavePenalty, FollowsTheStepsForEachLeave) {
    const PenaltyCase cases[] = {
        {"bag below 5", "? = 12 13 14 1", "1", 4, 10, 0},
        {"lays the only blank", "? 1 + = 2 3", "?7 + 1 = 2", 10, 49, 999},
        {"lays the blank for 50", "? 1 + = 2 3", "?7 + 1 = 2", 10, 50, 0},
        {"two equals, two two-digit", "= = 12 15 1 + 2 =", "1 + 2 =", 20, 10, 50},
        {"lays the only equals", "3 5 7 9 2 = 4 -", "4 - = ", 20, 10, 55},
        {"three equals", "= = = 1 2 +", "1 + 2", 20, 10, 50},
        {"fewer than four left", "12 13 1 + 2 - 3", "1 + 2 - 3", 20, 10, 20},
        {"more than three operators", "+ - x % 1 2 = 3", "2 3", 20, 10, 30},
        {"operators and equals above four", "= = + - x 1 2 3", "2 3", 20, 10, 50},
        {"numbers ahead by three", "1 2 3 4 + 5 - 6", "5 - 6", 20, 10, 0},
        {"numbers ahead by four", "1 2 3 4 5 + 6 -", "+ 6 -", 20, 10, 25},
        {"keeping no equals after holding one", "1 2 3 4 + 5 = 6", "5 = 6", 20, 10, 30},
        {"streak while behind", "= = = 1 2 +", "1 + 2", 20, 10, 0, 4, 10, 20},
        {"streak while ahead", "= = = 1 2 +", "1 + 2", 20, 10, 50, 4, 30, 20},
    };
    for (const auto& c : cases) {
        GameState g;
        test::freshTurn(g);
        test::setBag(g, c.bag);
        g.computerRack = rackOf(c.rack);
        g.exchangeStreak = c.streak;
        g.computerScore = c.computerScore;
        g.playerScore = c.playerScore;
        test::lay(g.board, 2, 3, false, c.laid);
        EXPECT_EQ(leavePenalty(g, c.score), c.penalty) << c.name;
    }
}

// The listing's table of penalties, built set by set, says what the rule says of each leave.
TEST(LeavePenalty, ListingTableAgreesForEverySetPlayed) {
    for (const char* held : {"? = 12 13 14 1 + 2", "= = = 1 2 + ? ?", "1 2 3 4 + 5 = 6",
                             "+/- x/% 3 3 3 = 17 ?", "5 ="}) {
        ListingInputs inputs;
        inputs.rack = readRack(rackOf(held));
        inputs.penaltyAllowed = true;
        const ListingContext context(inputs);
        const RackFigures& rack = inputs.rack;
        for (unsigned used = 0; used < (1u << rack.tilesHeld); ++used) {
            std::vector<TileCode> played;
            for (int i = 0; i < rack.tilesHeld; ++i)
                if (used & (1u << i)) played.push_back(rack.rackArray[i]);
            const Rack heldRack = rackOf(held);
            EXPECT_EQ(context.leave[used],
                      leaveShapePenalty(heldRack, leaveAfter(heldRack, played)))
                << held << " played mask " << used;
        }
    }
}

// Row 5 holds the committed tiles `old` from column `oldColumn`; the candidate `laid`
// follows them.
struct ExtensionSetup {
    int oldColumn;
    const char* old;
    const char* laid;
};

struct ExtensionCase {
    const char* name;
    ExtensionSetup setup;
    std::vector<std::pair<int, int>> premiums;  // (column, value) on row 5
    int humanTiles;
    bool safe;
    std::vector<std::pair<int, int>> extraOld = {};  // committed "=" at (column, row)
    int singleTileOffColumn = -1;                    // a row-5 cell whose map entry is 0
    bool eightTiles = false;
    int spotMultiplier = 0;
};

TEST(ProbeExtension, FindsPremiumsTheHumanCouldReach) {
    // "0 = 0 x 2" from column 2 (old "0", new "= 0 x 2"): "1" fits after it (g = column 7);
    // an old "=" over column 8 spoils the "x 2" probe there, so only the "1" walk reaches.
    const ExtensionSetup zeroLine{2, "0", "= 0 x 2"};
    const std::vector<std::pair<int, int>> blocker{{8, 4}};
    const ExtensionCase cases[] = {
        {"nothing in reach", zeroLine, {}, 7, true, blocker},
        {"third empty cell after the 1 is in reach", zeroLine, {{10, 30}}, 3, false, blocker},
        {"fourth empty cell is out of reach", zeroLine, {{11, 30}}, 3, true, blocker},
        {"four tiles reach the fourth", zeroLine, {{11, 30}}, 4, false, blocker},
        {"walk stops beside a tile where no lone tile fits",
         zeroLine,
         {{10, 30}},
         3,
         true,
         blocker,
         8},
        {"the x 2 probe reaches one cell further", zeroLine, {{11, 30}}, 3, false},
        // "- 2 + 2 = 0": a "0" before it is accepted, so a premium under it is exposed.
        {"zero before the line on a premium", {4, "- 2", "+ 2 = 0"}, {{3, 30}}, 7, false},
        {"premium beyond the before probes", {4, "- 2", "+ 2 = 0"}, {{1, 30}}, 1, true},
        // "2 = 2": no probe tile fits after it, but two open cells reach an x2 square.
        {"two open cells reach a premium", {2, "2", "= 2"}, {{6, 20}}, 7, false},
        {"eight-tile move from a premium spot skips that test",
         {2, "2", "= 2"},
         {{6, 20}},
         7,
         true,
         {},
         -1,
         true,
         2},
        {"eight tiles but the sweep (multiplier 0)",
         {2, "2", "= 2"},
         {{6, 20}},
         7,
         false,
         {},
         -1,
         true,
         0},
        {"line from column 0 has no before side", {0, "2", "= 2"}, {}, 7, true},
    };
    for (const auto& c : cases) {
        GameState g;
        test::freshTurn(g);
        g.playerScore = g.computerScore = 10;
        g.premiumBoard.fill(1);
        g.singleTileCells.fill(1);
        for (auto [column, row] : c.extraOld) g.board[cellIndex(column, row)] = 1999;
        test::commit(g, c.setup.oldColumn, 5, false, c.setup.old);
        test::lay(g.board, c.setup.oldColumn + static_cast<int>(test::words(c.setup.old).size()), 5,
                  false, c.setup.laid);
        ASSERT_TRUE(checkPlacement(g) && checkEquations(g)) << c.name;
        for (auto [column, value] : c.premiums) g.premiumBoard[cellIndex(column, 5)] = value;
        if (c.singleTileOffColumn >= 0) g.singleTileCells[cellIndex(c.singleTileOffColumn, 5)] = 0;
        g.handOver.playerRack = rackOf(std::string("1 1 1 1 1 1 1 1").substr(0, 2 * c.humanTiles));
        g.placementResult.eightTilesLaid = c.eightTiles ? 1 : 0;
        g.spotMultiplier = c.spotMultiplier;
        const Board board = g.board;
        const PlacementResult record = g.placementResult;

        EXPECT_EQ(reference::probeExtension(g), c.safe) << c.name;
        EXPECT_EQ(g.board, board) << c.name;
        EXPECT_EQ(g.placementResult.eqStartColumn, record.eqStartColumn) << c.name;
        EXPECT_EQ(g.placementResult.equationBoard, record.equationBoard) << c.name;
        EXPECT_EQ(g.placementResult.eightTilesLaid, record.eightTilesLaid) << c.name;
    }
}

// Row 0 holds old tiles in columns 1 to 6, so two "1"s on (0, 0) and (7, 0) cover both x3
// equation squares of the row.
GameState laneBoard(int humanTiles, int scores) {
    GameState g;
    test::freshTurn(g);
    g.playerScore = g.computerScore = scores;
    test::commit(g, 1, 0, false, "1 + 2 = 3 0");
    // The search counts the human's tiles on the hand-over's copy of his rack.
    g.handOver.playerRack = rackOf(std::string("1 1 1 1 1 1 1 1").substr(0, 2 * humanTiles));
    return g;
}

TEST(CountPremiumLanes, CountsRunsOverTwoOrThreeTimesThreeSquares) {
    struct Case {
        int humanTiles;
        int scores;
        int lanes;
    };
    // k = 2 from (0, 0); with three tiles also k = 3 from (0, 0). Start cells 1 to 6 reach
    // only (7, 0).
    for (const Case c :
         {Case{0, 10, 0}, Case{1, 10, 0}, Case{2, 10, 1}, Case{3, 10, 2}, Case{3, 0, 2}}) {
        GameState g = laneBoard(c.humanTiles, c.scores);
        g.singleTileCells.fill(0);
        g.singleTileCells[5] = 1;
        const ByteMap singles = g.singleTileCells;
        const Board board = g.board;
        const Board start = g.turnStartBoard;
        EXPECT_EQ(reference::countPremiumLanes(g), c.lanes) << c.humanTiles << " tiles";
        EXPECT_EQ(g.board, board);
        EXPECT_EQ(g.turnStartBoard, start);
        EXPECT_EQ(g.playerScore, c.scores);
        EXPECT_EQ(g.computerScore, c.scores);
        EXPECT_EQ(g.singleTileCells, singles);  // put back for the rest of the search
    }
}

TEST(CountPremiumLanes, ClosedStartsAndSpentPremiumsDoNotCount) {
    GameState closed = laneBoard(2, 10);
    closed.closedCells[cellIndex(0, 0)] = 1;
    EXPECT_EQ(reference::countPremiumLanes(closed), 0);

    GameState spent = laneBoard(2, 10);
    spent.premiumBoard[cellIndex(7, 0)] = 1;
    EXPECT_EQ(reference::countPremiumLanes(spent), 0);
}

}  // namespace
}  // namespace zelqor
