// New Game, Exchange and closing the window at random moments of the computer's turn, over
// a thousand times, with the search slowed by its clock: nothing hangs, and nothing of a
// stopped turn reaches the next game. Run under ThreadSanitizer (build.sh) it also checks
// that the window, painting as the worker plays, and the worker share the record safely.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "game/bag.h"
#include "ui/zelqor_dlg.h"
#include "ui_test_support.h"

using namespace zelqor;
using namespace zelqor::uitest;

namespace {

// Each reading takes a little while and moves on a second now and then, so that with a
// budget of one second the search ends after a few of its time tests, at no fixed point.
class JitterClock final : public Clock {
public:
    std::int64_t nowSeconds() override {
        const std::uint32_t mix = reads_++ * 2654435761u;
        std::this_thread::sleep_for(std::chrono::microseconds((mix >> 8) % 300));
        if ((mix >> 20) % 2 == 0) ++now_;
        return now_;
    }

private:
    std::atomic<std::uint32_t> reads_{0};
    std::atomic<std::int64_t> now_{1000};
};

constexpr TurnBudget kOneSecond{TurnBudget::Kind::Fixed, 1};
constexpr int kActions = 1000;

// The offscreen platform warns at every window shown; thousands of them say nothing.
QtMessageHandler qtTestHandler = nullptr;
void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QStringLiteral("propagateSizeHints"))) qtTestHandler(type, context, text);
}

// Runs the event loop until `done` holds, without the pauses of QTest::qWaitFor.
template <class Done>
void spinUntil(Done done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

class TurnStressTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameState> game_;
    std::unique_ptr<JitterClock> clock_;  // outlives the window: its worker reads the clock
    std::unique_ptr<CZelqorDlg> window_;
    std::mt19937 random_{20250611};
    int turnMs_ = 0;  // how long a whole computer turn takes here, box included

    int below(int n) { return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(random_); }

    void openWindow() {
        game_ = std::make_unique<GameState>();
        resetGame(*game_);
        clock_ = std::make_unique<JitterClock>();
        window_ = std::make_unique<CZelqorDlg>(*game_, *clock_, kOneSecond);
        window_->show();
    }
    void closeWindow() {
        window_.reset();
        clock_.reset();
        game_.reset();
    }
    void press(ControlId id) { QTest::mouseClick(window_->button(id), Qt::LeftButton); }
    bool computerBusy() { return window_->controller().computerBusy(); }

    // The human passes on a fresh game, handing the computer a short rack that can score:
    // its turns stay quick, and some end in a move, some in an exchange.
    void handOver() {
        game_->computerRack = Rack{7219, 1999, 7219, 1999};  // 19 = 19 =
        game_->playerRack = Rack{1101, 1102};
        press(kExchangeButton);
    }

    // Just dealt: no tile played, no point scored, every tile where a new game puts it.
    void expectFreshGame() {
        const GameState& g = *game_;
        QVERIFY(!searchRunning);
        QCOMPARE(g.gameActive, 1);
        QCOMPARE(g.computerTurn, 0);
        QCOMPARE(g.playerScore, 0);
        QCOMPARE(g.computerScore, 0);
        QCOMPARE(g.exchangeStreak, 0);
        QCOMPARE(g.board, Board{});
        QCOMPARE(g.turnStartBoard, Board{});
        QCOMPARE(countRackTiles(g.playerRack), kRackSize);
        QCOMPARE(countRackTiles(g.computerRack), kRackSize);
        QCOMPARE(bagCount(g), kSetSize - 2 * kRackSize);
        std::array<int, kKindCount> held{};
        for (const Rack* rack : {&g.playerRack, &g.computerRack})
            for (TileCode t : *rack) ++held[tileKindOf(t)];
        for (int k = 0; k < kKindCount; ++k) {
            QCOMPARE(static_cast<int>(g.UnseenPool[k].size()), kTileKinds[k].count);
            QCOMPARE(static_cast<int>(g.Bag[k].size()) + held[k], kTileKinds[k].count);
        }
    }

private slots:
    void initTestCase() {
        qtTestHandler = qInstallMessageHandler(dropPlatformNoise);
        // The moments are drawn over the length of a whole turn on this build and machine.
        ModalAnswerer answerer(1);
        openWindow();
        std::vector<qint64> turns;
        QElapsedTimer timer;
        for (int i = 0; i < 9; ++i) {
            press(kNewGameButton);
            handOver();
            timer.start();
            spinUntil([&] { return !computerBusy(); });
            turns.push_back(timer.elapsed());
        }
        std::ranges::sort(turns);
        turnMs_ = static_cast<int>(turns[turns.size() / 2]) + 1;
        closeWindow();
    }
    void cleanupTestCase() { qInstallMessageHandler(qtTestHandler); }

    void newGameExchangeAndCloseAtRandomMoments() {
        ModalAnswerer answerer(1);
        int actions = 0, newGames = 0, closes = 0;
        bool dealt = false;
        while (actions < kActions) {
            if (!window_) openWindow();
            if (!dealt) press(kNewGameButton);
            // A box left over from a stopped turn would show up here as one more.
            const qsizetype shown = answerer.messages.size();
            handOver();
            QCOMPARE(answerer.messages.size(), shown + 1);

            // Actions at random moments until one ends the turn's game: each from a timer
            // inside the event loop, so also while the computer's box is open, or now and
            // then at once, with its box still waiting to be shown.
            enum class Act { Exchange, NewGame, Close } done = Act::Exchange;
            int wait = turnMs_ * 5 / 4;
            while (done == Act::Exchange && actions < kActions) {
                const int choice = below(100);
                done = choice < 75 ? Act::Exchange : choice < 94 ? Act::NewGame : Act::Close;
                // Once the computer is done, Exchange would start a turn on a full rack.
                if (done == Act::Exchange && !computerBusy()) done = Act::NewGame;
                bool acted = false;
                const auto act = [&] {
                    switch (done) {
                        case Act::Exchange:
                            press(kExchangeButton);  // refused while the computer thinks
                            break;
                        case Act::NewGame:
                            press(kNewGameButton);
                            expectFreshGame();
                            break;
                        case Act::Close:
                            window_->close();
                            QVERIFY(!searchRunning);  // closing joins the worker
                            break;
                    }
                    acted = true;
                };
                if (below(4) == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(below(wait / 2)));
                    act();
                } else {
                    QTimer::singleShot(below(wait), window_.get(), act);
                    spinUntil([&] { return acted; });
                }
                ++actions;
                wait = turnMs_ / 4;
            }
            dealt = done == Act::NewGame;
            newGames += done == Act::NewGame ? 1 : 0;
            if (done == Act::Close) {
                ++closes;
                spinUntil([] { return !QApplication::activeModalWidget(); });
                closeWindow();
            }
        }
        closeWindow();
        QVERIFY(!searchRunning);
        QVERIFY(newGames > kActions / 10);
        QVERIFY(closes > kActions / 50);
    }
};

QTEST_MAIN(TurnStressTest)
#include "turn_stress.moc"
