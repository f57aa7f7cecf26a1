#pragma once
#include "game/game_state.h"
#include "game/interfaces.h"

namespace zelqor {

// Asks, in reading order, what each unresolved tile of row `index` (vertical false) or
// column `index` (vertical true) stands for and writes the answers into resolvedBoard.
// False when a chooser was closed without a choice.
bool resolveChoices(GameState& g, int index, bool vertical, Chooser& chooser);

}  // namespace zelqor
