/*
 * Turns the program's arguments into a BenchOptions, or into one line of error text. The table
 * kCountOptions drives both the list of options handed to the parser and the loop that checks and
 * stores their values, so one row is enough to add a count. Options with other kinds of value are
 * named separately and each has a loop of its own. Values are checked in the order of these loops,
 * not of the command line, and the first bad one ends the reading.
 */
#include "options.h"

#include <climits>
#include <sstream>

#include "cli/arguments.h"
#include "cli/words.h"

namespace zelqor::bench {
namespace {

// The options that take a count, what each sets, and what a bad value is told.
struct CountOption {
    const char* name;
    // Both bounds are allowed values. No row goes above INT_MAX, because the accepted number is
    // narrowed to int when it is stored.
    long long low;
    long long high;
    // A pointer to member, so that one loop can write a different field of BenchOptions for each
    // row; the field has to be an int.
    int BenchOptions::*field;
    const char* expected;
};

constexpr CountOption kCountOptions[] = {
    {"--cap", 0, INT_MAX, &BenchOptions::capSeconds, "whole seconds, 0 for none"},
    {"--repeat", 1, INT_MAX, &BenchOptions::repeat, "a count from 1"},
    {"--threads", 1, 2, &BenchOptions::threads, "1 or 2"},
    {"--selfplay", 1, INT_MAX, &BenchOptions::selfplayGames, "a count of games from 1"},
    {"--games", 0, INT_MAX, &BenchOptions::timedGames, "a count of games, 0 for none"},
    {"--soak", 1, INT_MAX, &BenchOptions::soakGames, "a count of games from 1"},
    {"--runs", 1, INT_MAX, &BenchOptions::processRuns, "a count from 1"},
};

// The match is exact, case included. The result points into kSearches, which lives as long as the
// program, so it can be kept without copying.
const NamedSearch* findSearch(std::string_view name) {
    for (const NamedSearch& s : kSearches)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

// The declaration in options.h gives this constant external linkage; a const at namespace scope
// would otherwise be private to this source file. The defaults and ranges in the text are typed by
// hand, so a change in BenchOptions or kCountOptions has to be repeated here.
const char* const kBenchHelp =
    "usage: zelqor-bench [--cap SECONDS] [--search NAME[,NAME...]] [--threads N] [--repeat N]\n"
    "                    [--games N] [--positions DIR] [FILE...]\n"
    "       zelqor-bench --selfplay GAMES [--seed N] [--cap SECONDS]\n"
    "       zelqor-bench --soak GAMES [--seed N]\n"
    "       zelqor-bench --processes CLI [--runs N] [--positions DIR] [FILE...]\n"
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
    "                    (default 1)\n"
    "  --processes CLI   time whole `CLI move POSITION` processes against `CLI --version`\n"
    "                    ones, run in turn, the best of each kept\n"
    "  --runs N          runs of each process per position for --processes (default 25)\n";

bool readBenchOptions(int argc, char** argv, BenchOptions& options, std::string& error) {
    // Help is printed from kBenchHelp.
    CommandShape shape;
    shape.name = "zelqor-bench";
    shape.flags = {"-h,--help", "--version"};
    for (const CountOption& option : kCountOptions) shape.options.emplace_back(option.name);
    // These four take values that do not fit the count table. A name added here also needs a loop
    // below, or its value is accepted and then ignored.
    shape.options.insert(shape.options.end(), {"--seed", "--search", "--positions", "--processes"});
    shape.takesWords = true;  // the positions' files
    CommandGiven given, unused;
    if (!readCommandLine(shape, argc, argv, given, unused, error)) return false;
    options.help = hasFlag(given, "-h,--help");
    options.version = hasFlag(given, "--version");
    // Returning here means that --help and --version win over what follows: with --help, a value
    // such as --threads 3 is not range checked and no other field is set.
    if (options.help || options.version) return true;
    if (const std::string unknown = unknownOption(given); !unknown.empty()) {
        error = unknown + "; see zelqor-bench --help";
        return false;
    }

    // An option given more than once takes its last value; --search takes every one.
    for (const CountOption& option : kCountOptions) {
        // Each value is checked, not just the one that wins: --threads 3 --threads 2 fails with
        // "--threads '3': 1 or 2". Fields stored before the failure stay changed, so the caller
        // should not use the options after false.
        for (const std::string& value : optionValues(given, option.name)) {
            long long count = 0;
            if (!parseInteger(value, option.low, option.high, count)) {
                error = std::string(option.name) + " '" + value + "': " + option.expected;
                return false;
            }
            options.*option.field = static_cast<int>(count);
        }
    }
    for (const std::string& value : optionValues(given, "--seed")) {
        long long seed = 0;
        // The upper bound is the largest 32-bit unsigned number, so the cast below loses nothing.
        if (!parseInteger(value, 0, 4294967295LL, seed)) {
            error = "--seed '" + value + "': a number from 0 to 4294967295";
            return false;
        }
        options.seed = static_cast<std::uint32_t>(seed);
    }
    for (const std::string& value : optionValues(given, "--search")) {
        std::stringstream names(value);
        // "literal,fast" gives two entries in that order, and "fast,fast" gives the same search
        // twice. An empty name between commas is an unknown search, while an empty value gives no
        // name at all.
        for (std::string name; std::getline(names, name, ',');) {
            const NamedSearch* search = findSearch(name);
            if (search == nullptr) {
                error = "unknown search '" + name + "'";
                return false;
            }
            // Order matters: the first search is the one that later ones are compared with.
            options.searches.push_back(search);
        }
    }
    for (const std::string& value : optionValues(given, "--positions")) options.folder = value;
    for (const std::string& value : optionValues(given, "--processes")) {
        std::error_code ec;
        // The overload with an error code reports a path that cannot be examined as false instead
        // of throwing.
        if (!std::filesystem::is_regular_file(value, ec)) {
            error = "--processes '" + value + "': no such program";
            return false;
        }
        options.processesOf = value;
    }
    options.files.assign(given.words.begin(), given.words.end());
    return true;
}

}  // namespace zelqor::bench
