#pragma once
#include <thread>

#include "ai/turn/computer_player.h"
#include "game/clock.h"
#include "game/game_state.h"
#include "game/interfaces.h"
#include "game/turn_budget.h"
#include "game/turn_controller_mailbox.h"

namespace zelqor {

// The progress bar runs 0..kProgressMax in steps of 1, one step per timer tick.
constexpr int kProgressMax = 60;
constexpr int kTimerPeriodMs = 60;

// What the turn controller needs of the window. Every call comes on the interface thread,
// except wakeInterfaceThread, which the computer's worker calls.
class TurnView : public MessageSink {
public:
    // showMessage (from MessageSink): a modal box with an OK button; returns when closed.

    // Repaints the whole window from the GameState.
    virtual void repaint() = 0;

    virtual void setProgressRange(int low, int high) = 0;
    virtual void setProgressStep(int step) = 0;
    // Advances the bar by its step.
    virtual void stepProgress() = 0;
    virtual int progressPosition() = 0;
    virtual void setProgressPosition(int position) = 0;

    // Starts the periodic timer whose ticks call TurnController::onTimerTick, or restarts
    // its period when it already runs.
    virtual void startTimer(int periodMs) = 0;

    // Called from the worker thread: have TurnController::deliverWorkerMessages run on the
    // interface thread soon, without waiting for it (Qt: a queued call with no arguments).
    // The wake-up carries no data; the messages wait in the controller. It may be dropped
    // when the window is gone. Tests may deliver at once, on any thread.
    virtual void wakeInterfaceThread() = 0;
};

// The command handlers of the main dialog, the hand-over of the turn to the computer and
// the computer's worker thread. All handlers run on the interface thread.
//
// The computer's messages ("True", "Exchange", the results) are shown on the interface
// thread: the worker leaves them in a mailbox, wakes that thread and waits until the box is
// closed. New Game and shutdown() stop the search, release a worker that waits on its
// box, and join the worker before anything else happens, so a stopped worker never writes
// into the next game and nothing waits on the interface thread.
class TurnController {
public:
    // The clock and budget are those of the computer's search; tests pass a fake clock.
    // The game, view, chooser and clock must outlive the controller.
    TurnController(GameState& game, TurnView& view, Chooser& chooser, Clock& clock,
                   TurnBudget budget = {});
    ~TurnController();  // shutdown()
    TurnController(const TurnController&) = delete;
    TurnController& operator=(const TurnController&) = delete;

    void onNewGame();
    void onSubmit();
    void onExchange();
    void onCallBack();
    void onShow();
    void onTimerTick();
    // When the worker has woken the interface thread: shows its waiting messages.
    void deliverWorkerMessages();

    // True from the hand-over until the worker has ended, its closing box and last
    // bookkeeping included (its commit clears computerTurn before the box). The mouse
    // handler refuses board input while this holds.
    bool computerBusy() const;

    // For closing the window: stops the search, releases the worker's pending message and
    // joins the worker. Safe to call more than once.
    void shutdown();

private:
    void handOver();
    void workerProcedure();
    void stopWorker();

    GameState& game_;
    TurnView& view_;
    Chooser& chooser_;
    Clock& clock_;
    TurnBudget budget_;
    ComputerPlayer player_;  // used by one worker at a time
    WorkerMailbox mailbox_;
    std::thread worker_;
};

}  // namespace zelqor
