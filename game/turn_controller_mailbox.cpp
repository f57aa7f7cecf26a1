/*
 * Passes messages between threads by numbered tickets: a sender waits until closed_ reaches its
 * ticket, which either a closed box or a cancel brings about.
 */
#include "game/turn_controller_mailbox.h"

#include "game/turn_controller.h"

namespace zelqor {

void WorkerMailbox::open() {
    std::lock_guard lock(mutex_);
    cancelled_ = false;
}

void WorkerMailbox::cancel() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        closed_ = posted_;
        waiting_.clear();
    }
    answered_.notify_all();
}

void WorkerMailbox::deliver() {
    for (;;) {
        Letter letter;
        {
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) return;
            letter = std::move(waiting_.front());
            waiting_.pop_front();
        }
        view_.showMessage(letter.text);
        {
            std::lock_guard lock(mutex_);
            // A cancel while the box was open may already have moved closed_ past this ticket, and
            // it must not go back.
            if (letter.ticket > closed_) closed_ = letter.ticket;
        }
        answered_.notify_all();
    }
}

void WorkerMailbox::showMessage(std::string_view text) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return;
        ticket = ++posted_;
        waiting_.push_back({ticket, std::string(text)});
    }
    // No lock is held here, since the view may deliver at once on this same thread.
    view_.wakeInterfaceThread();
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [&] { return closed_ >= ticket; });
}

}  // namespace zelqor
