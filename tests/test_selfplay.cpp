// Whole games of the computer against itself, with the game's invariants checked after
// every turn.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/game_checks.h"
#include "cli/selfplay.h"
#include "support/json_lines.h"

namespace zelqor {
namespace {

TEST(Selfplay, WholeGamesKeepTheInvariants) {
    SelfplayOptions options;
    options.seed = 11;
    options.games = 4;
    options.budget.kind = TurnBudget::Kind::Fixed;
    options.budget.seconds = 0;  // the search stops at the first tick of the clock

    SelfplayChecker checker;
    std::vector<std::array<int, 2>> finals;
    int turnsSeen = 0;
    int plays = 0;

    const auto observe = [&](const SelfplayTurn& t) {
        ++turnsSeen;
        plays += t.played.outcome.kind == TurnOutcome::Kind::Played ? 1 : 0;
        for (const std::string& fault : checker.check(t))
            ADD_FAILURE() << "game " << t.game << " turn " << t.turn << ": " << fault;
        if (t.after.gameActive) return;
        const bool side1Moved = t.turn % 2 == 1;
        const GameState& g = t.after;
        finals.push_back(side1Moved ? std::array{g.computerScore, g.playerScore}
                                    : std::array{g.playerScore, g.computerScore});
    };

    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(runSelfplay(options, out, error, observe)) << error;
    ASSERT_EQ(finals.size(), 4u);
    EXPECT_GT(plays, 0);

    // One line per turn, then the game's final line with the settled scores.
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(turnsSeen) + finals.size());
    int game = 0;
    for (const std::string& text : lines) {
        const test::JsonLine line = test::JsonLine::parse(text);
        const std::vector<std::string> keys = test::keysOf(line);
        ASSERT_GE(keys.size(), 3u) << text;
        if (keys[1] == "turn") {
            EXPECT_EQ(keys[0], "game") << text;
            EXPECT_EQ(line["game"], game + 1) << text;
            continue;
        }
        const auto [s1, s2] = finals[game];
        ++game;
        EXPECT_EQ(keys, (std::vector<std::string>{"game", "final", "result"})) << text;
        EXPECT_EQ(line["game"], game) << text;
        EXPECT_EQ(line["final"], test::JsonLine::array({s1, s2})) << text;
    }
}

// The checker is only worth its silence if it speaks up: each broken rule is named.
TEST(Selfplay, TheCheckerNamesEveryBrokenRule) {
    SelfplayOptions options;
    options.seed = 7;  // the first turn is a play
    options.budget.kind = TurnBudget::Kind::Unlimited;
    std::string before;
    GameState after;
    PlayedTurn played;
    const auto keepFirstTurn = [&](const SelfplayTurn& t) {
        if (t.turn != 1) return;
        before = t.positionBefore;
        after = t.after;
        played = t.played;
    };
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(runSelfplay(options, out, error, keepFirstTurn)) << error;
    ASSERT_EQ(played.outcome.kind, TurnOutcome::Kind::Played);
    ASSERT_EQ(SelfplayChecker().check({1, 1, before, after, played}), std::vector<std::string>{});

    const int laid = cellIndex(played.outcome.played[0].column, played.outcome.played[0].row);
    struct Case {
        const char* fault;
        std::function<void(GameState&, TurnOutcome&)> breakIt;
    };
    const Case cases[] = {
        {"in the bag", [](GameState& g, TurnOutcome&) { g.Bag[0].pop_back(); }},
        {"unseen",
         [](GameState& g, TurnOutcome&) { g.UnseenPool[3].push_back(kTileKinds[3].code); }},
        {"not a true equation",
         [&](GameState& g, TurnOutcome&) {
             g.board[laid] = g.turnStartBoard[laid] = g.resolvedBoard[laid] = 0;
         }},
        {"turn-start board", [&](GameState& g, TurnOutcome&) { g.turnStartBoard[laid] = 0; }},
        {"resolved board", [&](GameState& g, TurnOutcome&) { g.resolvedBoard[laid] = 0; }},
        {"flag", [](GameState& g, TurnOutcome&) { g.computerTurn = 1; }},
        {"the mover's score", [](GameState& g, TurnOutcome&) { g.computerScore += 1; }},
        {"Submit scores the play", [](GameState&, TurnOutcome& r) { r.score += 1; }},
        {"Submit refuses", [](GameState&, TurnOutcome& r) { --r.playedCount; }},
    };
    for (const Case& c : cases) {
        GameState broken = after;
        PlayedTurn brokenTurn = played;
        c.breakIt(broken, brokenTurn.outcome);
        std::string faults;
        for (const std::string& f : SelfplayChecker().check({1, 1, before, broken, brokenTurn}))
            faults += f + "; ";
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.fault << ": " << faults;
    }
}

// Each search polls a stop flag of its own and keeps its state in its own record, so games
// played at once on two threads are the games played one after the other.
TEST(Selfplay, GamesOnTwoThreadsPlayAsOneAfterTheOther) {
    const auto play = [](std::uint32_t seed) {
        SelfplayOptions options;
        options.seed = seed;
        options.budget.kind = TurnBudget::Kind::Unlimited;
        std::ostringstream out;
        std::string error;
        EXPECT_TRUE(runSelfplay(options, out, error)) << error;
        return out.str();
    };
    const std::string first = play(5);
    const std::string second = play(6);
    ASSERT_NE(first, second);

    std::string firstAtOnce, secondAtOnce;
    std::thread other([&] { secondAtOnce = play(6); });
    firstAtOnce = play(5);
    other.join();
    EXPECT_EQ(firstAtOnce, first);
    EXPECT_EQ(secondAtOnce, second);
}

// Unobserved, the games are shared out between two threads; they are printed as the same
// games played one after the other.
TEST(Selfplay, GamesSharedOutPrintAsPlayedInTurn) {
    SelfplayOptions options;
    options.seed = 9;
    options.games = 5;
    options.budget.kind = TurnBudget::Kind::Unlimited;
    std::ostringstream shared, inTurn;
    std::string error;
    ASSERT_TRUE(runSelfplay(options, shared, error)) << error;
    ASSERT_TRUE(runSelfplay(options, inTurn, error, [](const SelfplayTurn&) {})) << error;
    EXPECT_EQ(shared.str(), inTurn.str());
}

}  // namespace
}  // namespace zelqor
