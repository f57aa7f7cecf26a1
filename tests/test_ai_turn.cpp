// The computer's whole turn: budget, opening exchange, trials, end of turn, cancellation.
#include <gtest/gtest.h>

#include "ai/analysis/board_analysis.h"
#include "ai/policy/time_limit.h"
#include "ai/policy/turn_policy.h"
#include "ai/reference/literal_analysis.h"
#include "ai/turn/turn_end.h"
#include "ai/vetting/trial.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"
#include "support/ai_fixture.h"

namespace zelqor {
namespace {
using test::FakeClock;
using test::rackOf;
using test::RecordingSink;

// Holds what a turn works on: the game, the sink that records its messages, a clock moved by hand
// and the flag that stops the search. SetUp runs once per test, so tests that loop over cases
// reset the game, the messages and the flag themselves.
class ComputerTurn : public ::testing::Test {
protected:
    void SetUp() override { test::freshTurn(g); }

    // The turn as the game starts it: hand-over copy first.
    TurnOutcome play(TurnBudget budget = {}, SearchKind search = SearchKind::Fast) {
        takeHandOverCopy(g);
        return test::playTurnWith(search, g, sink, {running, clock, budget});
    }

    GameState g;
    RecordingSink sink;
    FakeClock clock;
    std::atomic<bool> running{true};
};

TEST(TimeLimit, WholeSecondsStrictlyOverTheBudget) {
    struct Case {
        TurnBudget budget;
        int own;
        int elapsed;
        bool threeQuarters;
        bool exceeded;
    };
    using K = TurnBudget::Kind;
    // Time is over only when it passes the limit: 60 of 60 seconds is still allowed, 61 is not.
    // With the three-quarter rule 60 becomes 45, 300 becomes 225 and a fixed 10 becomes 7.5, so 7
    // passes and 8 does not. A fixed budget ignores the own budget of 540, and an unlimited one
    // does not run out even after 100000 seconds.
    const Case cases[] = {
        {{K::Own}, 60, 60, false, false},        {{K::Own}, 60, 61, false, true},
        {{K::Own}, 60, 45, true, false},         {{K::Own}, 60, 46, true, true},
        {{K::Own}, 300, 226, true, true},        {{K::Fixed, 10}, 540, 11, false, true},
        {{K::Fixed, 10}, 540, 10, false, false}, {{K::Fixed, 10}, 540, 8, true, true},
        {{K::Fixed, 10}, 540, 7, true, false},   {{K::Unlimited}, 60, 100000, true, false},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        TimeLimit limit(clock, c.budget);
        limit.setOwnBudget(c.own);
        // The limit takes its start time before the clock is moved, so the elapsed time is exactly
        // this step.
        clock.now += c.elapsed;
        EXPECT_EQ(limit.exceeded(c.threeQuarters), c.exceeded)
            << c.own << " " << c.elapsed << " " << c.threeQuarters;
    }
}

TEST(TurnEnd, PlaysOrExchangesByScoreBagAndStreak) {
    struct Case {
        int bestScore, bag, streak, computerScore, playerScore;
        bool commit;
    };
    // A best score above 0 is played if it reaches 20, if the bag holds at most 4 tiles, or if at
    // least four exchanges have gone by and the computer is not ahead. The cases sit on both sides
    // of those bounds: 20 against 19 with a bag of 5, a level 10 to 10 against 11 to 10, and a
    // streak of 4 against 3. A score of 0 is not played, whatever the bag or streak.
    const Case cases[] = {
        {15, 12, 0, 0, 0, false}, {15, 4, 0, 0, 0, true},    {20, 5, 0, 0, 0, true},
        {19, 5, 0, 0, 0, false},  {0, 3, 0, 0, 0, false},    {1, 4, 0, 0, 0, true},
        {5, 30, 4, 10, 10, true}, {5, 30, 4, 11, 10, false}, {5, 30, 3, 0, 10, false},
        {0, 30, 5, 0, 10, false},
    };
    for (const Case& c : cases) {
        GameState g;
        test::freshTurn(g);
        test::setBag(g, c.bag);
        g.bestScore = c.bestScore;
        g.exchangeStreak = c.streak;
        g.computerScore = c.computerScore;
        g.playerScore = c.playerScore;
        EXPECT_EQ(shouldCommitBestMove(g), c.commit) << c.bestScore << " bag " << c.bag;
    }
}

TEST(TurnPolicy, HurriedThreeQuarterRuleAndLengthOrder) {
    struct Case {
        int bag, streak, computerScore, playerScore;
        bool hurried, threeQuarters;
        const LengthOrder* order;
    };
    // Hurried means a streak of at least 4 with the computer level or behind; it brings the
    // three-quarter rule and the shortest-first order. A bag of 4 or fewer brings the
    // three-quarter rule too, but with the endgame order. The last case meets both conditions, and
    // there being hurried decides the order.
    const Case cases[] = {
        {30, 3, 0, 10, false, false, &kLongestFirst},  {30, 4, 10, 10, true, true, &kShortestFirst},
        {30, 5, 11, 10, false, false, &kLongestFirst}, {4, 0, 20, 10, false, true, &kEndgame},
        {5, 0, 20, 10, false, false, &kLongestFirst},  {0, 4, 0, 10, true, true, &kShortestFirst},
    };
    for (const Case& c : cases) {
        GameState g;
        test::freshTurn(g);
        test::setBag(g, c.bag);
        g.exchangeStreak = c.streak;
        g.computerScore = c.computerScore;
        g.playerScore = c.playerScore;
        EXPECT_EQ(hurried(g), c.hurried) << c.bag << " " << c.streak;
        EXPECT_EQ(threeQuarterRuleApplies(g), c.threeQuarters) << c.bag << " " << c.streak;
        // Addresses are compared, so lengthOrder must return a reference to one of the shared
        // tables, not a copy with equal contents.
        EXPECT_EQ(&lengthOrder(g), c.order) << c.bag << " " << c.streak;
    }
}

TEST(TurnPolicy, PremiumPhaseStopsAndTheSweepSkip) {
    struct Case {
        bool blank;
        int bestScore, bag, scores, spotMultiplier, nextSpot;
        bool bestIsBingo;
        SpotStop stop;
        bool blankBingo, sweepSkipped;
    };
    using S = SpotStop;
    // After a bingo the phase goes on while the next spot has the same multiplier and stops when
    // it changes, as from 9 to 3. Holding a blank, a best score of 70 stops it as well, but 69
    // does not, nor does 70 with an empty bag. The sweep is skipped after a bingo even with an
    // empty bag; without one, 70 skips it only while the bag has tiles.
    const Case cases[] = {
        {false, 30, 20, 10, 9, 9, true, S::None, false, true},
        {false, 30, 20, 10, 9, 3, true, S::BingoElsewhere, false, true},
        {true, 70, 20, 10, 9, 3, false, S::BlankAndSeventy, false, true},
        {true, 70, 0, 10, 9, 3, false, S::None, false, false},
        {false, 70, 20, 10, 9, 3, false, S::None, false, true},
        {true, 69, 20, 10, 9, 3, false, S::None, false, true},
        {true, 40, 20, 10, 9, 9, true, S::None, true, true},
        {true, 40, 20, 0, 9, 9, true, S::None, false, true},
        {true, 40, 0, 10, 9, 9, true, S::None, false, true},
        {false, 49, 20, 10, 0, 0, false, S::None, false, false},
    };
    for (const Case& c : cases) {
        GameState g;
        test::freshTurn(g);
        test::setBag(g, c.bag);
        g.bestScore = c.bestScore;
        g.playerScore = c.scores;
        g.spotMultiplier = c.spotMultiplier;
        g.bestIsBingo = c.bestIsBingo ? 1 : 0;
        const std::string what = std::to_string(c.bestScore) + " bag " + std::to_string(c.bag);
        EXPECT_EQ(premiumPhaseStopsBefore(g, c.blank, c.nextSpot), c.stop) << what;
        EXPECT_EQ(blankBingoStop(g, c.blank, c.bestIsBingo), c.blankBingo) << what;
        EXPECT_EQ(sweepSkipped(g), c.sweepSkipped) << what;
    }
}

TEST_F(ComputerTurn, OpeningExchangeOnAPoorFirstRackAndTheBudget) {
    struct Case {
        const char* rack;
        int scores;
        bool exchanges;
        int budget;
    };
    // The budget is 60 seconds plus 120 for each blank: one gives 180, two 300 and four 540. With
    // both scores at 0, a rack of five symbols and three digits goes back while four and four
    // stays, and one blank among seven digits goes back while a plus in place of the last digit
    // saves it. Once a score is no longer 0, even eight digits are kept.
    const Case cases[] = {
        {"1 2 3 4 5 6 7 8", 0, true, 60},   {"? 1 2 3 4 5 6 7", 0, true, 180},
        {"? 1 2 3 4 5 6 +", 0, false, 180}, {"= + - x % 1 2 3", 0, true, 60},
        {"= + - x 1 2 3 4", 0, false, 60},  {"= +/- x/% + % 1 2 3", 0, true, 60},
        {"? ? 1 2 3 4 5 6", 0, false, 300}, {"? ? ? ? 1 2 3 4", 0, false, 540},
        {"1 2 3 4 5 6 7 8", 5, false, 60},
    };
    for (const Case& c : cases) {
        test::freshTurn(g);
        g.playerScore = c.scores;
        g.computerRack = rackOf(c.rack);
        sink.messages.clear();
        // A cleared flag stops any search at once, so only the opening exchange can act.
        running = false;
        play();
        EXPECT_EQ(g.thinkBudget, c.budget) << c.rack;
        EXPECT_EQ(sink.messages,
                  c.exchanges ? std::vector<std::string>{"Exchange"} : std::vector<std::string>{})
            << c.rack;
        EXPECT_EQ(g.exchangeStreak, c.exchanges ? 1 : 0) << c.rack;
    }
}

TEST_F(ComputerTurn, ExchangeOutcomeListsTheTilesHandedBackInSlotOrder) {
    struct Case {
        const char* rack;
        int bag, streak;
        TurnOutcome::Kind kind;
        const char* returned;
    };
    using K = TurnOutcome::Kind;
    // A bag of 84 stands for the one freshTurn leaves, so setBag is not called for it. With only 4
    // tiles in the bag the same rack cannot be exchanged, and the outcome is a pass that hands
    // nothing back.
    const Case cases[] = {
        // The two smallest digits are kept; the rest goes back in the slots' order.
        {"8 3 1 7 2 6 5 4", 84, 0, K::Exchanged, "8 3 7 6 5 4"},
        {"8 3 1 7 2 6 5 4", 4, 0, K::Passed, ""},
        {"8 3 1 7 2 6 5 4", 84, 5, K::Passed, ""},  // the sixth in a row ends the game
    };
    for (const Case& c : cases) {
        test::freshTurn(g);
        g.computerRack = rackOf(c.rack);
        if (c.bag != 84) test::setBag(g, c.bag);
        g.exchangeStreak = c.streak;
        const TurnOutcome outcome = play();
        EXPECT_EQ(outcome.kind, c.kind) << c.bag << " " << c.streak;
        const auto returned = test::tiles(c.returned);
        // Only the first returnedCount entries belong to the outcome, so the rest of the array is
        // left out of the comparison.
        EXPECT_EQ(std::vector<TileCode>(outcome.returned.begin(),
                                        outcome.returned.begin() + outcome.returnedCount),
                  returned);
    }
}

// A game in progress: "1 + 2 = 3" across row 7 from column 5, the computer holding `rack`
// and not ahead.
void midGame(GameState& g, const char* rack, int bag) {
    test::freshTurn(g);
    g.playerScore = 12;
    g.computerScore = 10;
    test::commit(g, 5, 7, false, "1 + 2 = 3");
    // The five tiles stand on columns 5 to 9, and their premium squares get 1, the same value that
    // expectCommittedMove demands under newly played tiles.
    for (int c = 5; c <= 9; ++c) g.premiumBoard[cellIndex(c, 7)] = 1;
    g.computerRack = rackOf(rack);
    g.playerRack = rackOf("1 2 3 4 5 6 7 8");
    test::setBag(g, bag, "5");
    // Taken last so that the copy holds both racks set above. The tests that call judgeCandidate
    // directly, without play, depend on this copy.
    takeHandOverCopy(g);
}

TEST_F(ComputerTurn, TiesKeepTheCandidateFoundFirst) {
    midGame(g, "= 3", 30);
    g.exchangeStreak = 4;  // not ahead after four exchanges: no leave penalty
    reference::markSingleTileCells(g);
    const TrialContext context{2, 1000, reference::kLiteralJudgements};
    LaidCells laid;
    // "= 3" down from (9, 8) under the old "3": "3 = 3".
    ASSERT_TRUE(layCandidate(g, {9, 8, 1}, TileSequence{1999, 1103}, 2, laid));
    ASSERT_TRUE(judgeCandidate(g, context, 2, 0, laid));
    const Board first = g.bestBoard;
    const int value = g.bestScore - g.bestPenalty;
    // The same move met again has the same value and does not replace itself.
    ASSERT_TRUE(layCandidate(g, {9, 8, 1}, TileSequence{1999, 1103}, 2, laid));
    EXPECT_FALSE(judgeCandidate(g, context, 2, 0, laid));
    EXPECT_EQ(g.bestBoard, first);
    EXPECT_EQ(g.bestScore - g.bestPenalty, value);
}

TEST_F(ComputerTurn, ExposedPremiumCandidateNeedsTheLastTilesWithTheBagEmpty) {
    struct Case {
        int bag;
        int tilesHeld;
        int multiplier;
        bool retained;
    };
    // "= 3" down from (9, 8) below the old "3": the line "3 = 3" ends beside an open x2
    // equation square two cells on.
    for (const Case c :
         {Case{30, 2, 2, false}, Case{0, 3, 2, false}, Case{0, 2, 2, true}, Case{30, 2, 4, true}}) {
        midGame(g, "= 3", c.bag);
        g.exchangeStreak = 4;
        g.premiumBoard[cellIndex(9, 11)] = 20;
        reference::markSingleTileCells(g);
        // No case uses 9 as its multiplier, so finding 9 afterwards shows that a refused candidate
        // left the record untouched.
        g.spotMultiplier = 9;
        LaidCells laid;
        ASSERT_TRUE(layCandidate(g, {9, 8, 1}, TileSequence{1999, 1103}, 2, laid));
        EXPECT_EQ(judgeCandidate(g, TrialContext{c.tilesHeld, 1000, reference::kLiteralJudgements},
                                 2, c.multiplier, laid),
                  c.retained)
            << c.bag << " " << c.tilesHeld << " " << c.multiplier;
        EXPECT_EQ(g.spotMultiplier, c.retained ? c.multiplier : 9);
        EXPECT_EQ(g.bestScore > 0, c.retained);
    }
}

// The eight-tile flag has to be copied when the candidate is retained, because later probes
// overwrite placementResult. The fourth argument of judgeCandidate tells the phases apart: a
// premium multiplier such as 3 records the flag, while 0 marks the full sweep, which does not.
TEST_F(ComputerTurn, BestIsBingoIsTheRetainedCandidatesOwnFlag) {
    g.playerRack = rackOf("1 2");
    takeHandOverCopy(g);
    test::setBag(g, 30);
    reference::markSingleTileCells(g);
    LaidCells laid;
    // Eight separate tiles, none covering two digits, so laying them across from column 4 to 11
    // counts as a bingo.
    const TileSequence bingo{1101, 1102, 2331, 1103, 2104, 1999, 2104, 2106};  // 12+34=46
    ASSERT_TRUE(layCandidate(g, {4, 7, 0}, bingo, 8, laid));
    ASSERT_TRUE(
        judgeCandidate(g, TrialContext{8, 1000, reference::kLiteralJudgements}, 8, 3, laid));
    EXPECT_EQ(g.bestIsBingo, 1);
    EXPECT_EQ(g.spotMultiplier, 3);
    // The record itself now holds the premium-lane count's last probe.
    EXPECT_EQ(g.placementResult.eightTilesLaid, 0);

    // The full sweep leaves the flag alone.
    GameState h;
    // A second game is needed because the same move on the first would only tie with itself and be
    // refused.
    test::freshTurn(h);
    h.playerRack = rackOf("1 2");
    takeHandOverCopy(h);
    test::setBag(h, 30);
    LaidCells laidOnH;
    ASSERT_TRUE(layCandidate(h, {4, 7, 0}, bingo, 8, laidOnH));
    ASSERT_TRUE(
        judgeCandidate(h, TrialContext{8, 1000, reference::kLiteralJudgements}, 8, 0, laidOnH));
    EXPECT_EQ(h.bestIsBingo, 0);
}

// After a played move the game is consistent and the move was a legal, true one, which the
// turn's outcome names.
void expectCommittedMove(const GameState& before, const GameState& after,
                         const TurnOutcome& outcome) {
    EXPECT_EQ(after.board, after.turnStartBoard);
    EXPECT_EQ(after.resolvedBoard, after.turnStartBoard);
    EXPECT_EQ(after.computerTurn, 0);
    EXPECT_EQ(after.exchangeStreak, 0);
    // Works the move out again from the state before the turn, taking only the final board from
    // the result, so the score is checked against the rules and not against the turn's own
    // records. A failed ASSERT leaves this helper only; the calling test goes on.
    GameState replay = before;
    // Must come before the new board is copied in: the placement check needs the map of the board
    // as it was before the move.
    reference::markSingleTileCells(replay);
    replay.board = after.board;
    ASSERT_TRUE(checkPlacement(replay));
    ASSERT_TRUE(checkEquations(replay));
    replay.emptiesRack = 0;
    EXPECT_EQ(after.computerScore - before.computerScore, scoreMove(replay));
    EXPECT_EQ(after.computerScore - before.computerScore, after.bestScore);
    EXPECT_EQ(outcome.kind, TurnOutcome::Kind::Played);
    EXPECT_EQ(outcome.score, after.bestScore);
    int laid = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (after.board[cell] == before.board[cell]) continue;
        EXPECT_EQ(before.board[cell], 0);
        EXPECT_EQ(after.premiumBoard[cell], 1);
        // Tiles are met in cell order, so the outcome must list them in that order. The bound is
        // asserted first because the next line indexes with laid.
        ASSERT_LT(laid, outcome.playedCount);
        EXPECT_EQ(outcome.played[laid],
                  (PlayedTile{columnOf(cell), rowOf(cell), after.board[cell]}));
        ++laid;
    }
    EXPECT_GT(laid, 0);
    EXPECT_EQ(laid, outcome.playedCount);
    // The rack is refilled as far as the bag allows: after five tiles laid from a bag of 4, the
    // bag holds 0, not -1.
    EXPECT_EQ(bagCount(after), std::max(0, bagCount(before) - laid));
    int unseenBefore = 0, unseenAfter = 0;
    for (int k = 0; k < kKindCount; ++k) {
        unseenBefore += static_cast<int>(before.UnseenPool[k].size());
        unseenAfter += static_cast<int>(after.UnseenPool[k].size());
    }
    // Only laid tiles leave the pool. Tiles drawn from the bag as replacements stay counted in it,
    // so the fall equals the number laid, not twice that.
    EXPECT_EQ(unseenAfter, unseenBefore - laid);
    // The single-tile map describes the board the human now faces.
    GameState refreshed = after;
    reference::markSingleTileCells(refreshed);
    EXPECT_EQ(after.singleTileCells, refreshed.singleTileCells);
}

using test::kBothSearches;

TEST_F(ComputerTurn, UnlimitedTurnPlaysALegalMove) {
    for (SearchKind search : kBothSearches) {
        // With 4 tiles in the bag a move with any score above 0 is played, so the outcome does not
        // hang on reaching 20 points.
        midGame(g, "= 6 + 1 9", 4);
        const GameState before = g;
        sink.messages.clear();
        clock.reads = 0;
        clock.onRead = [](FakeClock& c) { c.now += 1000; };  // never looked at
        const TurnOutcome outcome = play({TurnBudget::Kind::Unlimited, 0}, search);
        EXPECT_EQ(sink.messages, std::vector<std::string>{"True"});
        expectCommittedMove(before, g, outcome);
        // One reading is allowed for the start time; a further one would mean that an unlimited
        // turn still tests its time.
        EXPECT_LE(clock.reads, 1);
    }
}

// The human may rearrange his rack while the computer thinks; the search counts his tiles
// and scores its going out on the hand-over's copy, so what the live rack holds meanwhile
// changes nothing.
TEST_F(ComputerTurn, SearchReadsTheHumansRackAsHandedOver) {
    for (SearchKind search : kBothSearches) {
        const TurnBudget budget{TurnBudget::Kind::Unlimited};
        midGame(g, "= 3", 0);  // "3 = 3" goes out with the bag empty
        GameState untouched = g;
        RecordingSink untouchedSink;
        // Calls playTurnWith directly, here and below, because play would take a new hand-over
        // copy and so pick up the changed rack.
        const TurnOutcome expected =
            test::playTurnWith(search, untouched, untouchedSink, {running, clock, budget});
        ASSERT_EQ(expected.kind, TurnOutcome::Kind::Played);

        g.playerRack = rackOf("19 20");
        sink.messages.clear();
        const TurnOutcome outcome = test::playTurnWith(search, g, sink, {running, clock, budget});
        EXPECT_EQ(outcome.kind, expected.kind);
        EXPECT_EQ(outcome.score, expected.score);
        EXPECT_EQ(outcome.played, expected.played);
        EXPECT_EQ(sink.messages, untouchedSink.messages);
        EXPECT_EQ(g.board, untouched.board);
        EXPECT_EQ(g.computerScore, untouched.computerScore);
        EXPECT_EQ(g.playerScore, untouched.playerScore);
    }
}

TEST_F(ComputerTurn, SmallMoveWithAFullBagIsExchangedInstead) {
    for (SearchKind search : kBothSearches) {
        midGame(g, "2 = 2 +", 30);
        sink.messages.clear();
        const TurnOutcome outcome = play({TurnBudget::Kind::Unlimited, 0}, search);
        EXPECT_EQ(outcome.kind, TurnOutcome::Kind::Exchanged);
        // Shows that the search did find a move and that it was given up for scoring under 20, not
        // that the exchange came from finding nothing.
        EXPECT_GT(g.bestScore, 0);
        EXPECT_LT(g.bestScore, 20);
        EXPECT_EQ(sink.messages, std::vector<std::string>{"Exchange"});
        // The tiles of the trials must be gone from both boards before the turn ends, or the next
        // turn would start with tiles nobody played.
        EXPECT_EQ(g.board, g.turnStartBoard);
        EXPECT_EQ(g.resolvedBoard, g.turnStartBoard);
        EXPECT_EQ(g.exchangeStreak, 1);
        EXPECT_EQ(g.computerScore, 10);
    }
}

TEST_F(ComputerTurn, BudgetRunsOutBeforeAnyTrial) {
    for (SearchKind search : kBothSearches) {
        for (TurnBudget budget :
             {TurnBudget{TurnBudget::Kind::Own, 0}, TurnBudget{TurnBudget::Kind::Fixed, 5}}) {
            midGame(g, "= 6 + 1 9", 4);
            sink.messages.clear();
            // Two readings lie 100 seconds apart, more than the 60 this rack without blanks gets
            // and more than the fixed 5, so the first time test after the start already stops the
            // search.
            clock.onRead = [](FakeClock& c) { c.now += 100; };
            play(budget, search);
            EXPECT_EQ(g.bestScore, 0);
            EXPECT_EQ(sink.messages, std::vector<std::string>{"Exchange"});  // a pass: bag of 4
        }
    }
}

TEST_F(ComputerTurn, CancelledSearchPlaysNothing) {
    // The flag is cleared at the n-th reading of the clock: the first is the start time,
    // the later ones the time tests of both phases (per sequence in the literal search, per
    // premium spot and placement in the fast one), up to the last of an uncancelled turn.
    for (SearchKind search : kBothSearches) {
        midGame(g, "= 6 + 1 9", 4);
        reference::markSingleTileCells(g);
        running = true;
        clock.reads = 0;
        // A fixed budget is used because an unlimited turn hardly reads the clock and would offer
        // no points to cancel at. The clock stands still in this test, so the 1000 seconds are not
        // used up.
        play({TurnBudget::Kind::Fixed, 1000}, search);
        const int reads = clock.reads;
        ASSERT_GT(reads, 5);
        for (int clearAt : {1, 2, 5, reads}) {
            midGame(g, "= 6 + 1 9", 4);
            // The map is brought up to date before the copy is taken, so a refresh of it during
            // the turn does not count as a change.
            reference::markSingleTileCells(g);
            const GameState before = g;
            sink.messages.clear();
            running = true;
            clock.reads = 0;
            // The limit is captured by value, since the function stays in the clock after this
            // pass of the loop has ended.
            clock.onRead = [this, clearAt](FakeClock& c) {
                if (c.reads == clearAt) running = false;
            };
            const TurnOutcome outcome = play({TurnBudget::Kind::Fixed, 1000}, search);
            EXPECT_EQ(outcome.kind, TurnOutcome::Kind::Stopped) << clearAt;
            EXPECT_TRUE(sink.messages.empty()) << clearAt;
            EXPECT_EQ(g.turnStartBoard, before.turnStartBoard) << clearAt;
            EXPECT_EQ(g.computerRack, before.computerRack) << clearAt;
            EXPECT_EQ(g.computerScore, before.computerScore) << clearAt;
            EXPECT_EQ(g.exchangeStreak, before.exchangeStreak) << clearAt;
            // A stopped turn is not handed over: it remains the computer's, with its rack, score,
            // streak and bag as they were.
            EXPECT_EQ(g.computerTurn, 1) << clearAt;
            EXPECT_EQ(g.singleTileCells, before.singleTileCells) << clearAt;
            EXPECT_EQ(bagCount(g), 4) << clearAt;
        }
    }
}

}  // namespace
}  // namespace zelqor
