#pragma once
#include <span>

#include "game/game_state.h"

namespace zelqor {

// A move that scores this much pays no leave penalty.
constexpr int kLeavePenaltyScore = 50;
constexpr bool paysLeavePenalty(int score) { return score < kLeavePenaltyScore; }

// Whether the turn allows a leave penalty at all: 5 or more tiles in the bag, not hurried.
bool leavePenaltyAllowed(const GameState& g);
// Whether a move of `score` pays the penalty this turn.
bool leavePenaltyApplies(const GameState& g, int score);

// How much worse the computer's rack gets if the candidate on board is played, given the
// candidate's move score. Changes nothing.
int leavePenalty(const GameState& g, int score);

// The parts of leavePenalty: the rack `held` with the `played` tiles taken out, and the
// penalty for leaving `leave` of it.
Rack leaveAfter(const Rack& held, std::span<const TileCode> played);
int leaveShapePenalty(const Rack& held, const Rack& leave);

// What the penalty for a leave depends on: the tiles held, and those left.
struct LeaveCounts {
    int blanksHeld = 0, equalsHeld = 0;
    int tilesLeft = 0, blanksLeft = 0, equalsLeft = 0, digitsLeft = 0, twoDigitsLeft = 0,
        operatorsLeft = 0;
    void holds(TileCode tile);
    void keeps(TileCode tile);
};
int leaveShapePenalty(const LeaveCounts& counts);

}  // namespace zelqor
