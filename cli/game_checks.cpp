/*
 * Checks self-play games turn by turn and reports broken rules as sentences.
 * SelfplayChecker::check is the centre: it runs the separate tile and board checks on the record
 * after the turn, replays a play through judgeMove on the position before it, and compares the
 * scores with totals it keeps itself. An empty string from a check means that the rule holds, and
 * addFault drops those. withoutScratch stands apart and prepares records for comparison.
 */
#include "cli/game_checks.h"

#include "cli/judge.h"
#include "cli/position.h"
#include "game/bag.h"
#include "rules/equations.h"
#include "rules/scoring.h"

namespace zelqor {
namespace {

void expectEqual(std::vector<std::string>& faults, long long actual, long long expected,
                 const std::string& what) {
    if (actual != expected)
        faults.push_back(what + " is " + std::to_string(actual) + ", expected " +
                         std::to_string(expected));
}

void addFault(std::vector<std::string>& faults, std::string fault) {
    if (!fault.empty()) faults.push_back(std::move(fault));
}

// The computer's play, laid as the human's Submit on the position before it.
std::string checkPlayJudgedTheSame(const SelfplayTurn& t) {
    GameState before;
    PositionError error;
    if (!readPosition(t.positionBefore, before, error))
        return "the position before the turn does not read: " + error.message;
    // judgeMove plays from the player's rack, but the mover's tiles are on the computer's, so the
    // two sides trade places first.
    std::swap(before.playerRack, before.computerRack);
    std::swap(before.playerScore, before.computerScore);
    std::vector<MoveTile> move;
    for (const PlayedTile& tile : tilesLaid(t.played.outcome))
        move.push_back({tile.column, tile.row, tile.code, ""});
    Judgement judgement;
    std::string fault;
    if (!judgeMove(before, move, judgement, fault)) return "the play cannot be laid: " + fault;
    if (!judgement.accepted) return "Submit refuses the play";
    if (judgement.score != t.played.outcome.score)
        return "Submit scores the play " + std::to_string(judgement.score) + ", the turn " +
               std::to_string(t.played.outcome.score);
    return {};
}

}  // namespace

std::string checkTilesAccountedFor(const GameState& g) {
    std::array<int, kKindCount> held{};
    for (const Rack* rack : {&g.playerRack, &g.computerRack})
        for (TileCode t : *rack)
            if (t != 0) ++held[tileKindOf(t)];
    std::array<int, kKindCount> onBoard{};
    // A laid blank carries its choice, and baseCodeOf brings it back to the kind that the set
    // counts.
    for (TileCode t : g.board)
        if (t != 0) ++onBoard[tileKindOf(baseCodeOf(t))];
    for (int k = 0; k < kKindCount; ++k) {
        const int inBag = static_cast<int>(g.Bag[k].size());
        const std::string kind = "'" + std::string(kTileKinds[k].label) + "'";
        if (inBag + held[k] + onBoard[k] != kTileKinds[k].count)
            return "tiles " + kind + ": " + std::to_string(inBag) + " in the bag, " +
                   std::to_string(held[k]) + " on the racks, " + std::to_string(onBoard[k]) +
                   " on the board, the set has " + std::to_string(kTileKinds[k].count);
        // The pool covers both racks as well as the bag. With 5 in the bag, 2 on the racks and 1
        // on the board, the set must have 8 of the kind and the pool 7.
        if (static_cast<int>(g.UnseenPool[k].size()) != inBag + held[k])
            return "tiles " + kind + ": " + std::to_string(g.UnseenPool[k].size()) +
                   " unseen, but " + std::to_string(inBag + held[k]) + " in the bag and racks";
    }
    return {};
}

std::string checkLinesTrue(const Board& board, const ByteMap& through) {
    std::array<EvalToken, kLineLength> scratch{};
    for (const bool down : {false, true}) {
        for (int line = 0; line < kBoardSide; ++line) {
            std::array<TileCode, kLineLength> run{};
            int length = 0;
            bool marked = false;
            // One step past the edge closes a run that reaches it. The cell index of that step is
            // computed but not used, as step < kBoardSide is tested first.
            for (int step = 0; step <= kBoardSide; ++step) {
                const int cell = down ? cellIndex(line, step) : cellIndex(step, line);
                if (step < kBoardSide && board[cell] != 0) {
                    run[length++] = board[cell];
                    marked = marked || through[cell];
                    continue;
                }
                // A lone tile forms no line in this direction and is skipped. The position named
                // is one past the run: tiles at 3 to 7 are reported as ending at 8.
                if (marked && length >= 2 && !checkLine(run.data(), length, scratch))
                    return std::string(down ? "column " : "row ") + std::to_string(line) +
                           " ending at " + std::to_string(step) + " is not a true equation";
                length = 0;
                marked = false;
            }
        }
    }
    return {};
}

std::string checkEveryLineTrue(const Board& board) {
    ByteMap all;
    all.fill(1);
    return checkLinesTrue(board, all);
}

std::string checkBoardsAgree(const GameState& g) {
    if (g.board != g.turnStartBoard) return "the board differs from the turn-start board";
    if (g.board != g.resolvedBoard) return "the board differs from the resolved board";
    return {};
}

// Needs the turns of a game in order and without gaps, as moveScores_ adds up across calls; turn 1
// starts it afresh. The record after a turn still has the mover in the computer's place, so the
// mover's total is compared with computerScore.
std::vector<std::string> SelfplayChecker::check(const SelfplayTurn& t) {
    std::vector<std::string> faults;
    const GameState& g = t.after;
    if (t.turn == 1) moveScores_ = {};
    // Side 1 moves on odd turns: turn 7 gives mover 1 and other 3 - 1 = 2. Slot 0 of moveScores_
    // is not used.
    const int mover = t.turn % 2 == 1 ? 1 : 2;
    const int other = 3 - mover;
    const bool played = t.played.outcome.kind == TurnOutcome::Kind::Played;
    if (played) {
        // Added before the scores are compared, since the record after the turn already includes
        // this play.
        moveScores_[mover] += t.played.outcome.score;
        addFault(faults, checkPlayJudgedTheSame(t));
    }
    addFault(faults, checkTilesAccountedFor(g));
    addFault(faults, checkEveryLineTrue(g.board));
    addFault(faults, checkBoardsAgree(g));
    if (g.computerTurn != 0) faults.push_back("the computer's flag is still set");

    const auto expectScores = [&](int moverPenalty, int otherPenalty) {
        expectEqual(faults, g.computerScore, moveScores_[mover] - moverPenalty,
                    "the mover's score");
        expectEqual(faults, g.playerScore, moveScores_[other] - otherPenalty,
                    "the other side's score");
    };
    if (g.gameActive) {
        expectScores(0, 0);
        return faults;
    }
    // The mover went out when its play left its rack empty with the bag empty as well. No rack
    // points are then taken from either side.
    const bool wentOut = played && countRackTiles(g.computerRack) == 0 && bagCount(g) == 0;
    const auto& m = t.played.messages;
    // When this message comes last the final scores are not compared; instead the moves of both
    // sides must add up to 0.
    if (!m.empty() && m.back() == "NEW GAME !!!") {
        expectEqual(faults, moveScores_[1] + moveScores_[2], 0, "the sum of the moves");
    } else if (wentOut) {
        expectScores(0, 0);
    } else {
        // The remaining ending needs an exchange streak of 6, and each side loses the points on
        // its own rack: moves worth 40 with 7 left on the rack must show 33.
        expectEqual(faults, g.exchangeStreak, 6, "the exchange streak at the end");
        expectScores(rackPoints(g.computerRack), rackPoints(g.playerRack));
    }
    return faults;
}

GameState withoutScratch(const GameState& g) {
    // A copy is cleared, so the caller's record keeps its scratch.
    GameState settled = g;
    settled.placementResult = PlacementResult{};
    for (auto& position : settled.equationTiles) position.fill(0);
    settled.evaluationSlots = {};
    settled.emptiesRack = 0;
    return settled;
}

}  // namespace zelqor
