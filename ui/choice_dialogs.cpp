/*
 * Shows tile pictures in a 30-pixel grid and turns a left click into a tile code. Painting and
 * clicking share one numbering: a press on picture k picks `choiceCodes[k]`, so the picture tables
 * and the code arrays must keep the same order. The code goes out through a reference that has to
 * outlive the dialog; closing by key leaves it untouched, so only a value set beforehand can
 * reveal a cancel.
 */
#include "ui/choice_dialogs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/layout.h"
#include "ui/pictures.h"
#include "ui/tile_pictures.h"
#include "ui/window_placement.h"

namespace zelqor {

namespace {
constexpr int kPicturesPerRow = 10;
constexpr int kTileChoices = 26;
// Indexes into `kPictureCodes`. They skip 21, the unassigned blank, and 26, a dual operator, so
// place 21 shows picture 22, divide.
constexpr int kTilePictures[kTileChoices] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                             13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 27};
constexpr int kPlusMinusPictures[2] = {24, 27};
constexpr int kMulDivPictures[2] = {22, 25};

// Client pixel of a click, as whole pixels.
QPoint clickPixel(const QMouseEvent* event) {
    return QPoint(static_cast<int>(std::floor(event->position().x())),
                  static_cast<int>(std::floor(event->position().y())));
}
}  // namespace

ChoiceDialog::ChoiceDialog(int& result, QSize outerSize, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      choiceResult(result) {
    setWindowTitle(QStringLiteral("Pallador Zelqor"));
    setFont(dialogFont());
    setModal(true);
    // The same screen position every time, wherever the main window is: placed windows are
    // not centred on their parent.
    placeFrame(*this, kChoiceWindowAt, outerSize);
}

// There is no button for Enter to press, so the base class would ignore it. Keypad Enter arrives
// with KeypadModifier, hence the second test.
void ChoiceDialog::keyPressEvent(QKeyEvent* event) {
    // Enter closes the chooser without a choice, like Escape.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void ChoiceDialog::paintPictures(const int* pictureIndexes, int count) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PaintPictures pictures(devicePixelRatioF());
    for (int k = 0; k < count; ++k)
        painter.drawPixmap((k % kPicturesPerRow) * kTilePictureSize,
                           (k / kPicturesPerRow) * kTilePictureSize,
                           pictures.tilePicture(pictureIndexes[k]));
}

void ChoiceDialog::choose(TileCode code) {
    choiceResult = code;
    // Escape returns zero too, so the dialog's return value cannot tell a choice from a cancel.
    done(0);
}

CChooseTile::CChooseTile(int& result, QWidget* parent)
    : ChoiceDialog(result, QSize(306, 118), parent), choiceCodes(kBlankChoices) {}

void CChooseTile::paintEvent(QPaintEvent*) { paintPictures(kTilePictures, kTileChoices); }

void CChooseTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = clickPixel(event);
    const int column = at.x() / kTilePictureSize;
    // Without this, x = 305 would give column 10 and pick the first picture of the next row.
    if (column >= kPicturesPerRow) return;
    const int k = (at.y() / kTilePictureSize) * kPicturesPerRow + column;
    // The last row ends at place 25, so clicks on places 26 to 29 do nothing. A click at (95, 40)
    // gives column 3, row 1, k = 13.
    if (k <= kTileChoices - 1) choose(choiceCodes[k]);
}

TwoChoiceDialog::TwoChoiceDialog(int& result, QWidget* parent)
    : ChoiceDialog(result, QSize(66, 58), parent) {}

void TwoChoiceDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Only x decides; from x = 60 on, k is 2 or more and the click is ignored.
    const int k = clickPixel(event).x() / kTilePictureSize;
    if (k == 0 || k == 1) choose(choiceCodes[k]);
}

CChoosePlusMin::CChoosePlusMin(int& result, QWidget* parent) : TwoChoiceDialog(result, parent) {}

void CChoosePlusMin::paintEvent(QPaintEvent*) { paintPictures(kPlusMinusPictures, 2); }

CChooseMulDiv::CChooseMulDiv(int& result, QWidget* parent) : TwoChoiceDialog(result, parent) {}

void CChooseMulDiv::paintEvent(QPaintEvent*) { paintPictures(kMulDivPictures, 2); }

}  // namespace zelqor
