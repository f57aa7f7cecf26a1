#include "ai/spare_core.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace zelqor {

class SpareCore {
public:
    static SpareCore& instance() {
        // Never destroyed: the thread may still be waiting for work when the program ends.
        static SpareCore* core = new SpareCore;
        return *core;
    }

    bool offer(SpareJob& job) {
        std::lock_guard lock(mutex_);
        if (pending_ != nullptr || running_ != nullptr) return false;
        if (!started_) {
            try {
                std::thread([this] { serve(); }).detach();
            } catch (const std::system_error&) {
                return false;
            }
            started_ = true;
        }
        pending_ = &job;
        wake_.notify_all();
        return true;
    }

    void finish(SpareJob& job) {
        std::unique_lock lock(mutex_);
        if (pending_ == &job) {
            pending_ = nullptr;
            return;
        }
        done_.wait(lock, [&] { return running_ != &job; });
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return pending_ != nullptr; });
            running_ = pending_;
            pending_ = nullptr;
            lock.unlock();
            running_->work_();
            lock.lock();
            running_ = nullptr;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    SpareJob* pending_ = nullptr;
    SpareJob* running_ = nullptr;
    bool started_ = false;
};

bool SpareJob::offer() { return SpareCore::instance().offer(*this); }

void SpareJob::finish() { SpareCore::instance().finish(*this); }

}  // namespace zelqor
