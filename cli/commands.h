#pragma once

namespace zelqor {

// Entry point of zelqor-cli: returns the process exit status.
int runCli(int argc, char** argv);

}  // namespace zelqor
