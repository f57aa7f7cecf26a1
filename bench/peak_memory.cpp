/*
 * Asks the operating system for the high-water mark of the process's resident memory and scales it
 * to MiB, with an empty result where the call fails or the platform offers neither interface.
 */
#include "peak_memory.h"

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace zelqor::bench {

std::optional<double> peakMemoryMiB() {
    constexpr double kMiB = 1024.0 * 1024.0;
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return {};
    return static_cast<double>(counters.PeakWorkingSetSize) / kMiB;
#elif defined(__unix__) || defined(__APPLE__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return {};
#if defined(__APPLE__)
    return static_cast<double>(usage.ru_maxrss) / kMiB;  // in bytes there
#else
    // A reading of 51200 gives 51200 * 1024 / 1048576 = 50 MiB.
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / kMiB;  // in KiB
#endif
#else
    return {};
#endif
}

}  // namespace zelqor::bench
