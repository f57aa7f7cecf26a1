/*
 * Jobs queue under a mutex for one helper thread, while the search can take tasks from the same
 * jobs; an atomic counter in each job hands out the task numbers. An owner withdraws its job
 * before destroying it, which waits out a task in progress. SharedTask does this for a single
 * piece of work and flags its end.
 */
#include "ai/search/helper_thread.h"

#include <algorithm>

namespace zelqor {

void FlagSignal::set(std::atomic<bool>& flag) {
    // Notified under the lock: a waiter that wakes may end the signal's life at once.
    std::lock_guard lock(mutex_);
    flag.store(true, std::memory_order_release);
    changed_.notify_all();
}

void FlagSignal::waitFor(const std::atomic<bool>& flag) {
    if (flag.load(std::memory_order_acquire)) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return flag.load(std::memory_order_acquire); });
}

bool SharedJob::runNext(Worker worker) {
    // The counter keeps rising after the last task: with count_ 1, the first caller gets 0 and
    // runs it, the next gets 1 and returns false.
    const int task = next_.fetch_add(1, std::memory_order_relaxed);
    if (task >= count_) return false;
    run(task, worker);
    return true;
}

HelperThread::HelperThread() : thread_([this] { serve(); }) {}

HelperThread::~HelperThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or serve could test it, miss the notification and sleep on.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void HelperThread::offer(SharedJob& job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(&job);
    }
    changed_.notify_all();
}

void HelperThread::withdraw(SharedJob& job) {
    std::unique_lock lock(mutex_);
    jobs_.erase(std::remove(jobs_.begin(), jobs_.end(), &job), jobs_.end());
    changed_.wait(lock, [&] { return running_ != &job; });
}

void HelperThread::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        SharedJob* job = jobs_.front();
        // Set before unlocking, so that withdraw waits for this task even after erasing the job
        // from the queue.
        running_ = job;
        lock.unlock();
        const bool more = job->runNext(Worker::Helper);
        lock.lock();
        running_ = nullptr;
        // A job with no task left is dropped, unless its owner has withdrawn it already.
        if (!more && !jobs_.empty() && jobs_.front() == job) jobs_.pop_front();
        changed_.notify_all();
    }
}

SharedTask::SharedTask(HelperThread* helper, std::function<void(Worker)> work)
    : SharedJob(1), helper_(helper), work_(std::move(work)) {
    if (helper_ != nullptr) helper_->offer(*this);
}

SharedTask::~SharedTask() { finish(false); }

void SharedTask::runOrWait() {
    if (!runNext(Worker::Search)) doneSignal_.waitFor(done_);
}

void SharedTask::finish(bool wanted) {
    if (helper_ != nullptr) helper_->withdraw(*this);
    // A second call, such as the destructor's, then skips the helper.
    helper_ = nullptr;
    if (wanted) runOrWait();
}

void SharedTask::run(int, Worker worker) {
    work_(worker);
    doneSignal_.set(done_);
}

}  // namespace zelqor
