// Two-click tile moves with the left button, at the pixel positions of the rack and the
// board.
#include <QPushButton>
#include <QTest>
#include <memory>

#include "game/bag.h"
#include "support/tile_labels.h"
#include "ui/board_clicks.h"
#include "ui/layout.h"
#include "ui/zelqor_dlg.h"
#include "ui_test_support.h"

using namespace zelqor;
using namespace zelqor::uitest;

namespace {
// Eight different tiles, "A" to "H" of the cases.
const Rack kLetters{1100, 1101, 1102, 1103, 2104, 2105, 2106, 2107};
// Rack slots from labels, "." for an empty slot.
Rack rackOf(const std::string& labels) {
    // Starts with every slot empty, so labels left off the end mean empty slots. There must not be
    // more labels than slots, as the loop does not check.
    Rack rack{};
    int slot = 0;
    // An empty slot is the value 0, whereas the label "0" is a real tile, the 1100 at the start of
    // kLetters.
    for (const auto& word : test::words(labels)) rack[slot++] = word == "." ? 0 : test::tile(word);
    return rack;
}
}  // namespace

// Checks how pixel positions map to rack slots and board cells, then plays two-click moves through
// a real window. The first click picks something up and the second drops it; between them the pick
// is held in the GameState, which the tests read directly. Before each test, and each row of a
// table, init() builds a new game and window with kLetters on the rack, so no case depends on
// another.
class MouseTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameState> game_;
    // Stands before the window so that it is destroyed after it, since the window is built on this
    // clock.
    SystemClock clock_;
    std::unique_ptr<CZelqorDlg> dialog_;

    void click(QPoint at) { clickAt(dialog_.get(), at); }

