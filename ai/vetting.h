#pragma once
#include "game/game_state.h"

namespace zelqor {

// How much worse the computer's rack gets if the candidate on board is played, given the
// candidate's move score. Changes nothing.
int leavePenalty(const GameState& g, int score);

// True (safe) when the human cannot extend the candidate's main line, as recorded in
// placementResult, onto an equation-premium square. board and placementResult are left
// as on entry.
bool probeExtension(GameState& g);

// How many runs the human could lay across two or three x3 equation squares with the
// candidate on board. board, turnStartBoard, the scores and singleTileCells are left as on
// entry; placementResult is the last probe's.
int countPremiumLanes(GameState& g);

}  // namespace zelqor
