#pragma once
#include <array>
#include <span>

#include "ai/policy/tile_sequence.h"
#include "ai/vetting/extension_probe.h"
#include "ai/vetting/premium_lanes.h"
#include "game/game_state.h"

namespace zelqor {

// The safety judgements of a candidate that beats the best, as a search makes them.
struct SafetyJudgements {
    // Whether the human cannot extend the candidate laid on `laid` onto an equation premium.
    bool (*extensionSafe)(GameState& g, std::span<const int> laid);
    // The premium lanes with the candidate on board; `committed`, the board's before it,
    // line by line.
    int (*premiumLanes)(GameState& g, const LaneCounts& committed);
};

// Each judged from the lines through the cells laid.
inline constexpr SafetyJudgements kFastJudgements{
    &probeExtension,
    [](GameState& g, const LaneCounts& committed) { return countPremiumLanes(g, committed); }};

// What every trial of one turn shares.
struct TrialContext {
    int tilesHeld = 0;  // tiles in computerRack
    int baseline = 0;   // the premium lanes before any candidate was laid
    SafetyJudgements judgements = kFastJudgements;
    // The baseline's lanes line by line: the fast judgements count from them, so a turn
    // sets them with the baseline.
    LaneCounts committedLanes{};
};

struct TrialStart {
    int column = 0;
    int row = 0;
    int direction = 0;  // 0 across (column rising), 1 down (row rising)
};

// The cells the last trial laid on board, so the next one lifts them instead of copying
// the whole board. Between trials board equals turnStartBoard elsewhere: the judgements
// put back everything they lay.
struct LaidCells {
    std::array<int, kMaxSequenceLength> cells{};
    int count = 0;
};

// Puts the laid cells of board back to turnStartBoard. resolvedBoard is left alone: the
// placement check rewrites it whole before anything reads it.
void liftCandidate(GameState& g, LaidCells& laid);

// Lifts the previous trial, then lays `sequence` (resolved, `length` tiles) from `start`,
// stepping over occupied cells, with checkLaidTile after each tile. False when a tile is
// refused (the tiles laid so far stay on board, recorded in `laid`).
bool layCandidate(GameState& g, const TrialStart& start, const TileSequence& sequence, int length,
                  LaidCells& laid);

// Judges the candidate laid on board: both checks, score, leave penalty, and when it beats
// the best value the safety judgements. Retains it (bestScore, bestPenalty, bestBoard and,
// in the premium phase, bestIsBingo) and returns true, or drops it. `spotMultiplier` is the
// premium spot's multiplier in the premium phase and 0 in the full sweep.
bool judgeCandidate(GameState& g, const TrialContext& context, int length, int spotMultiplier,
                    const LaidCells& laid);

}  // namespace zelqor
