#pragma once
#include <filesystem>
#include <vector>

namespace zelqor::bench {

// What a script that starts one `zelqor-cli move` per position pays for the move beyond
// starting the program: for each position, `cli move POSITION` and `cli --version` are run
// `runs` times each, in turn, and the best time of each kept. Prints a line per position, then
// the median and the highest ratio. 0 when every run exited with 0; 2, with the error, when
// one did not.
int timeProcesses(const std::filesystem::path& cli,
                  const std::vector<std::filesystem::path>& positions, int runs);

}  // namespace zelqor::bench
