// Whole games of the computer against itself, with the game's invariants checked after
// every turn.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/judge.h"
#include "cli/position.h"
#include "cli/selfplay.h"
#include "game/bag.h"
#include "rules/equations.h"

namespace zelqor {
namespace {

int rackPoints(const Rack& rack) {
    int sum = 0;
    for (TileCode t : rack) sum += points(t);
    return sum;
}

// Every run of two or more tiles, across and down, must read as a true equation.
void expectEveryLineTrue(const Board& board, const std::string& where) {
    std::array<EvalToken, kLineLength> scratch{};
    for (const bool down : {false, true}) {
        for (int line = 0; line < kBoardSide; ++line) {
            std::vector<TileCode> run;
            for (int step = 0; step <= kBoardSide; ++step) {
                const TileCode t =
                    step == kBoardSide
                        ? 0
                        : board[down ? cellIndex(line, step) : cellIndex(step, line)];
                if (t != 0) {
                    run.push_back(t);
                    continue;
                }
                if (run.size() >= 2) {
                    EXPECT_TRUE(checkLine(run.data(), static_cast<int>(run.size()), scratch))
                        << where << (down ? ": column " : ": row ") << line << " ending at "
                        << step;
                }
                run.clear();
            }
        }
    }
}

void expectResolvedBoardAgrees(const GameState& g, const std::string& where) {
    EXPECT_EQ(g.resolvedBoard, g.board) << where;
}

void expectTilesAccountedFor(const GameState& g, const std::string& where) {
    std::array<int, kKindCount> held{};
    for (const Rack* rack : {&g.playerRack, &g.computerRack})
        for (TileCode t : *rack)
            if (t != 0) ++held[tileKindOf(t)];
    std::array<int, kKindCount> onBoard{};
    for (TileCode t : g.board)
        if (t != 0) ++onBoard[tileKindOf(baseCodeOf(t))];
    for (int k = 0; k < kKindCount; ++k) {
        const int inBag = static_cast<int>(g.Bag[k].size());
        EXPECT_EQ(inBag + held[k] + onBoard[k], kTileKinds[k].count)
            << where << ": kind " << kTileKinds[k].label;
        EXPECT_EQ(static_cast<int>(g.UnseenPool[k].size()), inBag + held[k])
            << where << ": unseen " << kTileKinds[k].label;
    }
}

// The computer's play, laid as the human's Submit on the position before it, is accepted
// with the same score.
void expectPlayJudgedTheSame(const SelfplayTurn& t, const std::string& where) {
    GameState before;
    PositionError error;
    ASSERT_TRUE(readPosition(t.positionBefore, before, error)) << where << ": " << error.message;
    std::swap(before.playerRack, before.computerRack);
    std::swap(before.playerScore, before.computerScore);
    std::vector<MoveTile> move;
    for (const LaidTile& tile : t.report.tiles)
        move.push_back({tile.column, tile.row, tile.code, ""});
    Judgement judgement;
    std::string fault;
    ASSERT_TRUE(judgeMove(before, move, judgement, fault)) << where << ": " << fault;
    EXPECT_TRUE(judgement.accepted) << where;
    EXPECT_EQ(judgement.score, t.report.score) << where;
}

TEST(Selfplay, WholeGamesKeepTheInvariants) {
    SelfplayOptions options;
    options.seed = 11;
    options.games = 4;
    options.budget.kind = TurnBudget::Kind::Fixed;
    options.budget.seconds = 0;  // the search stops at the first tick of the clock

    std::array<int, 3> moveScores{};  // by side 1, 2
    std::vector<std::array<int, 2>> finals;
    int turnsSeen = 0;
    int plays = 0;

    const auto observe = [&](const SelfplayTurn& t) {
        const std::string where =
            "game " + std::to_string(t.game) + " turn " + std::to_string(t.turn);
        const GameState& g = t.after;
        if (t.turn == 1) moveScores = {};
        ++turnsSeen;
        const int mover = t.turn % 2 == 1 ? 1 : 2;
        const int other = 3 - mover;
        if (t.report.action == TurnAction::Play) {
            ++plays;
            moveScores[mover] += t.report.score;
            expectPlayJudgedTheSame(t, where);
        }
        expectTilesAccountedFor(g, where);
        expectEveryLineTrue(g.board, where);
        EXPECT_EQ(g.board, g.turnStartBoard) << where;
        expectResolvedBoardAgrees(g, where);
        EXPECT_EQ(g.computerTurn, 0) << where;

        if (g.gameActive) {
            EXPECT_EQ(g.computerScore, moveScores[mover]) << where;
            EXPECT_EQ(g.playerScore, moveScores[other]) << where;
            return;
        }
        const bool wentOut = t.report.action == TurnAction::Play &&
                             countRackTiles(g.computerRack) == 0 && bagCount(g) == 0;
        const auto& m = t.report.messages;
        if (m.back() == "NEW GAME !!!") {
            EXPECT_EQ(moveScores[1] + moveScores[2], 0) << where;
        } else if (wentOut) {
            EXPECT_EQ(g.computerScore, moveScores[mover]) << where;
            EXPECT_EQ(g.playerScore, moveScores[other]) << where;
        } else {
            EXPECT_EQ(g.exchangeStreak, 6) << where;
            EXPECT_EQ(g.computerScore, moveScores[mover] - rackPoints(g.computerRack)) << where;
            EXPECT_EQ(g.playerScore, moveScores[other] - rackPoints(g.playerRack)) << where;
        }
        finals.push_back(mover == 1 ? std::array{g.computerScore, g.playerScore}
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
    for (const std::string& line : lines) {
        if (line.find("\"final\"") == std::string::npos) {
            EXPECT_EQ(line.rfind("{\"game\":" + std::to_string(game + 1) + ",\"turn\":", 0), 0u)
                << line;
            continue;
        }
        const auto [s1, s2] = finals[game];
        ++game;
        EXPECT_EQ(line.rfind("{\"game\":" + std::to_string(game) + ",\"final\":[" +
                                 std::to_string(s1) + "," + std::to_string(s2) + "],\"result\":",
                             0),
                  0u)
            << line;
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
