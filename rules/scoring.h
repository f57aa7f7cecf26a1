#pragma once
#include "game/game_state.h"
#include "game/interfaces.h"

namespace zelqor {

constexpr int kEightTileBonus = 40;

int scoreMove(const GameState& g);
// The points of the tiles on a rack, as the end of the game counts them.
int rackPoints(const Rack& rack);
bool rackOutBonus(const GameState& g, int& bonus);
void markPremiumsUsed(GameState& g);
// Ends the game: settles the racks and shows the result through `sink`.
void finishGame(GameState& g, MessageSink& sink);

}  // namespace zelqor
