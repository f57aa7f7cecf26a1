#pragma once
#include <span>

#include "game/game_state.h"

namespace zelqor {

// How much worse the computer's rack gets if the candidate on board is played, given the
// candidate's move score. Changes nothing.
int leavePenalty(const GameState& g, int score);

// True (safe) when the human cannot extend the candidate's main line, as recorded in
// placementResult, onto an equation-premium square. board and placementResult are left
// as on entry.
bool probeExtension(GameState& g);
// The same answer for a candidate laid on the cells `candidate`, each check reading only the
// lines through the laid cells.
bool probeExtensionFast(GameState& g, std::span<const int> candidate);

// How many runs the human could lay across two or three x3 equation squares with the
// candidate on board. board, turnStartBoard, the scores and singleTileCells are left as on
// entry; placementResult is the last probe's.
int countPremiumLanes(GameState& g);
// The same count, with the single-tile map found by markSingleTileCellsFast and each probe
// judged from its own cells; the whole record is left as on entry.
int countPremiumLanesFast(GameState& g);

}  // namespace zelqor
