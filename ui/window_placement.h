#pragma once
#include <QPoint>
#include <QSize>
#include <QWidget>

namespace zelqor {

// Puts a window's outer frame at `topLeft` with the outer size `outer`, as far as the
// window system has told the frame's size; the client area gets the rest, never less than
// `clientMinimum`. The size is fixed: these windows have modal frames.
void placeWindow(QWidget& window, QPoint topLeft, QSize outer, QSize clientMinimum = {});

// Places the window now, and once more as soon as the window system reports its frame,
// which a window manager does only after the window is shown. Without a frame the first
// placement stands. Either way the window is left where the person then moves it.
void placeFrame(QWidget& window, QPoint topLeft, QSize outer, QSize clientMinimum = {});

// The 8-point dialog font the dialogs are laid out for.
QFont dialogFont();

}  // namespace zelqor
