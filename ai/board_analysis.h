#pragma once
#include "game/game_state.h"

namespace zelqor {

void markClosedCells(GameState& g);
void markSingleTileCells(GameState& g);
// The same map as markSingleTileCells, found by reading the lines through each empty cell
// instead of running the checks on the whole board; leaves board and the records alone.
void markSingleTileCellsFast(GameState& g);
// That map for `board` taken as committed, `opening` as the placement check judges it.
ByteMap singleTileMap(const Board& board, bool opening);

}  // namespace zelqor
