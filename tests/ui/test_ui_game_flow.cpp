// Whole turns through the window: laying tiles with the mouse, Submit with the blank's
// chooser, the computer thinking on its worker while the bar steps, its move painted, and
// the end of the game; New Game and Escape while the computer thinks.
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "ai/turn/computer_player.h"
#include "game/bag.h"
#include "support/tile_labels.h"
#include "ui/game_painter.h"
#include "ui/layout.h"
#include "ui/tile_pictures.h"
#include "ui/zelqor_dlg.h"
#include "ui_test_support.h"

using namespace zelqor;
using namespace zelqor::uitest;

namespace {
Rack rackOf(const std::string& labels) {
    Rack rack{};
    int slot = 0;
    for (const auto& word : test::words(labels)) rack[slot++] = word == "." ? 0 : test::tile(word);
    return rack;
}
QRect cellRect(int column, int row) {
    return QRect(kBoardAt + QPoint(kCellPixels * column, kCellPixels * row), QSize(30, 30));
}
class MessageList final : public MessageSink {
public:
    void showMessage(std::string_view text) override {
        texts << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    QStringList texts;
};
}  // namespace

class GameFlowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameState> game_;
    std::unique_ptr<Clock> clock_;  // declared before the window: its worker reads the clock
    std::unique_ptr<CZelqorDlg> window_;

    // A fresh game in a shown window that reads time from a new clock of type C.
    template <class C>
    C& openWindow() {
        window_.reset();
        game_ = std::make_unique<GameState>();
        resetGame(*game_);
        auto clock = std::make_unique<C>();
        C& created = *clock;
        clock_ = std::move(clock);
        window_ = std::make_unique<CZelqorDlg>(*game_, *clock_);
        window_->show();
        return created;
    }

    void press(ControlId id) { QTest::mouseClick(window_->button(id), Qt::LeftButton); }
    bool showsTile(const QImage& image, int column, int row, TileCode code) {
        return regionEquals(image, cellRect(column, row), tileImage(pictureIndexFor(code)));
    }
    bool showsText(const QImage& image, QPoint at, const QString& text) {
        return uitest::showsText(image, at, text, window_->palette().color(QPalette::Window));
    }
    // Bag empty, the human about to lay 1 + ? = 3 and keep two tiles, the computer holding
    // = 3, with which it goes out.
    void arrangeTheEndOfAGame() {
        press(kNewGameButton);
        QCOMPARE(game_->gameActive, 1);
        game_->playerRack = rackOf("1 + ? = 3 4 5 .");
        game_->computerRack = rackOf("= 3 . . . . . .");
        emptyBag(*game_);
        window_->update();
    }
    void layTheOpeningMove() {
        for (int slot = 0; slot < 5; ++slot) {
            clickAt(window_.get(), rackSlotCentre(slot));
            clickAt(window_.get(), cellCentre(5 + slot, 7));
        }
        QCOMPARE(game_->board[cellIndex(7, 7)], kBlank);
    }

private slots:
    void cleanup() {
        window_.reset();
        clock_.reset();
    }

    void aWholeTurnOfEachSideToTheEnd() {
        GatedClock& clock = openWindow<GatedClock>();
        ModalAnswerer answerer;
        arrangeTheEndOfAGame();
        layTheOpeningMove();

        answerer.scriptChooser({QPoint(75, 15)});  // the blank is a 2
        press(kSubmitButton);
        QCOMPARE(answerer.windows, QStringList({"zelqor::CChooseTile"}));
        QCOMPARE(answerer.messages, QStringList({"True"}));
        QCOMPARE(game_->turnStartBoard[cellIndex(7, 7)], 102);
        QVERIFY(game_->playerScore > 0);
        QCOMPARE(game_->playerRack, rackOf(". . . . . 4 5 ."));

        // The computer thinks on its worker (held at its clock) while the bar steps.
        QCOMPARE(game_->computerTurn, 1);
        QCOMPARE(window_->progressBar()->maximum(), 60);
        QVERIFY(QTest::qWaitFor([&] { return window_->progressBar()->value() >= 3; }));
        QVERIFY(clock.waiting());
        QImage thinking = window_->grab().toImage();
        QVERIFY(showsText(thinking, kWaitStatusAt, "Please wait"));
        QVERIFY(showsTile(thinking, 7, 7, 102));  // the blank as a red 2
        QVERIFY(showsTile(thinking, 9, 7, test::tile("3")));
        // Board input is refused meanwhile.
        clickAt(window_.get(), rackSlotCentre(5));
        clickAt(window_.get(), cellCentre(7, 8));
        QCOMPARE(game_->board[cellIndex(7, 8)], 0);
        clickAt(window_.get(), rackSlotCentre(5));  // drop it back

        clock.open();
        QVERIFY(QTest::qWaitFor(
            [&] { return answerer.messages.size() == 3 && !searchRunning && !searchFinished; },
            20000));
        // Its move, then the result, each acknowledged before the worker went on.
        QCOMPARE(answerer.messages, QStringList({"True", "True", "COM WINS !!!"}));
        QCOMPARE(game_->board[cellIndex(10, 7)], test::tile("="));
        QCOMPARE(game_->board[cellIndex(11, 7)], test::tile("3"));
        QCOMPARE(game_->gameActive, 0);
        QCOMPARE(game_->computerTurn, 0);
        QCOMPARE(window_->progressBar()->value(), 0);
        QVERIFY(game_->computerScore > game_->playerScore);

        const QImage ended = window_->grab().toImage();
        QVERIFY(showsTile(ended, 10, 7, test::tile("=")));
        QVERIFY(showsTile(ended, 11, 7, test::tile("3")));
        QVERIFY(showsText(ended, kReadyStatusAt, "Ready"));
        QVERIFY(showsText(ended, kYouScoreAt, numberText(game_->playerScore)));
        QVERIFY(showsText(ended, kComScoreAt, numberText(game_->computerScore)));
        QVERIFY(showsText(ended, QPoint(kPanelValuesX, 5 + 15 * 29), "-  0"));

        // A finished game takes no more moves.
        press(kSubmitButton);
        press(kExchangeButton);
        clickAt(window_.get(), rackSlotCentre(5));
        QCOMPARE(game_->pickActive, 0);
        QCOMPARE(answerer.messages.size(), 3);
    }

