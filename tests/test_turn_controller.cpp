// The turn controller: the human's commands, the hand-over to the computer's worker, the
// progress timer, and stopping the worker for New Game and for closing the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/bag.h"
#include "game/turn_controller.h"

namespace zelqor {
namespace {

using namespace std::chrono_literals;

// The window. Painting and the bar are counted on the test thread, which stands in for
// the interface thread. The worker's messages are delivered at once on the worker, or, when
// queueWorkerTasks is set, wait until the test pumps the wake-ups as the event loop would.
class FakeView final : public TurnView {
public:
    explicit FakeView(bool queueWorkerTasks) : queueWorkerTasks_(queueWorkerTasks) {}

    void showMessage(std::string_view text) override {
        {
            std::lock_guard lock(mutex_);
            messages_.emplace_back(text);
        }
        if (onMessage) onMessage(text);
    }
    void repaint() override { ++repaints; }
    void setProgressRange(int low, int high) override {
        rangeLow = low;
        rangeHigh = high;
    }
    void setProgressStep(int step) override { progressStep = step; }
    void stepProgress() override { position += progressStep; }
    int progressPosition() override { return position; }
    void setProgressPosition(int p) override { position = p; }
    void startTimer(int periodMs) override { timerPeriod = periodMs; }
    void wakeInterfaceThread() override {
        if (!queueWorkerTasks_) {
            controller->deliverWorkerMessages();
            return;
        }
        {
            std::lock_guard lock(mutex_);
            ++wakeUps_;
        }
        posted_.notify_all();
    }

    bool waitForPosted() {
        std::unique_lock lock(mutex_);
        return posted_.wait_for(lock, 60s, [&] { return wakeUps_ > 0; });
    }
    void runPosted() {
        int wakeUps = 0;
        {
            std::lock_guard lock(mutex_);
            std::swap(wakeUps, wakeUps_);
        }
        for (int i = 0; i < wakeUps; ++i) controller->deliverWorkerMessages();
    }
    std::vector<std::string> messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }

    TurnController* controller = nullptr;
    std::function<void(std::string_view)> onMessage;  // interface-thread messages only
    int repaints = 0;
    int rangeLow = -1, rangeHigh = -1, progressStep = 0, position = 0, timerPeriod = 0;

private:
    const bool queueWorkerTasks_;
    std::mutex mutex_;
    std::condition_variable posted_;
    int wakeUps_ = 0;
    std::vector<std::string> messages_;
};

class ScriptedChooser final : public Chooser {
public:
    TileCode choose(TileCode, std::span<const TileCode>) override { return answer; }
    TileCode answer = 0;
};

// Each reading is one second later, so with a fixed budget of 0 every search phase ends at
// its first time test and the computer exchanges or passes at once. While held, the
// worker's first reading waits until release() or until the search is stopped.
class StepClock final : public Clock {
public:
    std::int64_t nowSeconds() override {
        std::unique_lock lock(mutex_);
        parked_ = true;
        changed_.notify_all();
        while (held_ && searchRunning) changed_.wait_for(lock, 1ms);
        parked_ = false;
        return ++now_;
    }
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    bool waitUntilParked() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 60s, [&] { return parked_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool parked_ = false;
    std::int64_t now_ = 1000;
};

bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 60000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

constexpr int kCentreRow = 7;
constexpr int cellAt(int column, int row) { return column * 15 + row; }

// One dialog with its game. The controller is declared last so it is gone (its worker
// joined) before the rest.
struct Harness {
    explicit Harness(bool queueWorkerTasks = false) : view(queueWorkerTasks) {
        searchFinished = false;
        view.controller = &controller;
    }

    // New Game, then a known human rack.
    void startGame(const Rack& rack) {
        controller.onNewGame();
        game.playerRack = rack;
    }
    // The human moves rack slot `slot` to `cell`.
    void lay(int slot, int cell) {
        game.board[cell] = game.playerRack[slot];
        game.playerRack[slot] = 0;
    }
    void setBag(int tiles, TileCode code = 1100) {
        for (auto& stack : game.Bag) stack.clear();
        game.Bag[tileKindOf(code)].assign(tiles, code);
    }
    bool waitForComputer() {
        return eventually([] { return !searchRunning; });
    }

