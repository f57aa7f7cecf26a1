#pragma once
#include "game/game_state.h"

namespace zelqor {

// What a point of the main window's client area lies on.
struct ClickTarget {
    enum class Area { Outside, Rack, Board };
    Area area = Area::Outside;
    int slot = 0;    // Rack: 0..7
    int column = 0;  // Board: 0..14
    int row = 0;
};

ClickTarget clickTargetAt(int x, int y);

// The two-click tile moves of the left mouse button: the first click picks up a rack slot
// or a board cell, the second puts it down. While `computerBusy` only the rack can be
// rearranged. Returns true when a move was completed (the window then repaints).
bool applyLeftClick(GameState& game, int x, int y, bool computerBusy);

}  // namespace zelqor
