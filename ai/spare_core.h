#pragma once
#include <functional>

namespace zelqor {

// One spare thread for the whole process, started when first offered work and kept for the
// next turn, so that a short turn pays no thread start-up. It runs one job at a time, for
// whichever search offers first; a search that finds it busy works alone.
class SpareJob {
public:
    explicit SpareJob(std::function<void()> work) : work_(std::move(work)) {}
    ~SpareJob() { finish(); }
    SpareJob(const SpareJob&) = delete;
    SpareJob& operator=(const SpareJob&) = delete;

    // Hands the job to the spare thread; false when it is busy or cannot be had.
    bool offer();
    // Hands the job over only if the spare thread is idle but not yet asleep, when handing
    // over costs less than the shortest listing.
    bool offerIfAwake();
    // Withdraws the job if the spare thread has not begun it, else waits until it ends.
    void finish();

private:
    friend class SpareCore;
    std::function<void()> work_;
};

}  // namespace zelqor
