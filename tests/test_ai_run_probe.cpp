// The run probe: playable run lengths per start cell and the premium spots.
#include <gtest/gtest.h>

#include "ai/analysis/run_probe.h"
#include "ai/reference/literal_analysis.h"
#include "support/ai_fixture.h"

namespace zelqor {
namespace {

using Lengths = std::vector<std::int32_t>;

class RunProbe : public ::testing::Test {
protected:
    void SetUp() override { test::freshTurn(g); }

    const CellRuns& runsAt(int column, int row) const { return g.cellRuns[cellIndex(column, row)]; }

    GameState g;
    std::atomic<bool> running{true};
};

TEST_F(RunProbe, FirstMoveProbesOnlyTheCentreRowAndColumn) {
    const PremiumSpots spots = reference::probeRuns(g, 8, running);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const bool onCross = columnOf(cell) == 7 || rowOf(cell) == 7;
        if (!onCross) {
            EXPECT_TRUE(g.cellRuns[cell].acrossLengths.empty()) << cell;
            EXPECT_TRUE(g.cellRuns[cell].downLengths.empty()) << cell;
        }
    }
    EXPECT_EQ(runsAt(7, 7).acrossLengths, (Lengths{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(runsAt(6, 7).acrossLengths, (Lengths{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(runsAt(0, 7).acrossLengths, (Lengths{8}));
    EXPECT_TRUE(runsAt(0, 7).downLengths.empty());
    // Eight tiles reach one x3 equation square from four starts, found column by column.
    const std::vector<PremiumSpot> expected{
        {0, 7, 0, 8, 3}, {7, 0, 1, 8, 3}, {7, 7, 0, 8, 3}, {7, 7, 1, 8, 3}};
    EXPECT_EQ(spots.inTrialOrder(), expected);
}

TEST_F(RunProbe, OccupiedOpenStartCellsListTheRunBeyondThem) {
    g.playerScore = g.computerScore = 10;
    test::commit(g, 3, 5, false, "1 + 1 = 2");
    reference::probeRuns(g, 2, running);
    for (int column = 3; column <= 8; ++column)
        EXPECT_EQ(runsAt(column, 5).acrossLengths, (Lengths{1, 2})) << column;
    EXPECT_TRUE(runsAt(9, 5).acrossLengths.empty());  // no contact
}

TEST_F(RunProbe, ClosedCellsAndTheEdgeStopRuns) {
    g.playerScore = g.computerScore = 10;
    test::commit(g, 13, 3, true, "1 = 1");
    reference::probeRuns(g, 3, running);
    EXPECT_EQ(runsAt(14, 3).acrossLengths, (Lengths{1}));  // the second tile would pass the edge
    EXPECT_EQ(runsAt(12, 4).acrossLengths, (Lengths{2}));  // columns 12 and 14 around the "="

    g.closedCells[cellIndex(14, 3)] = 1;  // a closed start cell
    g.closedCells[cellIndex(14, 4)] = 1;  // a closed cell inside the run
    for (auto& runs : g.cellRuns) runs = CellRuns{};
    reference::probeRuns(g, 3, running);
    EXPECT_TRUE(runsAt(14, 3).acrossLengths.empty());
    EXPECT_TRUE(runsAt(12, 4).acrossLengths.empty());
}

TEST_F(RunProbe, SpotsAreGroupedByMultiplierRichestFirst) {
    g.playerScore = g.computerScore = 10;
    // Old tiles fill row 0 but for its three x3 equation squares; the x2 square (1, 1)
    // lies under one of them.
    test::commit(g, 1, 0, false, "1 1 1 1 1 1");
    test::commit(g, 8, 0, false, "1 1 1 1 1 1");
    const PremiumSpots spots = reference::probeRuns(g, 3, running);
    const auto all = spots.inTrialOrder();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), (PremiumSpot{0, 0, 0, 3, 27}));
    ASSERT_FALSE(spots.byMultiplier[1].empty());
    EXPECT_EQ(spots.byMultiplier[1].front(), (PremiumSpot{0, 0, 0, 2, 9}));
    ASSERT_FALSE(spots.byMultiplier[4].empty());
    // The occupied start (1, 0) going down reaches (1, 1) before (1, 1) itself is probed.
    EXPECT_EQ(spots.byMultiplier[4].front(), (PremiumSpot{1, 0, 1, 1, 2}));
    for (std::size_t group = 0; group < spots.byMultiplier.size(); ++group)
        for (const PremiumSpot& spot : spots.byMultiplier[group])
            EXPECT_EQ(spot.multiplier, PremiumSpots::kMultipliers[group]);
    // Within a group, discovery order: length, column, row, across before down.
    for (const auto& group : spots.byMultiplier)
        for (std::size_t i = 1; i < group.size(); ++i) {
            const auto key = [](const PremiumSpot& s) {
                return std::tuple(s.length, s.column, s.row, s.direction);
            };
            EXPECT_LT(key(group[i - 1]), key(group[i]));
        }
}

// Blanks score 0: after a first move made only of them the scores are still 0, but the
// board is no longer empty, and runs may start off the centre row and column.
TEST_F(RunProbe, AfterAFirstMoveOfBlanksEveryCellIsProbed) {
    test::commit(g, 6, 7, false, "?1 ?= ?1");
    reference::probeRuns(g, 1, running);
    EXPECT_EQ(runsAt(6, 8).downLengths, (Lengths{1}));
    EXPECT_EQ(runsAt(6, 6).downLengths, (Lengths{1}));
}

TEST_F(RunProbe, CancelledProbeFindsNothingMore) {
    running = false;
    const PremiumSpots spots = reference::probeRuns(g, 8, running);
    EXPECT_TRUE(spots.inTrialOrder().empty());
    for (const CellRuns& runs : g.cellRuns) EXPECT_TRUE(runs.acrossLengths.empty());
}

}  // namespace
}  // namespace zelqor
