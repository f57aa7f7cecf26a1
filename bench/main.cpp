// zelqor-bench: whole computer turns on fixed positions with the budget unlimited, so the
// moves depend on the positions alone. By default both searches run side by side on every
// position: each turn's time for both, their ratio and the move, then the medians, the
// median of the ratios, the slowest turn by blanks held and a signature of every move each
// search chose; the literal search is the reference, and any position where the fast one
// plays differently or leaves a different game record is named. Then a few self-played
// games are timed, and the process's peak memory printed. --selfplay plays whole games with
// the fast search and checks every turn against the literal one; --soak plays many games and
// checks the game record after every turn. --processes times whole `zelqor-cli move`
// processes against `zelqor-cli --version` ones.
#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/position_file.h"
#include "cli/selfplay.h"
#include "median.h"
#include "options.h"
#include "process_ratio.h"
#include "process_usage.h"
#include "searches.h"
#include "selfplay_check.h"
#include "soak.h"
#include "timed_turn.h"
#include "zelqor_version.h"

namespace {

using namespace zelqor;
using namespace zelqor::bench;

// With --repeat, turns shorter than this are timed several times and the median kept.
constexpr double kShortTurnSeconds = 0.2;

struct BenchPosition {
    std::string name;
    GameState game;
    int blanks = 0;  // in the computer's rack
};

// One search's turn on one position.
struct Result {
    TimedTurn turn;
    std::string summary;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "zelqor-bench: %s\n", message.c_str());
    return 2;
}

