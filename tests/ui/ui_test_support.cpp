/*
 * Lets window tests run without a person and judge the result by its pixels. A timer answers modal
 * windows from inside their own event loops, while the code that opened them is still waiting.
 * Expected text is drawn with the program's own font and drawing routine, then compared exactly
 * with a region of the grabbed window. The remaining helpers put the game record, the search flags
 * and the clock into known states.
 */
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <chrono>
#include <thread>

#include "game/bag.h"
#include "ui/choice_dialogs.h"
#include "ui/game_painter.h"
#include "ui/layout.h"
#include "ui/pictures.h"

namespace zelqor::uitest {

ModalAnswerer::ModalAnswerer(int periodMs) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer_.start(periodMs);
}

void ModalAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == handled_ || !modal->isVisible()) return;
    // Marked before answering, because the answer can run the event loop and bring poll back for
    // the same window. Being a QPointer, it turns null when the window is destroyed, so a later
    // one at the same address is not skipped.
    handled_ = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages << box->text();
        box->button(QMessageBox::Ok)->click();
        return;
    }
    windows << QString::fromLatin1(modal->metaObject()->className());
    windowFrames << modal->frameGeometry();
    if (qobject_cast<ChoiceDialog*>(modal) != nullptr) {
        Action action{QPoint(), Qt::Key_Escape};
        if (!chooserScript_.empty()) {
            action = chooserScript_.front();
            chooserScript_.pop_front();
        }
        if (action.key != 0)
            QTest::keyClick(modal, static_cast<Qt::Key>(action.key));
        else
            clickAt(modal, action.click);
        return;
    }
    QTest::keyClick(modal, Qt::Key_Escape);
}

void clickAt(QWidget* widget, int x, int y) { clickAt(widget, QPoint(x, y)); }

void clickAt(QWidget* widget, QPoint point) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
}

QPoint rackSlotCentre(int slot) { return kPlayerRackAt + QPoint(kPlayerSlotPitch * slot + 15, 15); }

QPoint cellCentre(int column, int row) {
    return kBoardAt + QPoint(kCellPixels * column + 15, kCellPixels * row + 15);
}

bool regionEquals(const QImage& image, QRect rect, const QImage& expected) {
    const qreal ratio = image.devicePixelRatio();
    // Only the corner of `rect` counts; the size comes from `expected`, in device pixels. At ratio
    // 2 the corner (30, 60) becomes (60, 120).
    const QRect device(QPoint(qRound(rect.x() * ratio), qRound(rect.y() * ratio)), expected.size());
    const QImage region = image.copy(device).convertToFormat(QImage::Format_RGB32);
    const QImage want = expected.convertToFormat(QImage::Format_RGB32);
    if (region.size() != want.size()) return false;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (region.pixel(x, y) != want.pixel(x, y)) return false;
    return true;
}

QImage paintedText(const QString& text, const QColor& background) {
    const QFontMetrics metrics(paintTextFont());
    // One extra column on each side stays in the background colour, so the text starts at x = 1.
    QImage image(metrics.horizontalAdvance(text) + 2, metrics.height(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(paintTextFont());
    drawBoxedText(painter, 1, 0, text);
    return image;
}

bool showsText(const QImage& window, QPoint at, const QString& text, const QColor& background) {
    const QImage expected = paintedText(text, background);
    // Moved one pixel left to take in the margin column: text at x = 5 is compared from x = 4.
    return regionEquals(window, QRect(at - QPoint(1, 0), expected.size()), expected);
}

QImage tileImage(int pictureIndex, qreal ratio) {
    QImage image = loadPicture(tilePictureName(pictureIndex), ratio).toImage();
    image.setDevicePixelRatio(1.0);
    return image;
}

void resetGame(GameState& game, std::uint32_t seed) {
    // These flags live outside the record, so a new record alone would not clear them.
    searchRunning = false;
    searchFinished = false;
    newGame(game, seed);
}

void emptyBag(GameState& game) {
    for (auto& stack : game.Bag) stack.clear();
    for (auto& stack : game.UnseenPool) stack.clear();
    for (const Rack* rack : {&game.playerRack, &game.computerRack})
        for (TileCode tile : *rack)
            if (tile != 0) game.UnseenPool[tileKindOf(tile)].push_back(tile);
}

std::int64_t GatedClock::nowSeconds() {
    // Tells the test that the worker has arrived. Clearing searchRunning also ends the wait, so a
    // stopped search can finish with the gate still shut.
    waiting_ = true;
    while (!open_ && searchRunning) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    waiting_ = false;
    return 1000;  // never moves: the search's time tests never fire
}

}  // namespace zelqor::uitest
