/*
 * Reads the processor time and peak memory of the running process from whichever interface the
 * platform has, and converts both to common units. Exactly one of the three branches is compiled,
 * and each must define both functions.
 */
#include "process_usage.h"

#include <ctime>

#if defined(_WIN32)
// psapi.h needs what windows.h declares.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on
#elif defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#include <time.h>
#endif

namespace zelqor::bench {

#if defined(_WIN32)

namespace {
// The 64-bit count arrives in two halves: a high half of 1 and a low half of 0 is 4294967296
// ticks, about 429.5 s.
double seconds(const FILETIME& time) {
    ULARGE_INTEGER ticks;
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    return static_cast<double>(ticks.QuadPart) / 1e7;  // 100 ns ticks
}
}  // namespace

double processCpuSeconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    // Time spent in the system on the process's behalf counts as well as its own.
    return seconds(kernel) + seconds(user);
}

double peakMemoryMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

#elif defined(__unix__) || defined(__APPLE__)

double processCpuSeconds() {
    timespec now{};
    // This clock sums over the threads, so it can advance faster than wall time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double peakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
#if defined(__APPLE__)
    return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);  // bytes
#else
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes
#endif
}

#else

// The standard library's processor time, where nothing finer is known.
double processCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }
// The negative value makes runSoak leave out its memory line.
double peakMemoryMegabytes() { return -1; }

#endif

}  // namespace zelqor::bench
