#pragma once
#include "ai/turn_outcome.h"
#include "game/game_state.h"
#include "game/interfaces.h"

namespace zelqor {

// Plays the best candidate or exchanges, as the turn policy decides, then rebuilds the
// single-tile map, as markSingleTileCellsFast finds it when `fastAnalysis` is set (the
// record's map must then be the turn start's, as the fast search leaves it). Returns what
// the turn did.
TurnOutcome endComputerTurn(GameState& g, MessageSink& sink, bool fastAnalysis = false);

}  // namespace zelqor