    void aChooserClosedWithoutAChoiceRefusesTheSubmit() {
        openWindow<GatedClock>();
        ModalAnswerer answerer;
        arrangeTheEndOfAGame();
        layTheOpeningMove();
        answerer.scriptChooser({QPoint(), Qt::Key_Escape});
        answerer.scriptChooser({QPoint(), Qt::Key_Return});
        press(kSubmitButton);
        press(kSubmitButton);  // asks again
        QCOMPARE(answerer.windows, QStringList({"zelqor::CChooseTile", "zelqor::CChooseTile"}));
        QVERIFY(answerer.messages.isEmpty());
        QCOMPARE(game_->computerTurn, 0);
        QCOMPARE(game_->playerScore, 0);
        QCOMPARE(game_->board[cellIndex(7, 7)], kBlank);
        QCOMPARE(game_->turnStartBoard[cellIndex(7, 7)], 0);
        QVERIFY(showsTile(window_->grab().toImage(), 7, 7, kBlank));
    }

    void newGameWhileTheComputerThinks() {
        GatedClock& clock = openWindow<GatedClock>();
        ModalAnswerer answerer;
        press(kNewGameButton);
        press(kExchangeButton);  // nothing laid: a pass
        QCOMPARE(answerer.messages, QStringList({"Exchange"}));
        QVERIFY(QTest::qWaitFor([&] { return clock.waiting(); }));
        QVERIFY(QTest::qWaitFor([&] { return window_->progressBar()->value() >= 2; }));

        press(kShowButton);  // works while the computer thinks
        QCOMPARE(game_->showComputerRack, 1);
        press(kNewGameButton);
        QVERIFY(!clock.waiting());
        QCOMPARE(game_->computerTurn, 0);
        QCOMPARE(game_->gameActive, 1);
        QCOMPARE(bagCount(*game_), 84);
        QCOMPARE(game_->exchangeStreak, 0);
        QVERIFY(QTest::qWaitFor([&] { return window_->progressBar()->value() == 0; }));
        QTest::qWait(200);
        QCOMPARE(answerer.messages, QStringList({"Exchange"}));  // the stopped turn played nothing
        QVERIFY(showsText(window_->grab().toImage(), kReadyStatusAt, "Ready"));
    }

    // While the computer thinks, the human moves his tiles around his rack over and over;
    // the computer plays as it would with the rack left alone.
    void rearrangingTheRackWhileTheComputerThinks() {
        GatedClock& clock = openWindow<GatedClock>();
        ModalAnswerer answerer;
        press(kNewGameButton);
        test::commit(*game_, 5, 7, false, "1 + 2 = 3");
        game_->playerScore = 12;
        game_->computerScore = 10;
        game_->playerRack = rackOf("1 2 3 4 5 6 7 8");
        game_->computerRack = rackOf("= 6 + 1 9 4 2 x");
        press(kExchangeButton);  // a pass
        QVERIFY(QTest::qWaitFor([&] { return clock.waiting(); }));
        // The record as handed over: the worker waits at its first look at the clock.
        GameState untouched = *game_;

        clock.open();
        int moves = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < 16; ++i, ++moves) {
                    clickAt(window_.get(), rackSlotCentre(moves % kRackSize));
                    clickAt(window_.get(), rackSlotCentre((3 * moves + 1) % kRackSize));
                }
                return !searchRunning && answerer.messages.size() == 2;
            },
            120000));

        GatedClock referenceClock;
        referenceClock.open();
        const std::atomic<bool> running{true};
        MessageList reference;
        ComputerPlayer player;
        player.playTurn(untouched, reference, {running, referenceClock});
        QCOMPARE(answerer.messages.mid(1), reference.texts);
        QCOMPARE(game_->board, untouched.board);
        QCOMPARE(game_->computerRack, untouched.computerRack);
        QCOMPARE(game_->computerScore, untouched.computerScore);
        QCOMPARE(game_->exchangeStreak, untouched.exchangeStreak);
        QCOMPARE(game_->Bag, untouched.Bag);
        QCOMPARE(game_->UnseenPool, untouched.UnseenPool);
        Rack held = game_->playerRack;
        std::ranges::sort(held);
        QCOMPARE(held, rackOf("1 2 3 4 5 6 7 8"));
    }

    void escapeDuringARealSearch() {
        openWindow<SystemClock>();
        ModalAnswerer answerer;
        press(kNewGameButton);
        press(kExchangeButton);
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QVERIFY(!window_->isVisible());
        QVERIFY(!searchRunning);
    }
};

QTEST_MAIN(GameFlowTest)
#include "test_ui_game_flow.moc"
