#include "game/turn_controller.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "game/bag.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor {

// The worker's message sink. A message is shown on the interface thread and the worker
// waits until it is closed. cancel() releases the waiting worker at once and makes the
// rest of that worker's messages (and any still queued) go unshown, so New Game and
// closing the window can join the worker without waiting on a box.
class WorkerMailbox final : public MessageSink, public std::enable_shared_from_this<WorkerMailbox> {
public:
    explicit WorkerMailbox(TurnView& view) : view_(view) {}

    // Interface thread, before a worker starts.
    void open() {
        std::lock_guard lock(mutex_);
        cancelled_ = false;
    }

    // Interface thread.
    void cancel() {
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
            closed_ = posted_;
        }
        answered_.notify_all();
    }

    // Worker thread.
    void showMessage(std::string_view text) override {
        std::uint64_t ticket = 0;
        {
            std::lock_guard lock(mutex_);
            if (cancelled_) return;
            ticket = ++posted_;
        }
        std::weak_ptr<WorkerMailbox> self = weak_from_this();
        view_.runOnInterfaceThread([self, ticket, message = std::string(text)] {
            if (auto mailbox = self.lock()) mailbox->deliver(ticket, message);
        });
        std::unique_lock lock(mutex_);
        answered_.wait(lock, [&] { return closed_ >= ticket; });
    }

private:
    void deliver(std::uint64_t ticket, const std::string& message) {
        {
            std::lock_guard lock(mutex_);
            if (ticket <= closed_) return;  // cancelled while queued
        }
        view_.showMessage(message);
        {
            std::lock_guard lock(mutex_);
            if (ticket > closed_) closed_ = ticket;
        }
        answered_.notify_all();
    }

    TurnView& view_;
    std::mutex mutex_;
    std::condition_variable answered_;
    std::uint64_t posted_ = 0;  // ticket of the last message handed to the view
    std::uint64_t closed_ = 0;  // every ticket up to this one needs no more waiting
    bool cancelled_ = false;
};

namespace {

bool humanMayMove(const GameState& g) {
    // searchRunning also covers the worker's closing box and bookkeeping after its commit
    // or exchange has already cleared computerTurn. Tested first: once it reads clear, the
    // worker's writes are all visible here.
    return !searchRunning && g.computerTurn == 0 && g.gameActive == 1;
}

int countLaidTiles(const GameState& g) {
    int count = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (g.board[cell] != g.turnStartBoard[cell]) ++count;
    }
    return count;
}

}  // namespace

TurnController::TurnController(GameState& game, TurnView& view, Chooser& chooser, Clock& clock,
                               TurnBudget budget)
    : game_(game),
      view_(view),
      chooser_(chooser),
      clock_(clock),
      budget_(budget),
      mailbox_(std::make_shared<WorkerMailbox>(view)) {}

TurnController::~TurnController() { shutdown(); }

bool TurnController::computerBusy() const { return searchRunning || game_.computerTurn != 0; }

void TurnController::onNewGame() {
    stopWorker();
    searchFinished = false;  // a stopped worker's turn is not repainted
    newGame(game_);
    game_.gameActive = 1;
    drawTiles(game_, game_.playerRack);
    drawTiles(game_, game_.computerRack);
    view_.repaint();
}

void TurnController::onSubmit() {
    if (!humanMayMove(game_)) return;
    if (!checkPlacement(game_, chooser_)) return;
    if (!checkEquations(game_)) return;
    game_.playerScore += scoreMove(game_);
    markPremiumsUsed(game_);
    game_.exchangeStreak = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (game_.resolvedBoard[cell] != game_.turnStartBoard[cell]) {
            bookPlayedTile(game_, game_.board[cell]);
        }
        game_.board[cell] = game_.resolvedBoard[cell];
        game_.turnStartBoard[cell] = game_.resolvedBoard[cell];
    }
    drawTiles(game_, game_.playerRack);
    int bonus = 0;
    if (bagCount(game_) == 0 && rackOutBonus(game_, bonus)) {
        view_.showMessage("True");
        finishGame(game_, view_);
        view_.repaint();
        return;
    }
    view_.showMessage("True");
    handOver();
}

void TurnController::onExchange() {
    if (!humanMayMove(game_)) return;
    if (countLaidTiles(game_) > bagCount(game_)) return;
    if (++game_.exchangeStreak == 6) {
        view_.showMessage("Exchange");
        finishGame(game_, view_);
        view_.repaint();
        return;
    }
    if (bagCount(game_) < 5) {
        recallLaidTiles(game_);  // a pass
    } else {
        // Refill first, so the tiles handed back cannot be drawn again at once.
        drawTiles(game_, game_.playerRack);
        returnLaidTiles(game_);
    }
    view_.showMessage("Exchange");
    handOver();
}

void TurnController::onCallBack() {
    if (!humanMayMove(game_)) return;
    recallLaidTiles(game_);
    view_.repaint();
}

void TurnController::onShow() {
    if (game_.gameActive != 1) return;
    game_.showComputerRack = game_.showComputerRack ? 0 : 1;
    view_.repaint();
}

void TurnController::onTimerTick() {
    if (game_.computerTurn == 1) {
        if (view_.progressPosition() == kProgressMax) {
            view_.setProgressPosition(0);
        } else {
            view_.stepProgress();
        }
        return;
    }
    view_.setProgressPosition(0);
    if (searchFinished) {
        // The worker's last step, done here: the mouse handler writes pickActive on this
        // thread, also while the computer thinks.
        game_.pickActive = 0;
        view_.repaint();
        searchFinished = false;
    }
}

void TurnController::shutdown() { stopWorker(); }

void TurnController::handOver() {
    game_.computerTurn = 1;
    game_.priorBoard = game_.board;
    game_.pickActive = 0;  // the worker's first step, done before it starts
    // The last worker has already ended (humanMayMove saw searchRunning clear).
    if (worker_.joinable()) worker_.join();
    mailbox_->open();
    // Set here rather than in the worker, so a New Game right after the hand-over cannot
    // be undone by a worker that starts late.
    searchRunning = true;
    // Default priority: raising it needs privileges on most systems.
    worker_ = std::thread([this] { workerProcedure(); });
    view_.setProgressRange(0, kProgressMax);
    view_.setProgressStep(1);
    view_.startTimer(kTimerPeriodMs);
    view_.repaint();
}

void TurnController::workerProcedure() {
    runComputerTurn(game_, *mailbox_, clock_, budget_);
    searchFinished = true;
    searchRunning = false;
}

void TurnController::stopWorker() {
    searchRunning = false;
    mailbox_->cancel();
    if (worker_.joinable()) worker_.join();
}

}  // namespace zelqor
