/*
 * Runs one computer turn on a copy of a position, measures it, and can describe the result as text
 * for comparison. With a cap, a second thread waits on a condition variable and clears the running
 * flag if time runs out first. The mutex settles which came first, the end of the turn or the cap.
 */
#include "timed_turn.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cli/game_checks.h"
#include "cli/tile_tokens.h"
#include "process_usage.h"

namespace zelqor::bench {

TimedTurn runTimedTurn(const GameState& position, const ComputerSearch& search, int capSeconds) {
    GameState g = position;
    TimedTurn result;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;

    TurnBudget budget;
    budget.kind = TurnBudget::Kind::Unlimited;
    std::atomic<bool> running{true};
    // Past the cap the search gives up at its next look at the flag. The watch starts
    // before the clock, so the turn's time holds no thread start-up.
    std::thread watch;
    if (capSeconds > 0) {
        watch = std::thread([&] {
            std::unique_lock lock(mutex);
            // The wait returns false only when the cap passed with the turn unfinished. A turn
            // that ended before the wait began is noticed too, as the condition is tested first.
            if (!done.wait_for(lock, std::chrono::seconds(capSeconds), [&] { return finished; }))
                running = false;
        });
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    result.played = playComputerTurn(g, budget, running, search);
    // Counts the whole process, so with two busy threads it can exceed the wall time.
    result.cpuSeconds = processCpuSeconds() - cpuStart;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    {
        std::lock_guard lock(mutex);
        finished = true;
        // Read under the lock that the watch holds when it clears the flag. Once finished is true
        // the watch leaves the flag alone, so this answer is final.
        result.finished = running;
    }
    // Wakes the watch at once; otherwise the join would last until the cap.
    done.notify_one();
    if (watch.joinable()) watch.join();
    result.after = withoutScratch(g);
    return result;
}

std::string moveSummary(const TimedTurn& turn) {
    if (!turn.finished) return "did not finish";
    const TurnOutcome& outcome = turn.played.outcome;
    std::string text;
    // A play of 12 points with one tile at column 7, row 8 reads "play 12: 7,8 " and then the
    // tile's token.
    switch (outcome.kind) {
        case TurnOutcome::Kind::Played:
            text = "play " + std::to_string(outcome.score) + ":";
            // Appended piece by piece: GCC 12 warns falsely about `" " + std::string`.
            for (const PlayedTile& t : tilesLaid(outcome)) {
                text += ' ';
                text += std::to_string(t.column);
                text += ',';
                text += std::to_string(t.row);
                text += ' ';
                text += tileToken(t.code);
            }
            break;
        case TurnOutcome::Kind::Exchanged:
            text = "exchange:";
            for (TileCode code : tilesReturned(outcome)) {
                text += ' ';
                text += tileToken(code);
            }
            break;
        case TurnOutcome::Kind::Passed:
        case TurnOutcome::Kind::Stopped:
            text = "pass";
            break;
    }
    return text;
}

// Passing an earlier result as hash continues it: "a" and then "b" gives the same as "ab" in one
// call. The product wraps modulo 2^64.
std::uint64_t fnv1a(std::string_view text, std::uint64_t hash) {
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace zelqor::bench
