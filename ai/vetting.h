#pragma once
#include <array>
#include <span>

#include "game/game_state.h"

namespace zelqor {

// How much worse the computer's rack gets if the candidate on board is played, given the
// candidate's move score. Changes nothing.
int leavePenalty(const GameState& g, int score);

// A move that scores this much pays no leave penalty.
constexpr int kLeavePenaltyScore = 50;
constexpr bool paysLeavePenalty(int score) { return score < kLeavePenaltyScore; }
// Whether the turn allows a leave penalty at all: 5 or more tiles in the bag, not hurried.
bool leavePenaltyAllowed(const GameState& g);

// The parts of leavePenalty: whether a move of `score` pays any penalty, the computer's rack
// with the `played` tiles taken out as leavePenalty takes them, and the penalty for that
// leave.
bool leavePenaltyApplies(const GameState& g, int score);
Rack leaveAfter(const GameState& g, std::span<const TileCode> played);
int leaveShapePenalty(const GameState& g, const Rack& leave);

// True (safe) when the human cannot extend the candidate's main line, as recorded in
// placementResult, onto an equation-premium square. board and placementResult are left
// as on entry.
bool probeExtension(GameState& g);
// The same answer for a candidate laid on the cells `candidate`, each check reading only the
// lines through the laid cells.
bool probeExtensionFast(GameState& g, std::span<const int> candidate);

// Whether probeExtension answers "exposed" for every candidate whose main line runs from
// cell `first` to cell `last` (down a column when `vertical`), whatever its tiles: a
// two-cell test at either end exposes an equation premium.
bool extensionSurelyExposed(const GameState& g, int first, int last, bool vertical, bool eightTiles,
                            int spotMultiplier);

// How many runs the human could lay across two or three x3 equation squares with the
// candidate on board. board, turnStartBoard, the scores and singleTileCells are left as on
// entry; placementResult is the last probe's.
int countPremiumLanes(GameState& g);
// The same count, with the single-tile map found by markSingleTileCellsFast and each probe
// judged from its own cells; the whole record is left as on entry. The record's single-tile
// map must be the committed board's, as markSingleTileCellsFast leaves it.
int countPremiumLanesFast(const GameState& g);

// The premium lanes of the committed board, counted on each lane line (rows 0, 7, 14 across,
// then columns 0, 7, 14 down) as countPremiumLanesFast counts them.
using LaneCounts = std::array<int, 6>;
LaneCounts committedLanes(const GameState& g);

// No fewer lanes than countPremiumLanes counts for any candidate laid on `cells`, whatever its
// tiles; 0 for the opening. Lines the cells leave alone keep their `committed` counts.
int premiumLanesAtLeast(const GameState& g, std::span<const int> cells,
                        const LaneCounts& committed);

}  // namespace zelqor