bool loadPosition(const std::filesystem::path& path, BenchPosition& out, std::string& error) {
    if (!loadPositionFile(path.string(), out.game, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    out.name = path.filename().string();
    for (TileCode t : out.game.computerRack) out.blanks += t == kBlank ? 1 : 0;
    return true;
}

// The turn timed once, or up to `repeat` times while it stays short; the median times.
Result timeTurn(const BenchPosition& p, const ComputerSearch& search, int capSeconds, int repeat) {
    Result r;
    r.turn = runTimedTurn(p.game, search, capSeconds);
    std::vector<double> times{r.turn.seconds};
    std::vector<double> cpuTimes{r.turn.cpuSeconds};
    while (static_cast<int>(times.size()) < repeat && r.turn.finished &&
           r.turn.seconds < kShortTurnSeconds) {
        const TimedTurn again = runTimedTurn(p.game, search, capSeconds);
        times.push_back(again.seconds);
        cpuTimes.push_back(again.cpuSeconds);
    }
    r.turn.seconds = median(times);
    r.turn.cpuSeconds = median(cpuTimes);
    r.summary = moveSummary(r.turn);
    return r;
}

std::string formatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f s", seconds);
    return text;
}

// Whole self-played games with the fast search and no time limit, in games per second.
void timeSelfplay(std::uint32_t seed, int games, int threads) {
    SelfplayOptions options;
    options.threads = threads;
    options.seed = seed;
    options.games = games;
    options.budget.kind = TurnBudget::Kind::Unlimited;
    std::ostringstream lines;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    if (!runSelfplay(options, lines, error)) {
        std::printf("self-play: %s\n", error.c_str());
        return;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("self-play: %d games from seed %u in %s, %.1f games per second\n", games, seed,
                formatSeconds(seconds).c_str(), games / std::max(seconds, 1e-9));
}

int benchPositions(const std::vector<BenchPosition>& positions,
                   const std::vector<const NamedSearch*>& searches, int capSeconds, int repeat,
                   int threads) {
    std::size_t width = 0;
    for (const auto& p : positions) width = std::max(width, p.name.size());
    std::printf("budget unlimited, cap %s, %zu positions, fast search on %d thread%s; ",
                capSeconds > 0 ? (std::to_string(capSeconds) + " s").c_str() : "none",
                positions.size(), threads, threads == 1 ? "" : "s");
    if (repeat > 1)
        std::printf("turns under %.1f s timed up to %d times, median kept\n", kShortTurnSeconds,
                    repeat);
    else
        std::printf("each turn timed once\n");
    std::printf("  %-*s", static_cast<int>(width), "position");
    for (const NamedSearch* s : searches)
        std::printf(" %12s %10s", std::string(s->name).c_str(), "cpu");
    if (searches.size() > 1) std::printf(" %8s  same", "ratio");
    std::printf("  move (%s)\n", std::string(searches.back()->name).c_str());

    ComputerPlayer player(threads);
    std::vector<ComputerSearch> runs;
    for (const NamedSearch* s : searches) runs.push_back(searchOf(s->kind, player));
    std::vector<std::vector<Result>> results(searches.size());
    std::vector<double> ratios;
    std::vector<std::string> differing;
    for (const BenchPosition& p : positions) {
        std::printf("  %-*s", static_cast<int>(width), p.name.c_str());
        for (std::size_t s = 0; s < searches.size(); ++s) {
            results[s].push_back(timeTurn(p, runs[s], capSeconds, repeat));
            const TimedTurn& turn = results[s].back().turn;
            std::printf(" %12s %10s", formatSeconds(turn.seconds).c_str(),
                        formatSeconds(turn.cpuSeconds).c_str());
            std::fflush(stdout);
        }
        if (searches.size() > 1) {
            const Result& reference = results.front().back();
            const Result& last = results.back().back();
            const double ratio = reference.turn.seconds / std::max(last.turn.seconds, 1e-9);
            ratios.push_back(ratio);
            bool same = true;
            for (std::size_t s = 1; s < searches.size(); ++s) {
                const Result& r = results[s].back();
                same = same && r.turn.finished && reference.turn.finished &&
                       r.summary == reference.summary && r.turn.after == reference.turn.after;
            }
            if (!same) differing.push_back(p.name);
            std::printf(" %7.0fx  %-4s", ratio, same ? "yes" : "NO");
        }
        std::printf("  %s\n", results.back().back().summary.c_str());
        std::fflush(stdout);
    }

    std::vector<std::uint64_t> signatures;
    std::vector<double> medians;
    for (std::size_t s = 0; s < searches.size(); ++s) {
        double total = 0, totalCpu = 0;
        std::array<double, 3> slowest{};  // by blanks held: none, one, two or more
        int unfinished = 0;
        std::vector<double> times, cpuTimes;
        std::uint64_t signature = fnv1a("");
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Result& r = results[s][i];
            total += r.turn.seconds;
            totalCpu += r.turn.cpuSeconds;
            times.push_back(r.turn.seconds);
            cpuTimes.push_back(r.turn.cpuSeconds);
            unfinished += r.turn.finished ? 0 : 1;
            double& kind = slowest[std::min(positions[i].blanks, 2)];
            kind = std::max(kind, r.turn.seconds);
            signature = fnv1a(positions[i].name + "\n" + r.summary + "\n", signature);
        }
        signatures.push_back(signature);
        medians.push_back(median(times));
        std::printf(
            "%s: total %s (cpu %s), median %s (cpu %s), slowest with no blank %s, one blank %s, "
            "two blanks %s; %zu finished, %d did not; signature %016" PRIx64 "\n",
            std::string(searches[s]->name).c_str(), formatSeconds(total).c_str(),
            formatSeconds(totalCpu).c_str(), formatSeconds(medians.back()).c_str(),
            formatSeconds(median(cpuTimes)).c_str(), formatSeconds(slowest[0]).c_str(),
            formatSeconds(slowest[1]).c_str(), formatSeconds(slowest[2]).c_str(),
            positions.size() - unfinished, unfinished, signature);
    }
    if (searches.size() > 1) {
        std::printf("median %s / median %s: %.0fx; median of the ratios: %.0fx\n",
                    std::string(searches.front()->name).c_str(),
                    std::string(searches.back()->name).c_str(),
                    medians.front() / std::max(medians.back(), 1e-9), median(ratios));
        const bool agree = std::all_of(signatures.begin(), signatures.end(),
                                       [&](std::uint64_t s) { return s == signatures.front(); });
        std::printf("signatures %s", agree ? "agree" : "DISAGREE");
        if (!differing.empty()) {
            std::printf("; moves or records differ on");
            for (const std::string& name : differing) std::printf(" %s", name.c_str());
        }
        std::printf("\n");
        if (!agree || !differing.empty()) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    BenchOptions options;
    std::string error;
    if (!readBenchOptions(argc, argv, options, error)) return fail(error);
    if (options.help) {
        std::fputs(kBenchHelp, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("zelqor-bench %s\n", kVersion);
        return 0;
    }
    if (options.soakGames > 0) return runSoak(options.seed, options.soakGames);
    if (options.selfplayGames > 0)
        return checkSelfplay(options.seed, options.selfplayGames, options.capSeconds);

    std::vector<const NamedSearch*> searches = options.searches;
    if (searches.empty())
        for (const NamedSearch& s : kSearches) searches.push_back(&s);
    std::vector<std::filesystem::path> files = options.files;
    if (files.empty()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(options.folder, ec))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        if (ec) return fail("cannot list '" + options.folder.string() + "': " + ec.message());
        std::sort(files.begin(), files.end());
    }
    if (files.empty()) return fail("no positions");
    if (!options.processesOf.empty())
        return timeProcesses(options.processesOf, files, options.processRuns);

    std::vector<BenchPosition> positions(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!loadPosition(files[i], positions[i], error)) return fail(error);
    const int status =
        benchPositions(positions, searches, options.capSeconds, options.repeat, options.threads);
    if (options.timedGames > 0) timeSelfplay(options.seed, options.timedGames, options.threads);
    const double peak = peakMemoryMegabytes();
    if (peak >= 0) std::printf("peak memory %.1f MB\n", peak);
    return status;
}
