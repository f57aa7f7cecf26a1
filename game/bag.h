#pragma once
#include "game/game_state.h"

namespace zelqor {

// Next number 0..32767 of the tile-drawing generator.
int nextRandom(GameState& g);

int bagCount(const GameState& g);
// Fills the rack's empty slots from the bag; false, changing nothing, when the bag is empty.
bool drawTiles(GameState& g, Rack& rack);
// Tiles laid this turn go back to the bag.
void returnLaidTiles(GameState& g);
// Tiles laid this turn go back to the human's rack.
void recallLaidTiles(GameState& g);
// Removes one unseen tile of the played tile's kind.
void bookPlayedTile(GameState& g, TileCode played);

}  // namespace zelqor
