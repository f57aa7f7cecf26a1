#pragma once
#include "game/game_state.h"

namespace zelqor {

void markClosedCells(GameState& g);
void markSingleTileCells(GameState& g);

}  // namespace zelqor
