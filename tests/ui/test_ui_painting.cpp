// The main window's picture: board, tiles, racks, count panel, scores and status, drawn
// at their pixel positions from the game record.
#include <QPainter>
#include <QTest>
#include <memory>

#include "game/bag.h"
#include "support/tile_labels.h"
#include "ui/game_painter.h"
#include "ui/layout.h"
#include "ui/pictures.h"
#include "ui/tile_pictures.h"
#include "ui/zelqor_dlg.h"
#include "ui_test_support.h"

using namespace zelqor;
using namespace zelqor::uitest;

namespace {
QPoint panelValueAt(int line) { return QPoint(kPanelValuesX, 5 + kPanelLinePitch * line); }
QPoint panelLabelAt(int line) { return QPoint(5, 5 + kPanelLinePitch * line); }
// The cells are 30 pixels apart, as wide as a tile picture, so neighbouring tiles touch: cell (5,
// 5) starts 150 pixels right of and below the board's corner.
QRect cellRect(int column, int row) {
    return QRect(kBoardAt + QPoint(kCellPixels * column, kCellPixels * row), QSize(30, 30));
}
QRect slotRect(int slot) {
    return QRect(kPlayerRackAt + QPoint(kPlayerSlotPitch * slot, 0), QSize(30, 30));
}
}  // namespace

// Each test writes a state into the record or reaches it through the controller, grabs the window
// into an image and compares single regions with the picture or text expected there. The window
// reads the record at each paint, so a change made straight in `game_` shows in the next grab.
class PaintingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameState> game_;
    SystemClock clock_;
    // Declared after the record and the clock it was given, so that it is destroyed before them.
    std::unique_ptr<CZelqorDlg> dialog_;

    // Hides the support function of the same name, which is why the call is qualified. The
    // window's own palette colour fills the margin columns that the comparison expects beside the
    // text.
    bool showsText(const QImage& window, QPoint at, const QString& text) {
        return uitest::showsText(window, at, text, dialog_->palette().color(QPalette::Window));
    }
    // Works only for codes that have a picture: an empty place, code 0, has index -1 and must be
    // checked against the board or rack picture instead.
    bool showsTile(const QImage& window, QRect at, TileCode code) {
        return regionEquals(window, at, tileImage(pictureIndexFor(code)));
    }

