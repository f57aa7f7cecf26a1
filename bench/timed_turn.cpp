#include "timed_turn.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cli/tile_tokens.h"
#include "state_digest.h"

namespace zelqor::bench {

TimedTurn runTimedTurn(const GameState& position, ComputerSearch search, int capSeconds) {
    GameState g = position;
    TimedTurn result;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;

    TurnBudget budget;
    budget.kind = TurnBudget::Kind::Unlimited;
    std::atomic<bool> running{true};
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] {
        TurnReport report = playComputerTurn(g, budget, running, search);
        std::lock_guard lock(mutex);
        result.report = std::move(report);
        finished = true;
        done.notify_one();
    });
    {
        std::unique_lock lock(mutex);
        if (capSeconds > 0)
            done.wait_for(lock, std::chrono::seconds(capSeconds), [&] { return finished; });
        else
            done.wait(lock, [&] { return finished; });
        // Past the cap the search gives up at its next look at the flag.
        result.finished = finished;
        running = false;
    }
    worker.join();
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.state = stateDigest(g);
    return result;
}

std::string moveSummary(const TimedTurn& turn) {
    if (!turn.finished) return "did not finish";
    const TurnReport& r = turn.report;
    std::string text;
    switch (r.action) {
        case TurnAction::Play:
            text = "play " + std::to_string(r.score) + ":";
            // Appended piece by piece: GCC 12 warns falsely about `" " + std::string`.
            for (const LaidTile& t : r.tiles) {
                text += ' ';
                text += std::to_string(t.column);
                text += ',';
                text += std::to_string(t.row);
                text += ' ';
                text += tileToken(t.code);
            }
            break;
        case TurnAction::Exchange:
            text = "exchange:";
            for (TileCode code : r.returned) {
                text += ' ';
                text += tileToken(code);
            }
            break;
        case TurnAction::Pass:
            text = "pass";
            break;
    }
    return text;
}

std::uint64_t fnv1a(std::string_view text, std::uint64_t hash) {
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace zelqor::bench
