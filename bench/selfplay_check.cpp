/*
 * Plays games through runSelfplay and, in a callback for each turn, searches the position again
 * with the literal and the fast search. The position is rebuilt from its printed text, so both
 * searches start from the same GameState. Their moves must match each other and the one played in
 * the game, and their resulting records must be equal. The counts gather in one Totals that the
 * callback changes by reference and the summary prints.
 */
#include "selfplay_check.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "cli/position.h"
#include "cli/selfplay.h"
#include "timed_turn.h"

namespace zelqor::bench {
namespace {

// The turns, times and tile counts cover compared turns only; a literal search cut off by the cap
// adds to unfinished and nothing else.
struct Totals {
    int turns = 0;
    int withBlank = 0;
    int withDual = 0;
    int differing = 0;
    int unfinished = 0;
    double literalSeconds = 0;
    double fastSeconds = 0;
    double slowestLiteral = 0;
    double slowestFast = 0;
};

}  // namespace

int checkSelfplay(std::uint32_t seed, int games, int capSeconds) {
    // Both searches are made from this one player, so it is declared before them and outlives
    // them.
    ComputerPlayer player;
    const ComputerSearch literal = searchOf(SearchKind::Literal, player);
    const ComputerSearch fast = searchOf(SearchKind::Fast, player);
    Totals totals;
    SelfplayOptions options;
    options.seed = seed;
    options.games = games;
    options.budget.kind = TurnBudget::Kind::Unlimited;

    const auto check = [&](const SelfplayTurn& turn) {
        GameState start;
        PositionError fault;
        if (!readPosition(turn.positionBefore, start, fault)) return;
        int blanks = 0, duals = 0;
        // A rack with two blanks and one dual operator gives blanks 2 and duals 1, but adds just 1
        // to each of the totals below.
        for (TileCode t : start.computerRack) {
            blanks += t == kBlank ? 1 : 0;
            duals += t == kPlusMinus || t == kTimesDivide ? 1 : 0;
        }
        const TimedTurn byLiteral = runTimedTurn(start, literal, capSeconds);
        // The cap of 0 means that the fast search is left to finish, whatever capSeconds says.
        const TimedTurn byFast = runTimedTurn(start, fast, 0);
        if (!byLiteral.finished) {
            ++totals.unfinished;
            std::printf("game %d turn %d blanks %d duals %d literal did not finish in %d s\n",
                        turn.game, turn.turn, blanks, duals, capSeconds);
            std::fflush(stdout);
            return;
        }
        // Wraps the game's own move so that moveSummary can describe it like the others. Without
        // finished set it would read "did not finish" and never match. It has no record to
        // compare, so only its move is checked.
        TimedTurn played;
        played.finished = true;
        played.played = turn.played;
        const std::string move = moveSummary(byLiteral);
        const bool same = move == moveSummary(byFast) && move == moveSummary(played) &&
                          byLiteral.after == byFast.after;

        ++totals.turns;
        totals.withBlank += blanks > 0 ? 1 : 0;
        totals.withDual += duals > 0 ? 1 : 0;
        totals.differing += same ? 0 : 1;
        totals.literalSeconds += byLiteral.seconds;
        totals.fastSeconds += byFast.seconds;
        totals.slowestLiteral = std::max(totals.slowestLiteral, byLiteral.seconds);
        totals.slowestFast = std::max(totals.slowestFast, byFast.seconds);
        std::printf("game %d turn %d blanks %d duals %d literal %.3f s fast %.4f s %s  %s\n",
                    turn.game, turn.turn, blanks, duals, byLiteral.seconds, byFast.seconds,
                    same ? "same" : "DIFFERS", move.c_str());
        if (!same) std::printf("  before: %s\n", turn.positionBefore.c_str());
        // Flushed each turn, so that progress shows even when output goes to a file or pipe.
        std::fflush(stdout);
    };

    std::ostringstream gameLines;
    std::string error;
    // A game run that fails returns 2, apart from the 1 for differing turns.
    if (!runSelfplay(options, gameLines, error, check)) {
        std::fprintf(stderr, "zelqor-bench: selfplay: %s\n", error.c_str());
        return 2;
    }
    std::printf(
        "%d games from seed %u: %d turns (%d with a blank, %d with a dual operator), "
        "%d differ; literal %.1f s in all (slowest %.3f s), fast %.2f s (slowest "
        "%.4f s)\n",
        games, seed, totals.turns, totals.withBlank, totals.withDual, totals.differing,
        totals.literalSeconds, totals.slowestLiteral, totals.fastSeconds, totals.slowestFast);
    return totals.differing == 0 ? 0 : 1;
}

}  // namespace zelqor::bench
