// zelqor-bench: whole computer turns on fixed positions with the budget unlimited, so the
// moves depend on the positions alone. Prints each turn's time and move, the total, and a
// signature of every move chosen: a change of search or rules that changes any move
// changes the signature.
#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/position.h"
#include "searches.h"
#include "timed_turn.h"

namespace {

using namespace zelqor;
using namespace zelqor::bench;

constexpr int kDefaultCapSeconds = 300;

constexpr const char* kUsage =
    "usage: zelqor-bench [--cap SECONDS] [--search NAME[,NAME...]] [--positions DIR] "
    "[FILE...]";

struct BenchPosition {
    std::string name;
    GameState game;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "zelqor-bench: %s\n", message.c_str());
    return 2;
}

bool loadPosition(const std::filesystem::path& path, BenchPosition& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read '" + path.string() + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    PositionError fault;
    if (!readPosition(text.str(), out.game, fault)) {
        error =
            path.string() + ": position line " + std::to_string(fault.line) + ": " + fault.message;
        return false;
    }
    out.name = path.filename().string();
    return true;
}

const NamedSearch* findSearch(std::string_view name) {
    for (const NamedSearch& s : kSearches)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    int capSeconds = kDefaultCapSeconds;
    std::vector<const NamedSearch*> searches;
    std::filesystem::path folder = ZELQOR_BENCH_POSITIONS;
    std::vector<std::filesystem::path> files;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--cap" && hasValue) {
            const std::string_view value = argv[++i];
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), capSeconds);
            if (ec != std::errc() || end != value.data() + value.size() || capSeconds < 0)
                return fail("--cap '" + std::string(value) + "': whole seconds, 0 for none");
        } else if (arg == "--search" && hasValue) {
            std::stringstream names(argv[++i]);
            for (std::string name; std::getline(names, name, ',');) {
                const NamedSearch* s = findSearch(name);
                if (s == nullptr) return fail("unknown search '" + name + "'");
                searches.push_back(s);
            }
        } else if (arg == "--positions" && hasValue) {
            folder = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return fail(kUsage);
        } else {
            files.emplace_back(arg);
        }
    }
    if (searches.empty()) searches.push_back(&kSearches[0]);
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

    std::size_t width = 0;
    for (const auto& p : positions) width = std::max(width, p.name.size());
    std::vector<std::vector<std::string>> summaries(searches.size());
    for (std::size_t s = 0; s < searches.size(); ++s) {
        std::printf("search %s, budget unlimited, cap %s, %zu positions\n",
                    std::string(searches[s]->name).c_str(),
                    capSeconds > 0 ? (std::to_string(capSeconds) + " s").c_str() : "none",
                    positions.size());
        double total = 0;
        int unfinished = 0;
        std::uint64_t signature = fnv1a("");
        for (const BenchPosition& p : positions) {
            const TimedTurn turn = runTimedTurn(p.game, searches[s]->search, capSeconds);
            const std::string summary = moveSummary(turn);
            total += turn.seconds;
            unfinished += turn.finished ? 0 : 1;
            signature = fnv1a(p.name + "\n" + summary + "\n", signature);
            summaries[s].push_back(summary);
            std::printf("  %-*s %9.3f s  %s\n", static_cast<int>(width), p.name.c_str(),
                        turn.seconds, summary.c_str());
            std::fflush(stdout);
        }
        std::printf("total %.3f s, %zu finished, %d did not finish\n", total,
                    positions.size() - unfinished, unfinished);
        std::printf("signature %016" PRIx64 "\n", signature);
    }
    for (std::size_t s = 1; s < searches.size(); ++s)
        for (std::size_t i = 0; i < positions.size(); ++i)
            if (summaries[s][i] != summaries[0][i])
                std::printf("differs: %s (%s vs %s)\n", positions[i].name.c_str(),
                            std::string(searches[0]->name).c_str(),
                            std::string(searches[s]->name).c_str());
    return 0;
}
