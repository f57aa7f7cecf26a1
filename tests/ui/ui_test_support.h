#pragma once
// Helpers for the window tests: answering modal windows, clicking at client pixels,
// comparing rendered regions, and a clock that holds the computer's search.
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>
#include <string>

#include "ai/turn/computer_player.h"
#include "game/game_state.h"

class QWidget;

namespace zelqor::uitest {

// Answers the modal windows that the code under test opens, as a person would: message
// boxes are acknowledged (their texts recorded), choice dialogs get the next scripted
// action (Escape when the script is empty), information dialogs are closed.
class ModalAnswerer : public QObject {
public:
    // Looks for a new modal window every `periodMs` milliseconds.
    explicit ModalAnswerer(int periodMs = 5);

    struct Action {
        QPoint click;  // client point to click, when key is 0
        int key = 0;   // a key to press instead
    };
    void scriptChooser(Action action) { chooserScript_.push_back(action); }

    QStringList messages;  // message box texts, in order
    QStringList windows;   // class names of every other modal window, in order
    QList<QRect> windowFrames;

private:
    void poll();
    QTimer timer_;
    std::deque<Action> chooserScript_;
    QPointer<QWidget> handled_;
};

// A left click at a client pixel of `widget`.
void clickAt(QWidget* widget, int x, int y);
void clickAt(QWidget* widget, QPoint point);

// Centre of rack slot `slot` and of board cell (column, row) in the main window.
QPoint rackSlotCentre(int slot);
QPoint cellCentre(int column, int row);

// The region of `image` at `rect` (logical pixels) equals `expected` pixel for pixel.
bool regionEquals(const QImage& image, QRect rect, const QImage& expected);
// `text` as the window paints it (font, white box) with a column of `background` on
// either side, so a longer text does not match.
QImage paintedText(const QString& text, const QColor& background);
// The window image shows exactly `text` with its top-left corner at `at`.
bool showsText(const QImage& window, QPoint at, const QString& text, const QColor& background);
// The tile picture of `pictureIndex` at device pixel ratio 1 or 2.
QImage tileImage(int pictureIndex, qreal ratio = 1.0);

// A game record reset with a fixed seed.
void resetGame(GameState& game, std::uint32_t seed = 12345);
// Empties the bag and makes the unseen tiles exactly those on both racks, so a turn can
// end the game.
void emptyBag(GameState& game);

// Holds the computer's search at its first look at the clock until opened (or until the
// search is told to stop), so a test can watch the window while the computer thinks.
class GatedClock final : public Clock {
public:
    std::int64_t nowSeconds() override;
    void open() { open_ = true; }
    bool waiting() const { return waiting_; }

private:
    std::atomic<bool> open_{false};
    std::atomic<bool> waiting_{false};
};

}  // namespace zelqor::uitest
