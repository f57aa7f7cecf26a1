/*
 * Plays many games without a time limit and passes each turn to one SelfplayChecker, printing the
 * faults it returns. The callback given to runSelfplay keeps the running counts, and the summary
 * is printed from them even when the run breaks off early. The text that the games write goes to a
 * stream that drops it.
 */
#include "soak.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <streambuf>

#include "cli/game_checks.h"
#include "cli/selfplay.h"
#include "process_usage.h"

namespace zelqor::bench {
namespace {

// The turn lines of the games are not wanted here.
class NullBuffer final : public std::streambuf {
protected:
    // The buffer has no storage, so characters written end up here. Returning the character
    // reports success; an end-of-file value would put the stream into a failed state.
    int overflow(int c) override { return c; }
};

constexpr int kProgressEvery = 100;

}  // namespace

int runSoak(std::uint32_t seed, int games) {
    SelfplayOptions options;
    options.seed = seed;
    options.games = games;
    options.budget.kind = TurnBudget::Kind::Unlimited;

    SelfplayChecker checker;
    long long turns = 0;
    int gamesPlayed = 0;
    int faults = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto check = [&](const SelfplayTurn& turn) {
        ++turns;
        // Games count from 1: with seed 7, game 3 has seed 9. The sum is unsigned and wraps past
        // the largest value.
        const std::uint32_t gameSeed = seed + static_cast<std::uint32_t>(turn.game - 1);
        for (const std::string& fault : checker.check(turn)) {
            ++faults;
            std::printf(
                "FAULT seed %u turn %d: %s (replay: zelqor-cli selfplay --seed %u "
                "--budget unlimited)\n",
                gameSeed, turn.turn, fault.c_str(), gameSeed);
            std::fflush(stdout);
        }
        // Only the turn that ends a game passes this line, so a game is counted once.
        if (turn.after.gameActive) return;
        ++gamesPlayed;
        // The last game prints no progress line, since the summary follows at once.
        if (gamesPlayed % kProgressEvery == 0 && gamesPlayed < games) {
            std::printf("%d games, %lld turns, %d faults, %.1f s\n", gamesPlayed, turns, faults,
                        elapsed());
            std::fflush(stdout);
        }
    };

    NullBuffer discard;
    std::ostream gameLines(&discard);
    std::string error;
    if (!runSelfplay(options, gameLines, error, check)) {
        std::printf("FAULT %s\n", error.c_str());
        // A run that cannot go on counts as a fault, so the result is 1 even if the turns before
        // it were in order.
        ++faults;
    }
    const double seconds = elapsed();
    std::printf(
        "soak: %d games from seed %u, %lld turns, %d faults; %.1f s, %.2f games per "
        "second\n",
        gamesPlayed, seed, turns, faults, seconds, gamesPlayed / std::max(seconds, 1e-9));
    // What the search keeps from turn to turn must not grow with the games played.
    const double peak = peakMemoryMegabytes();
    if (peak >= 0) std::printf("soak: peak memory %.1f MB\n", peak);
    return faults == 0 ? 0 : 1;
}

}  // namespace zelqor::bench