    GameState game;
    FakeView view;
    ScriptedChooser chooser;
    StepClock clock;
    TurnController controller{game, view, chooser, clock, {TurnBudget::Kind::Fixed, 0}};
};

// 1 + 1 = 2 | 3 4 with "+/-" and "x/%" behind.
constexpr Rack kRack = {1101, 2331, 1101, 1999, 1102, 1103, 1342, 2104};

int poolSize(const TileStacks& stacks) {
    int n = 0;
    for (const auto& s : stacks) n += static_cast<int>(s.size());
    return n;
}

bool isEmptyBoard(const Board& b) {
    for (TileCode c : b) {
        if (c != 0) return false;
    }
    return true;
}

TEST(TurnController, RefusedSubmitChangesNothingAndShowsNothing) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> laid;  // rack slot, cell
        TileCode chosen;
    };
    const Case cases[] = {
        {"no tile laid", {}, 0},
        {"false equation 1 + 1 = 3",
         {{0, cellAt(5, kCentreRow)},
          {1, cellAt(6, kCentreRow)},
          {2, cellAt(7, kCentreRow)},
          {3, cellAt(8, kCentreRow)},
          {5, cellAt(9, kCentreRow)}},
         0},
        {"dual operator left unchosen",
         {{0, cellAt(5, kCentreRow)},
          {6, cellAt(6, kCentreRow)},
          {2, cellAt(7, kCentreRow)},
          {3, cellAt(8, kCentreRow)},
          {4, cellAt(9, kCentreRow)}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.startGame(kRack);
        for (auto [slot, cell] : c.laid) h.lay(slot, cell);
        h.chooser.answer = c.chosen;
        const Board laidBoard = h.game.board;
        const int repaints = h.view.repaints;

        h.controller.onSubmit();

        EXPECT_TRUE(h.view.messages().empty());
        EXPECT_EQ(h.view.repaints, repaints);
        EXPECT_EQ(h.game.playerScore, 0);
        EXPECT_EQ(h.game.board, laidBoard);
        EXPECT_TRUE(isEmptyBoard(h.game.turnStartBoard));
        EXPECT_EQ(h.game.computerTurn, 0);
        EXPECT_FALSE(searchRunning);

        h.controller.onCallBack();
        Rack recalled = h.game.playerRack, dealt = kRack;
        std::ranges::sort(recalled);
        std::ranges::sort(dealt);
        EXPECT_EQ(recalled, dealt);
        EXPECT_TRUE(isEmptyBoard(h.game.board));
    }
}

TEST(TurnController, AcceptedSubmitScoresCommitsAndHandsOver) {
    struct Case {
        const char* name;
        int operatorSlot;
        TileCode chosen;
        TileCode committedOperator;
        int bookedKind;
    };
    const Case cases[] = {
        {"printed plus", 1, 0, 2331, 23},
        {"+/- chosen as plus", 6, 1331, 1331, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.startGame(kRack);
        h.game.exchangeStreak = 3;
        h.chooser.answer = c.chosen;
        h.lay(0, cellAt(5, kCentreRow));
        h.lay(c.operatorSlot, cellAt(6, kCentreRow));
        h.lay(2, cellAt(7, kCentreRow));
        h.lay(3, cellAt(8, kCentreRow));
        h.lay(4, cellAt(9, kCentreRow));
        const auto poolBefore = h.game.UnseenPool[c.bookedKind].size();
        h.clock.hold();

        h.controller.onSubmit();
        ASSERT_TRUE(h.clock.waitUntilParked());

        EXPECT_EQ(h.view.messages(), std::vector<std::string>{"True"});
        // 1 + op + 1 on the centre's tile x3 + "=" + 2, all on plain squares but the centre.
        const int operatorPoints = c.committedOperator / 1000;
        EXPECT_EQ(h.game.playerScore, 1 + operatorPoints + 3 + 1 + 1);
        EXPECT_EQ(h.game.exchangeStreak, 0);
        EXPECT_EQ(h.game.board[cellAt(6, kCentreRow)], c.committedOperator);
        EXPECT_EQ(h.game.turnStartBoard, h.game.board);
        EXPECT_EQ(h.game.resolvedBoard, h.game.board);
        EXPECT_EQ(h.game.priorBoard, h.game.board);
        EXPECT_EQ(h.game.premiumBoard[cellAt(7, kCentreRow)], 1);
        EXPECT_EQ(h.game.UnseenPool[c.bookedKind].size(), poolBefore - 1);
        EXPECT_EQ(countRackTiles(h.game.playerRack), 8);
        EXPECT_EQ(h.game.computerTurn, 1);
        EXPECT_TRUE(h.controller.computerBusy());
        EXPECT_EQ(h.view.rangeLow, 0);
        EXPECT_EQ(h.view.rangeHigh, 60);
        EXPECT_EQ(h.view.progressStep, 1);
        EXPECT_EQ(h.view.timerPeriod, 60);

        h.clock.release();
        ASSERT_TRUE(h.waitForComputer());
        EXPECT_EQ(h.view.messages().size(), 2u);  // the computer's "True" or "Exchange"
        EXPECT_EQ(h.game.computerTurn, 0);
        EXPECT_TRUE(searchFinished);
    }
}

TEST(TurnController, SubmitOfTheLastTiles) {
    // Five tiles held: "1 + 1 = 2" empties the rack.
    const Rack fiveTiles = {1101, 2331, 1101, 1999, 1102, 0, 0, 0};
    struct Case {
        int bag;
        std::vector<std::string> messages;
        bool handedOver;
    };
    const Case cases[] = {
        {10, {"True"}, true},
        {0, {"True", "YOU WIN !!!"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bag);
        Harness h;
        h.startGame(fiveTiles);
        h.setBag(c.bag);
        for (int slot = 0; slot < 5; ++slot) h.lay(slot, cellAt(5 + slot, kCentreRow));
        h.clock.hold();

        h.controller.onSubmit();
        if (c.handedOver) {
            ASSERT_TRUE(h.clock.waitUntilParked());
        }

        EXPECT_EQ(h.view.messages(), c.messages);
        EXPECT_EQ(h.game.computerTurn, c.handedOver ? 1 : 0);
        EXPECT_EQ(h.game.gameActive, c.handedOver ? 1 : 0);
        EXPECT_EQ(searchRunning.load(), c.handedOver);
        EXPECT_EQ(countRackTiles(h.game.playerRack), c.handedOver ? 8 : 0);
    }
}

TEST(TurnController, ExchangeAndPass) {
    enum class Outcome { Refused, Pass, Exchange };
    struct Case {
        const char* name;
        int laid;  // from slots 1, 3, 5 onto cells 0, 1, 2
        int bag;   // -1: as dealt
        Outcome outcome;
    };
    const Case cases[] = {
        {"3 laid, 2 in the bag", 3, 2, Outcome::Refused},
        {"2 laid, 4 in the bag", 2, 4, Outcome::Pass},
        {"nothing laid, full bag", 0, -1, Outcome::Pass},
        {"2 laid, 10 in the bag", 2, 10, Outcome::Exchange},
    };
    const int slots[] = {1, 3, 5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.startGame(kRack);
        if (c.bag >= 0) h.setBag(c.bag);  // only "0" tiles, so the laid tiles stand out
        const int bagBefore = bagCount(h.game);
        for (int i = 0; i < c.laid; ++i) h.lay(slots[i], cellAt(0, i));
        const Board laidBoard = h.game.board;
        const int repaints = h.view.repaints;
        h.clock.hold();

        h.controller.onExchange();

        if (c.outcome == Outcome::Refused) {
            EXPECT_TRUE(h.view.messages().empty());
            EXPECT_EQ(h.view.repaints, repaints);
            EXPECT_EQ(h.game.exchangeStreak, 0);
            EXPECT_EQ(h.game.board, laidBoard);
            EXPECT_EQ(h.game.computerTurn, 0);
            EXPECT_FALSE(searchRunning);
            continue;
        }
        ASSERT_TRUE(h.clock.waitUntilParked());
        EXPECT_EQ(h.view.messages(), std::vector<std::string>{"Exchange"});
        EXPECT_EQ(h.game.exchangeStreak, 1);
        EXPECT_TRUE(isEmptyBoard(h.game.board));
        EXPECT_EQ(bagCount(h.game), bagBefore);
        EXPECT_EQ(h.game.computerTurn, 1);
        EXPECT_TRUE(searchRunning);
        if (c.outcome == Outcome::Pass) {
            EXPECT_EQ(h.game.playerRack, kRack);
        } else {
            // The emptied slots were refilled from the bag before the laid tiles went in.
            Rack expected = kRack;
            expected[3] = expected[1] = 1100;
            EXPECT_EQ(h.game.playerRack, expected);
            EXPECT_EQ(h.game.Bag[0].size(), 8u);
            EXPECT_EQ(h.game.Bag[tileKindOf(kRack[1])].size(), 1u);  // "+"
            EXPECT_EQ(h.game.Bag[tileKindOf(kRack[3])].size(), 1u);  // "="
        }
    }
}

TEST(TurnController, SixExchangesAcrossBothSidesEndTheGame) {
    Harness h;
    h.startGame(kRack);
    for (int round = 0; round < 3; ++round) {
        h.controller.onExchange();  // the human passes, then the computer exchanges
        ASSERT_TRUE(h.waitForComputer());
        EXPECT_EQ(h.game.exchangeStreak, 2 * round + 2);
    }
    const std::vector<std::string> expected = {"Exchange", "Exchange", "Exchange",    "Exchange",
                                               "Exchange", "Exchange", "NEW GAME !!!"};
    EXPECT_EQ(h.view.messages(), expected);
    EXPECT_EQ(h.game.gameActive, 0);
    EXPECT_EQ(h.game.computerTurn, 0);

    // After the end only New Game works.
    const auto show = h.game.showComputerRack;
    h.controller.onExchange();
    h.controller.onSubmit();
    h.controller.onShow();
    EXPECT_EQ(h.view.messages().size(), expected.size());
    EXPECT_EQ(h.game.showComputerRack, show);
}

TEST(TurnController, SixthExchangeByTheHumanEndsTheGameWithoutHandingOver) {
    Harness h;
    h.startGame(kRack);
    h.game.exchangeStreak = 5;
    h.lay(0, cellAt(0, 0));
    h.controller.onExchange();
    EXPECT_EQ(h.view.messages(), (std::vector<std::string>{"Exchange", "NEW GAME !!!"}));
    EXPECT_EQ(h.game.exchangeStreak, 6);
    EXPECT_EQ(h.game.gameActive, 0);
    EXPECT_FALSE(searchRunning);
    EXPECT_TRUE(isEmptyBoard(h.game.board));  // the laid tile is withdrawn
}

TEST(TurnController, WhileTheComputerThinks) {
    Harness h;
    h.startGame(kRack);
    h.game.playerScore = 10;  // no opening exchange: the computer searches
    h.clock.hold();
    h.controller.onExchange();
    ASSERT_TRUE(h.clock.waitUntilParked());
    ASSERT_EQ(h.game.computerTurn, 1);

    // The game commands are refused; Show works.
    const int repaints = h.view.repaints;
    h.controller.onSubmit();
    h.controller.onExchange();
    h.controller.onCallBack();
    EXPECT_EQ(h.view.messages().size(), 1u);
    EXPECT_EQ(h.game.exchangeStreak, 1);
    EXPECT_EQ(h.view.repaints, repaints);
    h.controller.onShow();
    EXPECT_EQ(h.game.showComputerRack, 1);
    EXPECT_EQ(h.view.repaints, repaints + 1);

    // The bar fills in 60 ticks and starts again.
    for (int tick = 1; tick <= 60; ++tick) {
        h.controller.onTimerTick();
        ASSERT_EQ(h.view.position, tick);
    }
    h.controller.onTimerTick();
    EXPECT_EQ(h.view.position, 0);
    h.controller.onTimerTick();
    EXPECT_EQ(h.view.position, 1);

    // New Game stops the search: nothing is played and the new game is clean.
    h.controller.onNewGame();
    EXPECT_FALSE(searchRunning);
    EXPECT_EQ(h.view.messages(), std::vector<std::string>{"Exchange"});
    EXPECT_EQ(h.game.gameActive, 1);
    EXPECT_EQ(h.game.computerTurn, 0);
    EXPECT_EQ(h.game.playerScore + h.game.computerScore, 0);
    EXPECT_EQ(h.game.exchangeStreak, 0);
    EXPECT_EQ(bagCount(h.game), 84);
    EXPECT_EQ(poolSize(h.game.UnseenPool), 100);
    EXPECT_EQ(countRackTiles(h.game.computerRack), 8);
    EXPECT_TRUE(isEmptyBoard(h.game.board));
    EXPECT_TRUE(isEmptyBoard(h.game.turnStartBoard));
    h.controller.onTimerTick();
    EXPECT_EQ(h.view.position, 0);

    // The human moves first in the new game.
    h.game.playerRack = kRack;
    h.clock.hold();
    h.controller.onExchange();
    EXPECT_EQ(h.view.messages().size(), 2u);
}

TEST(TurnController, EndOfTheComputersTurnRepaintsAtTheNextTick) {
    Harness h;
    h.startGame(kRack);
    h.controller.onExchange();
    ASSERT_TRUE(h.waitForComputer());
    ASSERT_TRUE(searchFinished);
    h.view.position = 17;
    h.game.pickActive = 1;  // a tile picked up during the computer's turn is dropped
    const int repaints = h.view.repaints;

    h.controller.onTimerTick();
    EXPECT_EQ(h.view.position, 0);
    EXPECT_EQ(h.view.repaints, repaints + 1);
    EXPECT_FALSE(searchFinished);
    EXPECT_EQ(h.game.pickActive, 0);
    h.controller.onTimerTick();
    EXPECT_EQ(h.view.repaints, repaints + 1);
}

// The computer's box is shown on the interface thread; until it is closed the worker
// waits, and its turn is not over.
TEST(TurnController, ComputersBoxHoldsTheTurnUntilClosed) {
    Harness h(/*queueWorkerTasks=*/true);
    h.startGame(kRack);
    h.controller.onExchange();
    ASSERT_TRUE(h.view.waitForPosted());

    // Its exchange has cleared computerTurn, but the human still waits for the box.
    EXPECT_TRUE(h.controller.computerBusy());
    EXPECT_EQ(h.game.exchangeStreak, 2);
    const int streak = h.game.exchangeStreak;
    h.controller.onExchange();
    EXPECT_EQ(h.game.exchangeStreak, streak);

    h.view.runPosted();
    ASSERT_TRUE(h.waitForComputer());
    EXPECT_EQ(h.view.messages(), (std::vector<std::string>{"Exchange", "Exchange"}));
    EXPECT_FALSE(h.controller.computerBusy());
    h.clock.hold();
    h.controller.onExchange();
    ASSERT_TRUE(h.clock.waitUntilParked());
    EXPECT_EQ(h.game.exchangeStreak, streak + 1);
}

// New Game or closing the window while the worker waits on its box, queued or open:
// no deadlock, the box's turn is dropped and a queued box is never shown.
TEST(TurnController, StoppingAWorkerThatWaitsOnItsBox) {
    enum class Stop { NewGameWhileQueued, ShutdownWhileQueued, NewGameWhileOpen };
    for (Stop stop :
         {Stop::NewGameWhileQueued, Stop::ShutdownWhileQueued, Stop::NewGameWhileOpen}) {
        SCOPED_TRACE(static_cast<int>(stop));
        Harness h(/*queueWorkerTasks=*/true);
        h.startGame(kRack);
        h.controller.onExchange();
        ASSERT_TRUE(h.view.waitForPosted());

        switch (stop) {
            case Stop::NewGameWhileQueued:
                h.controller.onNewGame();
                break;
            case Stop::ShutdownWhileQueued:
                h.controller.shutdown();
                break;
            case Stop::NewGameWhileOpen:
                h.view.onMessage = [&h, fired = false](std::string_view) mutable {
                    if (fired) return;
                    fired = true;
                    h.controller.onNewGame();
                };
                break;
        }
        h.view.runPosted();

        EXPECT_FALSE(searchRunning);
        const auto shown = h.view.messages();
        EXPECT_EQ(shown.size(), stop == Stop::NewGameWhileOpen ? 2u : 1u);
        if (stop != Stop::ShutdownWhileQueued) {
            EXPECT_EQ(h.game.gameActive, 1);
            EXPECT_EQ(h.game.computerTurn, 0);
            EXPECT_EQ(h.game.exchangeStreak, 0);
            EXPECT_EQ(bagCount(h.game), 84);
            EXPECT_FALSE(h.controller.computerBusy());
        }
    }
}

TEST(TurnController, ShowOnlyDuringAGame) {
    Harness h;
    h.controller.onShow();
    EXPECT_EQ(h.game.showComputerRack, 0);
    h.startGame(kRack);
    h.controller.onShow();
    EXPECT_EQ(h.game.showComputerRack, 1);
    h.controller.onShow();
    EXPECT_EQ(h.game.showComputerRack, 0);
}

}  // namespace
}  // namespace zelqor
