#include "ai/spare_core.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "game/portable.h"

namespace zelqor {
namespace {

// How long the thread looks for a next job before it sleeps.
constexpr std::chrono::microseconds kLinger{300};

// Waits awake while `waiting` holds, for a moment at most: a thread put to sleep takes
// about a twentieth of a millisecond to wake.
template <typename Condition>
void waitAwake(Condition waiting) {
    const auto until = std::chrono::steady_clock::now() + kLinger;
    while (waiting() && std::chrono::steady_clock::now() < until) relaxCpu();
}

}  // namespace

class SpareCore {
public:
    static SpareCore& instance() {
        // Never destroyed: the thread may still be waiting for work when the program ends.
        static SpareCore* core = new SpareCore;
        return *core;
    }

    // A job offered while another runs waits for it, so that the thread goes on to it at
    // once; the offerer works meanwhile, and withdraws it if it is no longer wanted.
    bool offer(SpareJob& job) {
        std::lock_guard lock(mutex_);
        if (pending_ != nullptr) return false;
        if (!started_) {
            try {
                std::thread([this] { serve(); }).detach();
            } catch (const std::system_error&) {
                return false;
            }
            started_ = true;
        }
        pending_ = &job;
        offered_.store(true, std::memory_order_release);
        wake_.notify_all();
        return true;
    }

    bool offerIfAwake(SpareJob& job) {
        return (lingering_.load(std::memory_order_acquire) ||
                running_.load(std::memory_order_relaxed) != nullptr) &&
               offer(job);
    }

    void finish(SpareJob& job) {
        {
            std::lock_guard lock(mutex_);
            if (pending_ == &job) {
                pending_ = nullptr;
                offered_.store(false, std::memory_order_relaxed);
                return;
            }
        }
        // A job being waited for is mostly about to end.
        waitAwake([&] { return running_.load(std::memory_order_acquire) == &job; });
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return running_.load(std::memory_order_relaxed) != &job; });
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // One turn offers several jobs in a row: the next is looked for before the
            // thread sleeps.
            if (pending_ == nullptr) {
                lock.unlock();
                lingering_.store(true, std::memory_order_release);
                waitAwake([&] { return !offered_.load(std::memory_order_acquire); });
                lingering_.store(false, std::memory_order_relaxed);
                lock.lock();
            }
            wake_.wait(lock, [&] { return pending_ != nullptr; });
            offered_.store(false, std::memory_order_relaxed);
            SpareJob* job = pending_;
            running_.store(job, std::memory_order_relaxed);
            pending_ = nullptr;
            lock.unlock();
            job->work_();
            lock.lock();
            running_.store(nullptr, std::memory_order_release);
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    SpareJob* pending_ = nullptr;
    std::atomic<bool> offered_{false};         // pending_ set since the thread last looked
    std::atomic<SpareJob*> running_{nullptr};  // set under the mutex; read without it too
    std::atomic<bool> lingering_{false};       // idle, but not yet asleep
    bool started_ = false;
};

bool SpareJob::offer() { return SpareCore::instance().offer(*this); }

bool SpareJob::offerIfAwake() { return SpareCore::instance().offerIfAwake(*this); }

void SpareJob::finish() { SpareCore::instance().finish(*this); }

}  // namespace zelqor