private slots:
    // Qt Test runs this before each test function and each data row. The default seed of resetGame
    // is fixed, so no test depends on what an earlier one left behind.
    void init() {
        game_ = std::make_unique<GameState>();
        resetGame(*game_);
        dialog_ = std::make_unique<CZelqorDlg>(*game_, clock_);
        dialog_->show();
    }
    void cleanup() {
        // A failing QVERIFY returns from its test at once, so the hand-over test can leave this
        // flag at 1 with no worker behind it. It is cleared before the window goes.
        game_->computerTurn = 0;
        dialog_.reset();
    }

    // Index -1 stands for a code without a picture, the empty place 0 among them. The numbered
    // pictures follow their codes: 100 has index 29, so 107 has 29 + 7 = 36.
    void pictureForEveryCodeThatHasOne_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("index");
        const std::pair<int, int> cases[] = {
            {1100, 0},  {5220, 20}, {666, 21},  {2434, 22}, {1999, 23}, {2332, 24}, {2433, 25},
            {1441, 26}, {2331, 27}, {1342, 28}, {100, 29},  {107, 36},  {220, 49},  {434, 50},
            {999, 51},  {332, 52},  {433, 53},  {1434, 54}, {1433, 55}, {331, 56},  {1332, 57},
            {1331, 58}, {0, -1},    {1, -1},    {3331, -1}, {1666, -1}};
        // The row is named after its code, so a failure report tells which code went wrong.
        for (auto [code, index] : cases) QTest::addRow("%d", code) << code << index;
    }
    void pictureForEveryCodeThatHasOne() {
        QFETCH(int, code);
        QFETCH(int, index);
        QCOMPARE(pictureIndexFor(code), index);
    }

    void everyPictureIsCompiledInAtBothSizes() {
        // A failed QCOMPARE returns from this lambda only, so the pictures after a bad one are
        // still checked.
        const auto check = [](const QString& name, QSize logical) {
            const QPixmap normal = loadPicture(name, 1.0);
            const QPixmap sharp = loadPicture(name, 2.0);
            QCOMPARE(normal.size(), logical);
            QCOMPARE(sharp.size(), logical * 2);
            // A tile at 2x has 60 by 60 pixels but must still count as 30 by 30. Without its
            // device pixel ratio it would be drawn at twice the size.
            QCOMPARE(sharp.deviceIndependentSize().toSize(), logical);
        };
        check("board", QSize(450, 450));
        check("rack", QSize(334, 43));
        for (int i = 0; i < kTilePictureCount; ++i) check(tilePictureName(i), QSize(30, 30));
        QVERIFY(!applicationIcon().isNull());
    }

    void boardGridIsCrispWhiteInsideABlackBorder_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
    }
    // Every grid line is pure white on the two device pixels beside the cells' edge, from
    // border to border; the border is the outermost pixel all round, corners included.
    void boardGridIsCrispWhiteInsideABlackBorder() {
        QFETCH(int, scale);
        const QImage board = loadPicture("board", scale).toImage();
        const int side = kBoardPixels * scale;
        const QColor white(255, 255, 255), black(0, 0, 0), plain(83, 142, 213);
        const auto fail = [](const char* what, int x, int y) {
            return qPrintable(QString("%1 at device pixel (%2, %3)").arg(what).arg(x).arg(y));
        };
        // Each step tests one pixel on all four sides. Since `along` covers the full side, the
        // corners are included; at 2x the border is two device pixels thick.
        for (int along = 0; along < side; ++along)
            for (int edge = 0; edge < scale; ++edge)
                for (QPoint at : {QPoint(along, edge), QPoint(along, side - 1 - edge),
                                  QPoint(edge, along), QPoint(side - 1 - edge, along)})
                    QVERIFY2(board.pixelColor(at) == black, fail("border", at.x(), at.y()));
        // Starts at 1 and stops before kBoardSide because the two outer edges belong to the
        // border.
        for (int k = 1; k < kBoardSide; ++k) {
            // First device pixel of cell k, so the line covers the last pixel of one cell and the
            // first of the next: for k = 1 that is 29 and 30 at 1x, 59 and 60 at 2x.
            const int line = k * kCellPixels * scale;
            // Leaves out the border at both ends, where the lines stop and the pixels are black.
            for (int along = scale; along < side - scale; ++along)
                for (int across : {line - 1, line}) {
                    QVERIFY2(board.pixelColor(across, along) == white, fail("line", across, along));
                    QVERIFY2(board.pixelColor(along, across) == white, fail("line", along, across));
                }
        }
        // Beside the line between the plain cells (1, 0) and (2, 0), the cells' own blue.
        const int mid = kCellPixels * scale / 2, line = 2 * kCellPixels * scale;
        // At 1x the line covers pixels 59 and 60, so 58 and 61 must be blue again. This catches a
        // line that is too thick or blurred, which the white test alone would let through.
        QCOMPARE(board.pixelColor(line - 2, mid), plain);
        QCOMPARE(board.pixelColor(line + 1, mid), plain);
    }

    void numberTextKeepsTheSignOfNegativeTotals() {
        QCOMPARE(numberText(0), QString("0"));
        QCOMPARE(numberText(84), QString("84"));
        QCOMPARE(numberText(-7), QString("-7"));
    }

    // No tile has been dealt yet, so the total is the whole set of 100 and both scores are 0.
    void programStartShowsTheFullSetAndReady() {
        const QImage window = dialog_->grab().toImage();
        QVERIFY(showsText(window, panelLabelAt(29), "Total"));
        QVERIFY(showsText(window, panelValueAt(29), "-  100"));
        QVERIFY(showsText(window, panelLabelAt(22), "="));
        QVERIFY(showsText(window, panelValueAt(22), "-  11"));
        QVERIFY(showsText(window, panelLabelAt(21), "Blank"));
        QVERIFY(showsText(window, panelValueAt(21), "-  4"));
        QVERIFY(showsText(window, kYouLabelAt, "YOU"));
        QVERIFY(showsText(window, kYouScoreAt, "0"));
        QVERIFY(showsText(window, kComLabelAt, "COM"));
        QVERIFY(showsText(window, kComScoreAt, "0"));
        QVERIFY(showsText(window, kReadyStatusAt, "Ready"));
        // Empty board and rack: the pictures show through.
        QVERIFY(regionEquals(window, QRect(kBoardAt, QSize(450, 450)),
                             loadPicture("board", 1.0).toImage()));
        QVERIFY(regionEquals(window, QRect(kRackPictureAt, QSize(334, 43)),
                             loadPicture("rack", 1.0).toImage()));
    }

    void newGameDealsWithoutPlayingATile() {
        dialog_->controller().onNewGame();
        const QImage window = dialog_->grab().toImage();
        // Two racks of eight tiles have left the bag: 100 - 16 = 84. The count for "=" stays at
        // 11, because the lines of the kinds count unseen tiles and dealing alone does not change
        // those.
        QVERIFY(showsText(window, panelValueAt(29), "-  84"));
        QVERIFY(showsText(window, panelValueAt(22), "-  11"));
        for (int slot = 0; slot < kRackSize; ++slot)
            QVERIFY(showsTile(window, slotRect(slot), game_->playerRack[slot]));
    }

    void tilesAtTheirCellsAndSlots() {
        game_->gameActive = 1;
        game_->board[cellIndex(3, 4)] = 107;     // a blank submitted as 7: red 7
        game_->board[cellIndex(14, 14)] = 1332;  // "+/-" submitted as minus
        game_->board[cellIndex(0, 0)] = kBlank;  // laid, not yet submitted
        // Only the two submitted tiles are entered here. The blank at (0, 0) is missing from this
        // board, which is what marks it as laid during the current turn.
        game_->turnStartBoard[cellIndex(3, 4)] = 107;
        game_->turnStartBoard[cellIndex(14, 14)] = 1332;
        game_->playerRack = {1100, 2331, 0, 1999, 5220, kPlusMinus, kTimesDivide, 2433};
        dialog_->update();
        const QImage window = dialog_->grab().toImage();

        QVERIFY(showsTile(window, cellRect(3, 4), 107));
        QCOMPARE(pictureIndexFor(107), 36);
        QVERIFY(showsTile(window, cellRect(14, 14), 1332));
        QVERIFY(showsTile(window, cellRect(0, 0), kBlank));
        // An empty cell must show the board picture's own pixels; cell (5, 5) begins at 5 * 30 =
        // 150 in both directions.
        QVERIFY(regionEquals(window, cellRect(5, 5),
                             loadPicture("board", 1.0).toImage().copy(150, 150, 30, 30)));
        // Slot 2 is left out because it holds 0 and so has no tile picture to compare with.
        for (int slot : {0, 1, 3, 4, 5, 6, 7})
            QVERIFY2(showsTile(window, slotRect(slot), game_->playerRack[slot]),
                     qPrintable(QString::number(slot)));
        // The empty slot shows the rack's blue bar.
        QCOMPARE(window.pixelColor(rackSlotCentre(2)), QColor(0, 0, 255));
    }

    // While the computer thinks its worker changes the board, its rack, the scores and the
    // stacks; the window paints them as the hand-over left them, and the human's rack as it
    // is now.
    void whileTheComputerThinksTheHandOverIsPainted() {
        dialog_->controller().onNewGame();
        game_->board[cellIndex(7, 7)] = 2104;
        game_->turnStartBoard = game_->board;
        game_->playerScore = 12;
        game_->computerScore = 34;
        game_->showComputerRack = 1;
        game_->computerTurn = 1;
        // The copy has to be taken after the state above is complete: what is set before it must
        // appear in the first grab, and what changes after it must not, the human's rack excepted.
        takeHandOverCopy(*game_);
        // Kept apart because the record's own rack is emptied below, while the window must go on
        // showing these tiles.
        const Rack handedOver = game_->computerRack;

        game_->board[cellIndex(8, 7)] = 1999;           // a trial tile of the search
        game_->playerScore = game_->computerScore = 1;  // as the premium-lane count sets them
        game_->computerRack = Rack{};                   // the commit has taken its tiles
        // Would lower the "=" line from 11 to 10 if the live stacks were painted; clearing a bag
        // stack does the same for the total of 84.
        game_->UnseenPool[22].pop_back();
        game_->Bag[0].clear();
        std::swap(game_->playerRack[0], game_->playerRack[7]);  // the human rearranges

        const QImage window = dialog_->grab().toImage();
        QVERIFY(showsTile(window, cellRect(7, 7), 2104));
        QVERIFY(!showsTile(window, cellRect(8, 7), 1999));
        QVERIFY(showsText(window, kYouScoreAt, "12"));
        QVERIFY(showsText(window, kComScoreAt, "34"));
        for (int slot = 0; slot < kRackSize; ++slot) {
            QVERIFY(showsTile(window, QRect(kComputerRackAt + QPoint(0, 30 * slot), QSize(30, 30)),
                              handedOver[slot]));
            QVERIFY(showsTile(window, slotRect(slot), game_->playerRack[slot]));
        }
        QVERIFY(showsText(window, panelValueAt(22), "-  11"));
        QVERIFY(showsText(window, panelValueAt(29), "-  84"));
        QVERIFY(showsText(window, kWaitStatusAt, "Please wait"));

        // Once the turn is over the live record is painted.
        game_->computerTurn = 0;
        // Clearing the flag is the only change since the first grab, so it alone decides between
        // copy and record. The trial tile, the score of 1 and the count 11 - 1 = 10 now come
        // through.
        const QImage after = dialog_->grab().toImage();
        QVERIFY(showsTile(after, cellRect(8, 7), 1999));
        QVERIFY(showsText(after, kYouScoreAt, "1"));
        QVERIFY(showsText(after, panelValueAt(22), "-  10"));
        QVERIFY(showsText(after, kReadyStatusAt, "Ready"));
    }

    void showDrawsTheComputersRackAndNothingElse() {
        dialog_->controller().onNewGame();
        const QImage hidden = dialog_->grab().toImage();
        dialog_->controller().onShow();
        QCOMPARE(game_->showComputerRack, 1);
        const QImage shown = dialog_->grab().toImage();
        // The first and last slots are enough to fix both the start of the column and its spacing.
        for (int slot : {0, 7})
            QVERIFY(showsTile(shown, QRect(kComputerRackAt + QPoint(0, 30 * slot), QSize(30, 30)),
                              game_->computerRack[slot]));
        QCOMPARE(kComputerRackAt.y() + 30 * 7, 345);
        // Eight slots of 30 pixels make the height of 240. Every pixel outside this column must be
        // the same in both grabs.
        const QRect column(kComputerRackAt, QSize(30, 240));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (!column.contains(x, y) && shown.pixel(x, y) != hidden.pixel(x, y))
                    QFAIL(qPrintable(QString("pixel (%1, %2) changed").arg(x).arg(y)));
        // A second press hides the rack again, and the whole window must return to the first
        // picture.
        dialog_->controller().onShow();
        QVERIFY(dialog_->grab().toImage() == hidden);
    }

    void negativeTotalsWithTheirMinusSign() {
        game_->playerScore = -7;
        game_->computerScore = -12;
        const QImage window = dialog_->grab().toImage();
        QVERIFY(showsText(window, kYouScoreAt, "-7"));
        QVERIFY(showsText(window, kComScoreAt, "-12"));
    }

    // Calls paintGame on an image rather than grabbing the window, so the doubled scale does not
    // depend on the screen the test runs on.
    void twiceTheDevicePixelsAtTheSameLogicalPlaces() {
        game_->board[cellIndex(2, 9)] = 1434;
        game_->playerRack[4] = 666;
        QImage image(kMainWindowSize * 2, QImage::Format_RGB32);
        // With this ratio the painter keeps taking logical coordinates, while each logical pixel
        // covers two by two device pixels.
        image.setDevicePixelRatio(2.0);
        // A new QImage holds undefined pixels, so it is filled before anything is painted.
        image.fill(Qt::lightGray);
        QPainter painter(&image);
        paintGame(painter, *game_);
        painter.end();

        QImage board = loadPicture("board", 2.0).toImage();
        board.setDevicePixelRatio(1.0);
        // The 30 logical pixels of a cell are 60 device pixels here, and regionEquals takes the
        // size from the expected image.
        QVERIFY(regionEquals(image, QRect(kBoardAt + QPoint(0, 0), QSize(30, 30)),
                             board.copy(0, 0, 60, 60)));
        // Pictures 54 and 21 belong to the codes 1434 and 666 set above.
        QVERIFY(regionEquals(image, cellRect(2, 9), tileImage(54, 2.0)));
        QVERIFY(regionEquals(image, slotRect(4), tileImage(21, 2.0)));
    }
};

QTEST_MAIN(PaintingTest)
#include "test_ui_painting.moc"
