// The driver against the turn written out step by step (support/reference_turn.h): the
// driver's savings (start cells listed once per length, lifting only the last trial's
// tiles, resolutions made one at a time, the extension probe's premium test before its
// checks) must not change any move, and not even the record the turn leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "ai/reference/literal_turn.h"
#include "cli/position.h"
#include "support/ai_fixture.h"
#include "support/reference_turn.h"
#include "support/same_record.h"

namespace zelqor {
namespace {

struct NamedPosition {
    const char* name;
    // Holds scores, streak, seed, both racks, the bag and the fifteen board rows. It does not say
    // whose turn it is; the test sets that itself.
    const char* text;
};

// Positions from self-played games (seeds 4 to 7), each a quick turn that plays.
const NamedPosition kPositions[] = {
    {"OpeningWithABlank", R"(zelqor-position 1
score 0 0
streak 0
seed 407364951
player 7 14 12 3 16 ? 0 2
computer ? x/% 4 18 = 19 + -
bag 0 0 0 0 1 1 1 1 1 1 2 2 2 2 2 3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 8 8 8 8 9 9 9 9 10 10 11 12 13 15 17 20 ? ? = = = = = = = = = = + + + - - - x x x x % % % % +/- +/- +/- +/- +/- x/% x/% x/%
board
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
)"},
    {"HurriedOpeningAfterFourExchanges", R"(zelqor-position 1
score 0 0
streak 4
seed 3432059684
player = 1 2 +/- 14 +/- 4 x/%
computer = 2 4 x +/- 1 - 3
bag 0 0 0 0 0 1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 9 10 10 11 12 12 13 15 16 17 18 19 20 ? ? ? ? = = = = = = = = = + + + + - - - x x x % % % % +/- +/- x/% x/% x/%
board
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
. . . . . . . . . . . . . . .
)"},
    {"StrongPremiumMoveSkipsTheSweep", R"(zelqor-position 1
score 273 178
streak 0
seed 726586065
player 8 4 3 % x 10 2 ?
computer 0 0 % +/- = 5 15 1
bag 0 2 2 2 4 4 5 6 6 7 7 8 9 9 10 11 12 12 13 16 17 19 20 = = = = + + - x % +/- x/% x/% x/%
board
. . . . . . . 3 . . . . . . .
. 7 0 = 1 + 6 9 . . . . . . .
. . +/-:- . . . . 7 = 18 +/-:- 1 1 . .
. . 2 . . . . ?= . . . . . . .
. . = . . . . 14 . . . . . . .
. . ?7 . . . . + . . . . . . .
. . - . . . . 3 . . . . . . .
?4 = 9 - 4 0 % 8 = 3 6 +/-:- 8 x 4
. . = . . . . 3 . . . . . . .
. . - . . . . x . . . . . . .
. . 2 . . . . 1 . . . . . . .
. . . . . . . 5 . . . . . . .
. . . . . . . x/%:% . . . . . . .
. . . . . . . 1 . . . . . . .
. . . . . . . 5 . . . . . . .
)"},
    {"EndgameOrderWithTwoTilesInTheBag", R"(zelqor-position 1
score 364 378
streak 0
seed 3575384334
player 0 6 = % 3 20 9 17
computer 2 3 x 8 3 1 5 3
bag 8 9
board
. . . . . . . . . . . . . . .
. 16 . . . . . 15 = 19 + 2 - 6 .
. = . . . . . . . . . + . . .
. 7 . 0 = 0 % 7 2 1 = 0 . . .
. ?x . +/-:- . . . . . . . x . . .
. 2 . 5 . . . . . . . 10 . . .
. % . x/%:x . . . 1 . . . x/%:% . . .
?7 7 + 4 ?9 = 4 9 % 7 ?x 18 . . .
. +/-:+ . = . . . = . . . = . . .
. 14 . - . . . 9 . . . 13 . . .
. . 8 2 + 12 = 1 8 x 5 +/-:+ 4 . .
. . . 0 . . . - . . . 5 . . .
. . . . . . . 6 . . . +/-:- . . .
2 = 10 +/-:+ 4 - 4 x/%:x 3 x 1 1 x/%:% 11 .
. . . . . . . 12 . . . 6 . . .
)"},
    {"EmptyBag", R"(zelqor-position 1
score 402 364
streak 0
seed 664375288
player 2 3 8 8 3 9 5 3
computer 0 6 = % 3 20 9 17
bag
board
. . . . . . . . . . . . . . .
. 16 . . . 1 x 15 = 19 + 2 - 6 .
. = . . . . . . . . . + . . .
. 7 . 0 = 0 % 7 2 1 = 0 . . .
. ?x . +/-:- . . . . . . . x . . .
. 2 . 5 . . . . . . . 10 . . .
. % . x/%:x . . . 1 . . . x/%:% . . .
?7 7 + 4 ?9 = 4 9 % 7 ?x 18 . . .
. +/-:+ . = . . . = . . . = . . .
. 14 . - . . . 9 . . . 13 . . .
. . 8 2 + 12 = 1 8 x 5 +/-:+ 4 . .
. . . 0 . . . - . . . 5 . . .
. . . . . . . 6 . . . +/-:- . . .
2 = 10 +/-:+ 4 - 4 x/%:x 3 x 1 1 x/%:% 11 .
. . . . . . . 12 . . . 6 . . .
)"},
};

// The positions send the turn down different branches: an opening rack with a blank that is not
// exchanged; a streak of 4 at equal scores, which takes the shortest sequences first; two tiles in
// the bag, fewer than 5, for the endgame order; and an empty bag, where a score of 50 no longer
// skips the sweep. A sequence with both wildcards of the first rack, ? and x/%, has 26 * 2 = 52
// resolutions.
TEST(ReferenceTurn, LiteralSearchPlaysTheSameTurn) {
    for (const NamedPosition& p : kPositions) {
        // Names the position in each failure below, as the same checks run for all of them.
        SCOPED_TRACE(p.name);
        GameState driver;
        PositionError error;
        // A position that cannot be read ends the whole test, and later positions are not tried.
        ASSERT_TRUE(readPosition(p.text, driver, error)) << error.line << ": " << error.message;
        driver.computerTurn = 1;
        // The extension probe counts the player's tiles from this copy, so it has to be there
        // before the record is duplicated.
        takeHandOverCopy(driver);
        // Both searches must start from equal records, so the duplicate is made before either has
        // run.
        GameState byHand = driver;

        test::RecordingSink driverSink, byHandSink;
        // With a standing clock, an unlimited budget and a flag that stays true, neither turn is
        // cut short, and a difference comes from the search and not from timing.
        test::FakeClock clock;
        const std::atomic<bool> running{true};
        reference::runLiteralTurn(driver, driverSink,
                                  {running, clock, TurnBudget{TurnBudget::Kind::Unlimited}});
        // A new object for each position, because it keeps its tile counts and sequences.
        test::ReferenceTurn(byHand, running).run(byHandSink);

        // Two turns that both exchanged would agree without testing the choice of a move, so a
        // move with a score must have been found.
        EXPECT_GT(driver.bestScore, 0);
        EXPECT_EQ(driverSink.messages, byHandSink.messages);
        // Catches two different moves of the same score, which the messages would not show.
        EXPECT_TRUE(test::sameRecord(driver, byHand));
        // Compared by name, so it holds whatever sameRecord passes over as scratch.
        EXPECT_EQ(driver.emptiesRack, byHand.emptiesRack);
    }
}

}  // namespace
}  // namespace zelqor
