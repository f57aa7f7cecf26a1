#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "game/interfaces.h"

namespace zelqor {

class TurnView;

// The computer's message sink. The worker leaves each message here, wakes the interface
// thread and waits until the box has been shown and closed there. The wake-up carries
// nothing: the text passes through this mailbox's own lock, so the worker's writes before
// a message happen before the interface thread shows it. cancel() releases a waiting
// worker at once and drops its queued and later messages, so New Game and closing the
// window can join the worker without waiting on a box.
class WorkerMailbox final : public MessageSink {
public:
    explicit WorkerMailbox(TurnView& view) : view_(view) {}

    // Interface thread, before a worker starts.
    void open();
    // Interface thread.
    void cancel();
    // Interface thread, when woken: shows every message waiting, one box at a time.
    void deliver();

    // Worker thread.
    void showMessage(std::string_view text) override;

private:
    struct Letter {
        std::uint64_t ticket;
        std::string text;
    };

    TurnView& view_;
    std::mutex mutex_;
    std::condition_variable answered_;
    std::deque<Letter> waiting_;
    std::uint64_t posted_ = 0;  // ticket of the last message left here
    std::uint64_t closed_ = 0;  // every ticket up to this one needs no more waiting
    bool cancelled_ = false;
};

}  // namespace zelqor
