#pragma once

namespace zelqor::bench {

// The CPU time the process has used so far, all its threads together, in seconds.
double processCpuSeconds();

// The most memory the process has held at once so far, in megabytes; a negative value where
// the platform does not tell.
double peakMemoryMegabytes();

}  // namespace zelqor::bench
