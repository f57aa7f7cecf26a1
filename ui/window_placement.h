#pragma once
#include <QPoint>
#include <QSize>
#include <QWidget>

namespace zelqor {

// Puts a window's outer frame at `topLeft` with the outer size `outer`, as far as the
// window system has told the frame's size; the client area gets the rest, never less than
// `clientMinimum`. The size is fixed: these windows have modal frames. Call again once
// the window is shown, when the frame becomes known.
void placeWindow(QWidget& window, QPoint topLeft, QSize outer, QSize clientMinimum = {});

// The 8-point dialog font the dialogs are laid out for.
QFont dialogFont();

}  // namespace zelqor
