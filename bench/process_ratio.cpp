/*
 * Times two commands of the same program for each position and prints how many times longer the
 * move takes than a bare start. Each position goes through timeProgram in pairs of runs, the
 * smallest time of each command is kept, and the quotient is collected for the closing median. The
 * first failing run ends everything, so the summary appears only after all positions succeeded.
 */
#include "process_ratio.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "median.h"
#include "program_run.h"

namespace zelqor::bench {

int timeProcesses(const std::filesystem::path& cli,
                  const std::vector<std::filesystem::path>& positions, int runs) {
    // The longest file name sets the first column, so that the rows line up.
    std::size_t width = 0;
    for (const auto& p : positions) width = std::max(width, p.filename().string().size());
    const std::string name = cli.filename().string();
    const std::string times = runs == 1 ? "once" : std::to_string(runs) + " times";
    std::printf("%s move against %s --version, each run %s in turn, the best kept\n", name.c_str(),
                name.c_str(), times.c_str());
    std::printf("  %-*s %12s %12s %7s\n", static_cast<int>(width), "position", "--version", "move",
                "ratio");
    std::vector<double> ratios;
    double highest = 0;
    std::string highestName;
    for (const auto& position : positions) {
        const std::string label = position.filename().string();
        // Taken in turn, so that whatever else the machine does weighs on both alike.
        double version = 1e9, move = 1e9;
        for (int run = 0; run < runs; ++run) {
            double seconds = 0;
            std::string error;
            if (!timeProgram(cli, {"--version"}, seconds, error)) {
                std::fprintf(stderr, "zelqor-bench: %s\n", error.c_str());
                return 2;
            }
            // The minimum is the run least disturbed by other work on the machine.
            version = std::min(version, seconds);
            if (!timeProgram(cli, {"move", position.string()}, seconds, error)) {
                std::fprintf(stderr, "zelqor-bench: %s: %s\n", label.c_str(), error.c_str());
                return 2;
            }
            move = std::min(move, seconds);
        }
        // With 2 ms for --version and 5 ms for the move the ratio is 2.5. The floor keeps a zero
        // time from dividing.
        const double ratio = move / std::max(version, 1e-9);
        ratios.push_back(ratio);
        if (ratio > highest) {
            highest = ratio;
            highestName = label;
        }
        std::printf("  %-*s %9.3f ms %9.3f ms %7.2f\n", static_cast<int>(width), label.c_str(),
                    version * 1e3, move * 1e3, ratio);
        std::fflush(stdout);
    }
    std::printf("ratio: median %.2f, highest %.2f (%s)\n", median(ratios), highest,
                highestName.c_str());
    return 0;
}

}  // namespace zelqor::bench
