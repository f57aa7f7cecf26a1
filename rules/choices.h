#pragma once
#include "game/board.h"
#include "game/interfaces.h"

namespace zelqor {

// Asks, in reading order, what each unresolved tile of row `index` (vertical false) or
// column `index` (vertical true) of `board` stands for and writes the answers into it.
// False when a chooser was closed without a choice.
bool resolveChoices(Board& board, int index, bool vertical, Chooser& chooser);

}  // namespace zelqor
