#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "searches.h"

namespace zelqor::bench {

// What zelqor-bench is asked to do; the defaults are those of a run with no arguments.
struct BenchOptions {
    int capSeconds = 300;  // a turn is stopped after this long; 0: never
    int repeat = 1;        // times a short turn is timed, the median kept
    int threads = 2;       // the fast search's: its own, and a helper with 2
    int selfplayGames = 0;
    int soakGames = 0;
    int timedGames = 20;  // self-played games timed after the positions
    std::uint32_t seed = 1;
    std::vector<const NamedSearch*> searches;  // empty: every search
    std::filesystem::path folder = ZELQOR_BENCH_POSITIONS;
    std::vector<std::filesystem::path> files;  // empty: the positions in `folder`
    std::filesystem::path processesOf;         // --processes: the zelqor-cli to time
    int processRuns = 25;
    bool help = false;
    bool version = false;
};

// The usage text of --help.
extern const char* const kBenchHelp;

// Reads the command line into `options`. False with a one-line `error` on an unknown option,
// an option without its value or a value out of range.
bool readBenchOptions(int argc, char** argv, BenchOptions& options, std::string& error);

}  // namespace zelqor::bench
