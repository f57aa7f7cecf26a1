// zelqor-bench: whole computer turns on fixed positions with the budget unlimited, so the
// moves depend on the positions alone. By default both searches run side by side on every
// position: each turn's time for both, their ratio and the move, then the medians, the
// median of the ratios, the slowest turn by blanks held and a signature of every move each
// search chose; the literal search is the reference, and any position where the fast one
// plays differently or leaves a different game record is named. Then a few self-played
// games are timed, and the process's peak memory printed. --selfplay plays whole games with
// the fast search and checks every turn against the literal one; --soak plays many games and
// checks the game record after every turn.
#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/position_file.h"
#include "cli/selfplay.h"
#include "cli/words.h"
#include "process_usage.h"
#include "searches.h"
#include "selfplay_check.h"
#include "soak.h"
#include "timed_turn.h"
#include "zelqor_version.h"

namespace {

using namespace zelqor;
using namespace zelqor::bench;

constexpr int kDefaultCapSeconds = 300;
// With --repeat, turns shorter than this are timed several times and the median kept.
constexpr double kShortTurnSeconds = 0.2;

// Self-played games timed after the positions by default: whole games as `zelqor-cli
// selfplay` plays them, position text written and read back every turn.
constexpr int kDefaultTimedGames = 20;

constexpr const char* kHelp =
    "usage: zelqor-bench [--cap SECONDS] [--search NAME[,NAME...]] [--threads N] [--repeat N]\n"
    "                    [--games N] [--positions DIR] [FILE...]\n"
    "       zelqor-bench --selfplay GAMES [--seed N] [--cap SECONDS]\n"
    "       zelqor-bench --soak GAMES [--seed N]\n"
    "       zelqor-bench --help | --version\n"
    "Times whole computer turns with no time limit on the positions of DIR (or FILEs),\n"
    "with the literal and the fast search side by side, and names any position where\n"
    "their moves or game records differ; then times self-played games.\n"
    "  --cap SECONDS     stop a turn after this long, 0 for never (default 300)\n"
    "  --search NAMES    time only these searches: literal, fast\n"
    "  --threads N       the fast search on 1 thread or 2 (default 2)\n"
    "  --repeat N        time a short turn up to N times, keep the median (default 1:\n"
    "                    each position once, as a player meets it)\n"
    "  --games N         self-played games to time after the positions, 0 for none\n"
    "                    (default 20)\n"
    "  --positions DIR   the positions to time (default bench/positions)\n"
    "  --selfplay GAMES  play whole games with the fast search, checking every turn\n"
    "                    against the literal one\n"
    "  --soak GAMES      play whole games with the fast search, checking the game record\n"
    "                    after every turn; prints games per second and every fault\n"
    "  --seed N          game k of --selfplay or --soak is dealt from seed N + k - 1\n"
    "                    (default 1)\n";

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

const NamedSearch* findSearch(std::string_view name) {
    for (const NamedSearch& s : kSearches)
        if (s.name == name) return &s;
    return nullptr;
}

bool parseCount(std::string_view text, long long low, long long high, int& value) {
    long long parsed = 0;
    if (!parseInteger(text, low, high, parsed)) return false;
    value = static_cast<int>(parsed);
    return true;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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
    int capSeconds = kDefaultCapSeconds;
    int repeat = 1;
    int threads = 2;
    int selfplayGames = 0;
    int soakGames = 0;
    int timedGames = kDefaultTimedGames;
    long long seed = 1;
    std::vector<const NamedSearch*> searches;
    std::filesystem::path folder = ZELQOR_BENCH_POSITIONS;
    std::vector<std::filesystem::path> files;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("zelqor-bench %s\n", kVersion);
            return 0;
        } else if (arg == "--cap" && hasValue) {
            const std::string_view value = argv[++i];
            if (!parseCount(value, 0, INT_MAX, capSeconds))
                return fail("--cap '" + std::string(value) + "': whole seconds, 0 for none");
        } else if (arg == "--repeat" && hasValue) {
            const std::string_view value = argv[++i];
            if (!parseCount(value, 1, INT_MAX, repeat))
                return fail("--repeat '" + std::string(value) + "': a count from 1");
        } else if (arg == "--threads" && hasValue) {
            const std::string_view value = argv[++i];
            if (!parseCount(value, 1, 2, threads))
                return fail("--threads '" + std::string(value) + "': 1 or 2");
        } else if (arg == "--selfplay" && hasValue) {
            const std::string_view value = argv[++i];
            if (!parseCount(value, 1, INT_MAX, selfplayGames))
                return fail("--selfplay '" + std::string(value) + "': a count of games from 1");
        } else if (arg == "--games" && hasValue) {
            const std::string_view value = argv[++i];
            if (!parseCount(value, 0, INT_MAX, timedGames))
                return fail("--games '" + std::string(value) + "': a count of games, 0 for none");
        } else if (arg == "--soak" && hasValue) {
            const std::string_view value = argv[++i];
            if (!parseCount(value, 1, INT_MAX, soakGames))
                return fail("--soak '" + std::string(value) + "': a count of games from 1");
        } else if (arg == "--seed" && hasValue) {
            const std::string_view value = argv[++i];
            if (!parseInteger(value, 0, 4294967295LL, seed))
                return fail("--seed '" + std::string(value) + "': a number from 0 to 4294967295");
        } else if (arg == "--search" && hasValue) {
            std::stringstream names(argv[++i]);
            for (std::string name; std::getline(names, name, ',');) {
                const NamedSearch* s = findSearch(name);
                if (s == nullptr) return fail("unknown search '" + name + "'");
                searches.push_back(s);
            }
        } else if (arg == "--positions" && hasValue) {
            folder = argv[++i];
        } else if (arg.rfind("-", 0) == 0) {
            const bool known = arg == "--cap" || arg == "--repeat" || arg == "--threads" ||
                               arg == "--selfplay" || arg == "--soak" || arg == "--seed" ||
                               arg == "--search" || arg == "--positions" || arg == "--games";
            return fail(known ? "option '" + arg + "' needs a value"
                              : "unknown option '" + arg + "'; see zelqor-bench --help");
        } else {
            files.emplace_back(arg);
        }
    }
    if (soakGames > 0) return runSoak(static_cast<std::uint32_t>(seed), soakGames);
    if (selfplayGames > 0)
        return checkSelfplay(static_cast<std::uint32_t>(seed), selfplayGames, capSeconds);

    if (searches.empty())
        for (const NamedSearch& s : kSearches) searches.push_back(&s);
    if (files.empty()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        if (ec) return fail("cannot list '" + folder.string() + "': " + ec.message());
        std::sort(files.begin(), files.end());
    }
    if (files.empty()) return fail("no positions");

    std::vector<BenchPosition> positions(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string error;
        if (!loadPosition(files[i], positions[i], error)) return fail(error);
    }
    const int status = benchPositions(positions, searches, capSeconds, repeat, threads);
    if (timedGames > 0) timeSelfplay(static_cast<std::uint32_t>(seed), timedGames, threads);
    const double peak = peakMemoryMegabytes();
    if (peak >= 0) std::printf("peak memory %.1f MB\n", peak);
    return status;
}