private slots:
    void init() {
        game_ = std::make_unique<GameState>();
        resetGame(*game_);
        // The game is switched on by hand, without New Game, so the rack is exactly kLetters and
        // the board is empty.
        game_->gameActive = 1;
        game_->playerRack = kLetters;
        dialog_ = std::make_unique<CZelqorDlg>(*game_, clock_);
        dialog_->show();
    }
    void cleanup() {
        // One test sets computerTurn by hand with no search behind it; this puts the record back
        // before the window is destroyed.
        game_->computerTurn = 0;
        dialog_.reset();
    }

    // The rack starts at x = 99 with 38 pixels to a slot, the gap included: 137 begins slot 1, and
    // 99 + 8 × 38 = 403 is the first x outside. The board starts at (78, 11) with 30-pixel cells,
    // so 15 of them end before x = 528 and y = 461. For cell (2, 3) the point is (167, 101): 89 /
    // 30 gives column 2 and 90 / 30 gives row 3.
    void hitAreas_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("slotOrColumn");
        QTest::addColumn<int>("row");
        using A = ClickTarget::Area;
        const auto rack = static_cast<int>(A::Rack), board = static_cast<int>(A::Board),
                   outside = static_cast<int>(A::Outside);
        QTest::newRow("rack left edge") << QPoint(99, 470) << rack << 0 << 0;
        QTest::newRow("gap after slot 0") << QPoint(136, 485) << rack << 0 << 0;
        QTest::newRow("slot 1") << QPoint(137, 500) << rack << 1 << 0;
        QTest::newRow("x 402 is slot 7") << QPoint(402, 485) << rack << 7 << 0;
        QTest::newRow("x 403 outside") << QPoint(403, 485) << outside << 0 << 0;
        QTest::newRow("x 98 outside") << QPoint(98, 485) << outside << 0 << 0;
        QTest::newRow("y 501 outside") << QPoint(200, 501) << outside << 0 << 0;
        QTest::newRow("board corner") << QPoint(78, 11) << board << 0 << 0;
        QTest::newRow("cell (14, 14)") << QPoint(527, 460) << board << 14 << 14;
        QTest::newRow("x 528 outside") << QPoint(528, 300) << outside << 0 << 0;
        QTest::newRow("y 461 outside board") << QPoint(300, 461) << outside << 0 << 0;
        QTest::newRow("cell (2, 3)") << QPoint(78 + 60 + 29, 11 + 90) << board << 2 << 3;
    }
    void hitAreas() {
        QFETCH(QPoint, point);
        QFETCH(int, area);
        QFETCH(int, slotOrColumn);
        QFETCH(int, row);
        const ClickTarget target = clickTargetAt(point.x(), point.y());
        QCOMPARE(static_cast<int>(target.area), area);
        // Slot, column and row are compared only for the area they belong to; for a point outside,
        // the zeros in the table are just fillers.
        if (target.area == ClickTarget::Area::Rack) QCOMPARE(target.slot, slotOrColumn);
        if (target.area == ClickTarget::Area::Board) {
            QCOMPARE(target.column, slotOrColumn);
            QCOMPARE(target.row, row);
        }
    }

    // Runs the edge pixels through real clicks. A click outside both areas neither drops nor
    // cancels what is held, so the tile from slot 7 can still go to the last cell afterwards.
    void edgesPickWhatTheyShould() {
        click({402, 485});
        QCOMPARE(game_->pickActive, 1);
        QCOMPARE(game_->pickFromBoard, 0);
        QCOMPARE(game_->pickedSlot, 7);
        click({403, 485});  // outside: the pick stays
        QCOMPARE(game_->pickActive, 1);
        click({527, 460});  // drop on cell (14, 14)
        QCOMPARE(game_->pickActive, 0);
        QCOMPARE(game_->board[cellIndex(14, 14)], kLetters[7]);
        QCOMPARE(game_->playerRack[7], 0);

        click({528, 460});  // outside both areas: nothing picked
        QCOMPARE(game_->pickActive, 0);
    }

    // A move within the rack inserts and does not swap. From 0 to 5, tiles 1 to 5 each shift one
    // slot left; from 6 to 1, tiles 1 to 5 each shift one slot right.
    void rackRearranging_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");
        QTest::newRow("0 to 5") << 0 << 5 << "1 2 3 4 5 0 6 7";
        QTest::newRow("6 to 1") << 6 << 1 << "0 6 1 2 3 4 5 7";
        QTest::newRow("same slot") << 3 << 3 << "0 1 2 3 4 5 6 7";
    }
    void rackRearranging() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, after);
        click(rackSlotCentre(from));
        click(rackSlotCentre(to));
        QCOMPARE(game_->pickActive, 0);
        QCOMPARE(game_->playerRack, rackOf(after.toStdString()));
    }

    // Picking up the empty slot 1 and dropping it on slot 4 shifts slots 2 to 4 one to the left,
    // so the 2 closes the gap.
    void emptySlotsMoveLikeTiles() {
        game_->playerRack = rackOf("0 . 2");
        click(rackSlotCentre(1));
        click(rackSlotCentre(4));
        QCOMPARE(game_->playerRack, rackOf("0 2 . . . . . ."));
    }

    void layingThenCallingBack() {
        click(rackSlotCentre(2));
        click(cellCentre(7, 7));
        QCOMPARE(game_->board[cellIndex(7, 7)], kLetters[2]);
        QCOMPARE(game_->playerRack[2], 0);
        // The second tile comes from a later slot and goes to a later cell, so refilling in cell
        // order returns both tiles to the slots they left.
        click(rackSlotCentre(6));
        click(cellCentre(8, 7));
        QTest::mouseClick(dialog_->button(kCallBackButton), Qt::LeftButton);
        // Cells in index order into the first empty slots.
        QCOMPARE(game_->playerRack[2], kLetters[2]);
        QCOMPARE(game_->playerRack[6], kLetters[6]);
        QCOMPARE(game_->board[cellIndex(7, 7)], 0);
    }

    void laidTileBackOnAnOccupiedSlotSwaps() {
        click(rackSlotCentre(0));
        click(cellCentre(4, 5));
        click(cellCentre(4, 5));  // pick the laid tile up again
        QCOMPARE(game_->pickFromBoard, 1);
        // Unlike a move within the rack, this one shifts nothing: the tile from slot 3 takes the
        // cell that the picked tile leaves.
        click(rackSlotCentre(3));
        QCOMPARE(game_->playerRack[3], kLetters[0]);
        QCOMPARE(game_->board[cellIndex(4, 5)], kLetters[3]);
    }

    void laidTileToAnotherEmptyCell() {
        click(rackSlotCentre(1));
        click(cellCentre(4, 5));
        click(cellCentre(4, 5));
        // The cell is emptied once the tile lands on the new one, so the tile never counts twice.
        click(cellCentre(10, 12));
        QCOMPARE(game_->board[cellIndex(4, 5)], 0);
        QCOMPARE(game_->board[cellIndex(10, 12)], kLetters[1]);
    }

    void committedTilesCannotBePicked() {
        test::commit(*game_, 7, 7, false, "1 + 2 = 3");
        click(cellCentre(7, 7));
        QCOMPARE(game_->pickActive, 0);
    }

    void occupiedCellKeepsThePick() {
        // The five tiles run across from (7, 7) to (11, 7), which makes (8, 7) the plus and (12,
        // 7) the first free cell after them.
        test::commit(*game_, 7, 7, false, "1 + 2 = 3");
        click(rackSlotCentre(5));
        click(cellCentre(8, 7));
        QCOMPARE(game_->pickActive, 1);
        QCOMPARE(game_->board[cellIndex(8, 7)], test::tile("+"));
        click(cellCentre(12, 7));
        QCOMPARE(game_->pickActive, 0);
        QCOMPARE(game_->board[cellIndex(12, 7)], kLetters[5]);
    }

    void whileTheComputerThinksOnlyTheRackMoves() {
        // Only the flag is set and no search runs, so the test covers the click rules alone.
        game_->computerTurn = 1;
        click(cellCentre(7, 7));
        QCOMPARE(game_->pickActive, 0);
        click(rackSlotCentre(0));
        click(cellCentre(7, 7));  // refused; the pick stays
        QCOMPARE(game_->board[cellIndex(7, 7)], 0);
        QCOMPARE(game_->pickActive, 1);
        // The pick refused by the board is still held and can be dropped on the rack: tile 0 goes
        // into slot 2 while 1 and 2 move left.
        click(rackSlotCentre(2));
        QCOMPARE(game_->playerRack, rackOf("1 2 0 3 4 5 6 7"));
    }

    void nothingWithoutAGame() {
        game_->gameActive = 0;
        click(rackSlotCentre(0));
        click(cellCentre(7, 7));
        QCOMPARE(game_->pickActive, 0);
        QCOMPARE(game_->playerRack, kLetters);
        QCOMPARE(game_->board[cellIndex(7, 7)], 0);
    }

    void onlyTheLeftButton() {
        // Calls QTest directly because the click() helper is for the left button.
        QTest::mouseClick(dialog_.get(), Qt::RightButton, Qt::NoModifier, rackSlotCentre(0));
        QCOMPARE(game_->pickActive, 0);
    }
};

QTEST_MAIN(MouseTest)
#include "test_ui_mouse.moc"
