#pragma once
#include <QDialog>
#include <array>
#include <vector>

#include "game/tiles.h"

namespace zelqor {

// Base of the three picture choosers: shows tile pictures in rows and writes the code of
// the picture clicked through `choiceResult`. Enter or Escape closes it without writing.
class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    int& choiceResult;

protected:
    ChoiceDialog(int& result, QSize outerSize, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;
    // Draws picture k of `pictureIndexes` at ((k mod 10) × 30, (k div 10) × 30).
    void paintPictures(const int* pictureIndexes, int count);
    void choose(TileCode code);
};

// What a blank stands for: the numbers 0 to 20, divide, equals, minus, times, plus.
class CChooseTile : public ChoiceDialog {
    Q_OBJECT
public:
    explicit CChooseTile(int& result, QWidget* parent = nullptr);
    std::array<TileCode, 26> choiceCodes;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The two halves of a dual operator; the opener sets `choiceCodes`.
class TwoChoiceDialog : public ChoiceDialog {
    Q_OBJECT
public:
    std::array<TileCode, 2> choiceCodes{};

protected:
    TwoChoiceDialog(int& result, QWidget* parent);
    void mousePressEvent(QMouseEvent* event) override;
};

// "+/-": minus, plus.
class CChoosePlusMin : public TwoChoiceDialog {
    Q_OBJECT
public:
    explicit CChoosePlusMin(int& result, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "x/%": divide, times.
class CChooseMulDiv : public TwoChoiceDialog {
    Q_OBJECT
public:
    explicit CChooseMulDiv(int& result, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zelqor
