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
// The same for `board`, not the opening, made from `before`'s map by adding tiles only:
// only the cells whose lines reach an added tile are judged again.
ByteMap singleTileMapAfter(const Board& board, const Board& before, const ByteMap& beforeMarks);

}  // namespace zelqor
