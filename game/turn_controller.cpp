#include "game/turn_controller.h"

#include "ai/policy/turn_policy.h"
#include "game/bag.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor {

// The two threads share the record without a lock, ordered by the sequentially consistent
// flags computerTurn, searchRunning and searchFinished:
// - The hand-over writes the record, the hand-over copy included, before it starts the
//   worker, so the worker sees all of it.
// - While computerTurn is set the window paints priorBoard, the hand-over copy and the
//   human's rack, none of which the worker writes; the human may rearrange his rack, pick
//   a rack tile and toggle Show, none of which the worker reads (its copies of the record
//   leave them out).
// - The worker writes its move into the record before its commit or exchange clears
//   computerTurn, so a paint that reads the flag clear sees the settled game. After that
//   the worker writes nothing the window reads, and the human's commands wait until
//   searchRunning reads clear, which the worker does last.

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
    : game_(game), view_(view), chooser_(chooser), clock_(clock), budget_(budget), mailbox_(view) {}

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
    if (++game_.exchangeStreak == kGameEndingStreak) {
        view_.showMessage("Exchange");
        finishGame(game_, view_);
        view_.repaint();
        return;
    }
    if (bagCount(game_) < kExchangeMinimumBag) {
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

void TurnController::deliverWorkerMessages() { mailbox_.deliver(); }

void TurnController::shutdown() { stopWorker(); }

void TurnController::handOver() {
    game_.computerTurn = 1;
    takeHandOverCopy(game_);
    game_.pickActive = 0;  // the worker's first step, done before it starts
    // The last worker has already ended (humanMayMove saw searchRunning clear).
    if (worker_.joinable()) worker_.join();
    mailbox_.open();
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
    player_.playTurn(game_, mailbox_, {searchRunning, clock_, budget_});
    searchFinished = true;
    searchRunning = false;
}

void TurnController::stopWorker() {
    searchRunning = false;
    mailbox_.cancel();
    if (worker_.joinable()) worker_.join();
}

}  // namespace zelqor
