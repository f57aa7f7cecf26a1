#pragma once
#include "ai/turn_outcome.h"
#include "game/game_state.h"
#include "game/interfaces.h"

namespace zelqor {

// Plays the best candidate or exchanges, as the turn policy decides, then rebuilds the
// single-tile map. Returns what the turn did.
TurnOutcome endComputerTurn(GameState& g, MessageSink& sink);

}  // namespace zelqor
