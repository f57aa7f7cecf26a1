// The search's helper thread: every task of a job is run exactly once, by the helper or by the
// job's owner; a job withdrawn before the helper reaches it is left to its owner; a job offered
// while the helper is busy waits its turn; and a job's end waits for the task the helper runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ai/search/helper_thread.h"

namespace zelqor {
namespace {

// Opened once, by one thread, for others that wait. (Not std::latch: it rests on atomic waits,
// which lose wake-ups on some standard libraries.)
class Gate {
public:
    void open() { signal_.set(open_); }
    void wait() { signal_.waitFor(open_); }

private:
    FlagSignal signal_;
    std::atomic<bool> open_{false};
};

// Counts the runs of each task and by which thread; a task may be made to wait for a gate.
class CountingJob final : public SharedJob {
public:
    explicit CountingJob(int tasks) : SharedJob(tasks), runs(tasks), byHelper(tasks) {}
    ~CountingJob() override {
        if (helper != nullptr) helper->withdraw(*this);
    }

    void offerTo(HelperThread& thread) {
        helper = &thread;
        thread.offer(*this);
    }
    void runAllHere() {
        while (runNext(Worker::Search)) {
        }
    }

    std::vector<std::atomic<int>> runs;
    std::vector<std::atomic<bool>> byHelper;
    Gate* started = nullptr;  // opened as a task begins
    Gate* gate = nullptr;     // waited for before a task ends
    HelperThread* helper = nullptr;

private:
    void run(int task, Worker worker) override {
        if (started != nullptr) started->open();
        if (gate != nullptr) gate->wait();
        byHelper[task] = worker == Worker::Helper;
        ++runs[task];
    }
};

void expectEachRunOnce(const CountingJob& job) {
    for (std::size_t t = 0; t < job.runs.size(); ++t) EXPECT_EQ(job.runs[t], 1) << "task " << t;
}

TEST(HelperThread, EveryTaskRunsOnceOnOneThreadOrTheOther) {
    HelperThread helper;
    for (int round = 0; round < 50; ++round) {
        CountingJob job(200);
        job.offerTo(helper);
        job.runAllHere();
        helper.withdraw(job);
        expectEachRunOnce(job);
    }
}

TEST(HelperThread, JobWithdrawnBeforeTheHelperReachesItIsLeftToItsOwner) {
    HelperThread helper;
    Gate started, gate;
    CountingJob busy(1);
    busy.started = &started;
    busy.gate = &gate;
    busy.offerTo(helper);
    started.wait();  // the helper is inside the first job

    CountingJob later(5);
    later.offerTo(helper);
    helper.withdraw(later);
    gate.open();
    helper.withdraw(busy);
    later.runAllHere();
    expectEachRunOnce(later);
    for (std::size_t t = 0; t < later.byHelper.size(); ++t) EXPECT_FALSE(later.byHelper[t]);
}

TEST(HelperThread, JobOfferedWhileTheHelperIsBusyWaitsItsTurn) {
    HelperThread helper;
    Gate started, gate;
    CountingJob busy(1);
    busy.started = &started;
    busy.gate = &gate;
    busy.offerTo(helper);
    started.wait();

    CountingJob next(3);
    next.offerTo(helper);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (std::size_t t = 0; t < next.runs.size(); ++t) EXPECT_EQ(next.runs[t], 0);
    gate.open();
    // The helper goes on to the waiting job by itself.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (next.runs[2] == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    helper.withdraw(next);
    expectEachRunOnce(next);
    for (std::size_t t = 0; t < next.byHelper.size(); ++t) EXPECT_TRUE(next.byHelper[t]);
}

TEST(HelperThread, EndingAJobWaitsForTheTaskTheHelperRuns) {
    HelperThread helper;
    Gate started, gate;
    std::atomic<bool> ended{false};
    std::thread releaser;
    {
        CountingJob job(1);
        job.started = &started;
        job.gate = &gate;
        job.offerTo(helper);
        started.wait();
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_FALSE(ended);
            gate.open();
        });
    }  // the job ends its life here, once its task has ended
    ended = true;
    releaser.join();
}

TEST(HelperThread, SharedTaskRunsOnceWhoeverComesFirst) {
    HelperThread helper;
    for (int round = 0; round < 200; ++round) {
        std::atomic<int> runs{0};
        std::atomic<int> value{0};
        SharedTask task(&helper, [&](Worker) {
            value = 42;
            ++runs;
        });
        if (round % 2 == 0) std::this_thread::yield();
        task.runOrWait();
        EXPECT_EQ(value, 42);
        task.finish(true);
        EXPECT_EQ(runs, 1);
    }
    // Without a helper the owner does it; unwanted, nobody does.
    int runs = 0;
    SharedTask alone(nullptr, [&](Worker worker) {
        EXPECT_EQ(worker, Worker::Search);
        ++runs;
    });
    alone.runOrWait();
    EXPECT_EQ(runs, 1);
    SharedTask unwanted(nullptr, [&](Worker) { ++runs; });
    unwanted.finish(false);
    EXPECT_EQ(runs, 1);
}

// A waiter must wake for every flag set on another thread, however the two interleave: a
// lost wake-up hangs this test.
TEST(FlagSignal, EveryFlagSetWakesItsWaiter) {
    for (int round = 0; round < 5000; ++round) {
        FlagSignal signal;
        std::atomic<bool> flag{false};
        std::thread setter([&] { signal.set(flag); });
        signal.waitFor(flag);
        EXPECT_TRUE(flag.load());
        setter.join();
    }
}

}  // namespace
}  // namespace zelqor
