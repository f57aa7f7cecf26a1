#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zelqor::bench {

// Runs `program` with `args`, its output and errors thrown away, and waits for it: its wall
// time in seconds, from the start to the end of the process. False with `error` when it could
// not be started or did not exit with 0.
bool timeProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                 double& seconds, std::string& error);

}  // namespace zelqor::bench
