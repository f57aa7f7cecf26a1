#include "cli/commands.h"

#include <cstdio>

namespace zelqor {

int runCli(int, char**) {
    std::fputs("zelqor-cli: no subcommand yet\n", stderr);
    return 2;
}

}  // namespace zelqor
