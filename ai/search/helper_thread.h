#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zelqor {

// Which thread runs a task: the search's own, or its helper.
enum class Worker { Search = 0, Helper = 1 };

// Lets threads sleep until another sets a flag. Setting and waiting both pass its mutex, so
// no wake-up is lost. (Not an atomic wait: some standard libraries, mingw-w64's among them,
// lose its notifications.)
class FlagSignal {
public:
    // Sets `flag` and wakes whoever waits for it.
    void set(std::atomic<bool>& flag);
    // Returns once `flag` is set.
    void waitFor(const std::atomic<bool>& flag);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

// Work that the search shares with its helper thread: tasks 0..count-1, taken in order, each
// by exactly one of the two threads. What a task writes is its own until it ends.
class SharedJob {
public:
    explicit SharedJob(int taskCount) : count_(taskCount) {}
    virtual ~SharedJob() = default;
    SharedJob(const SharedJob&) = delete;
    SharedJob& operator=(const SharedJob&) = delete;

    // Takes the next task and runs it on the calling thread; false when none was left.
    bool runNext(Worker worker);

protected:
    // Before the job is offered.
    void setTaskCount(int count) { count_ = count; }
    virtual void run(int task, Worker worker) = 0;

private:
    int count_;
    std::atomic<int> next_{0};
};

// The one thread that helps a computer player's search, kept from turn to turn and asleep
// between jobs. It takes the tasks of the jobs offered to it, one job after another, in the
// order they were offered.
class HelperThread {
public:
    HelperThread();
    // Ends the thread; every job must have been withdrawn.
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // The thread takes tasks of `job` once the jobs offered before it have none left.
    void offer(SharedJob& job);
    // The thread takes no more tasks of `job`; a task of it that the thread has begun has
    // ended when this returns. A job's owner withdraws it before the job ends its life.
    void withdraw(SharedJob& job);

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<SharedJob*> jobs_;
    SharedJob* running_ = nullptr;  // the job whose task the thread runs
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything it reads is made
};

// One piece of work that either thread may do, whichever comes to it first: offered to the
// helper, if there is one, when made.
class SharedTask final : public SharedJob {
public:
    SharedTask(HelperThread* helper, std::function<void(Worker)> work);
    ~SharedTask() override;

    // Does the work here unless the helper has begun it; then waits until it has ended.
    void runOrWait();
    // Withdraws the work from the helper, doing it here too if it is wanted and nobody began
    // it.
    void finish(bool wanted);

private:
    void run(int task, Worker worker) override;

    HelperThread* helper_;
    std::function<void(Worker)> work_;
    std::atomic<bool> done_{false};
    FlagSignal doneSignal_;
};

}  // namespace zelqor
