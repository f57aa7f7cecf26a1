#pragma once
#include "game/game_state.h"
#include "game/interfaces.h"

namespace zelqor {

// Whether the searched turn plays its best candidate (true) or exchanges.
bool shouldCommitBestMove(const GameState& g);

// Plays the best candidate or exchanges, then rebuilds the single-tile map, with
// markSingleTileCellsFast when `fastAnalysis` is set.
void endComputerTurn(GameState& g, MessageSink& sink, bool fastAnalysis = false);

}  // namespace zelqor
