#pragma once
#include "ai/turn/turn_outcome.h"
#include "game/game_state.h"
#include "game/interfaces.h"

namespace zelqor {

// Plays bestBoard for bestScore, refills the rack and ends the turn ("True"), or the game
// when the computer went out with the bag empty. Returns the move played.
TurnOutcome commitBestMove(GameState& g, MessageSink& sink);

// Exchanges the tiles the keepers do not hold on to, or passes with fewer than 5 tiles in
// the bag; ends the turn ("Exchange"), or the game at the sixth exchange or pass in a row.
// Returns the exchange with the tiles handed back, or the pass.
TurnOutcome computerExchange(GameState& g, MessageSink& sink);

// Moves the keepers into computerRack (slots 0 upwards) and returns the tiles to hand
// back, in their old slots.
Rack chooseKeepers(GameState& g);

}  // namespace zelqor
