#pragma once
#include <functional>

namespace zelqor {

// One spare thread for the whole process, started when first offered work and kept for the
// next turn, so that a short turn pays no thread start-up. It runs one job at a time, for
// whichever search offers first, and holds one more to run next.
class SpareJob {
public:
    explicit SpareJob(std::function<void()> work) : work_(std::move(work)) {}
    ~SpareJob() { finish(); }
    SpareJob(const SpareJob&) = delete;
    SpareJob& operator=(const SpareJob&) = delete;

    // Hands the job to the spare thread, to run when it is free; false when another job
    // already waits or the thread cannot be had.
    bool offer();
    // Hands the job over only if the spare thread is awake (at work, or idle but not yet
    // asleep), when handing over costs less than the shortest listing.
    bool offerIfAwake();
    // Withdraws the job if the spare thread has not begun it, else waits until it ends.
    void finish();

private:
    friend class SpareCore;
    std::function<void()> work_;
};

}  // namespace zelqor
