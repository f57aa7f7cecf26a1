#pragma once
#include <QRect>

namespace zelqor {

// Dialog units of the 8-point "MS Shell Dlg" font: 6 × 13 base units, so 1.5 pixels per
// horizontal unit and 1.625 per vertical unit.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// value × numerator / denominator rounded half away from zero.
constexpr int mulDivRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

constexpr int horizontalPixels(int units) { return mulDivRounded(units, kBaseUnitX, 4); }
constexpr int verticalPixels(int units) { return mulDivRounded(units, kBaseUnitY, 8); }

// The edges are converted, not the size, so neighbouring controls meet as laid out.
constexpr QRect dialogRect(int x, int y, int width, int height) {
    const int left = horizontalPixels(x), top = verticalPixels(y);
    const int right = horizontalPixels(x + width), bottom = verticalPixels(y + height);
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace zelqor
