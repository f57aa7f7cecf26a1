#pragma once
#include <optional>

namespace zelqor::bench {

// The most memory the process has held at once, in MiB, where the platform tells it.
std::optional<double> peakMemoryMiB();

}  // namespace zelqor::bench
