#pragma once
#include <atomic>

#include "ai/analysis/run_probe.h"
#include "ai/vetting/trial.h"
#include "game/game_state.h"

// The board analysis, run probe and safety judgements as the literal search makes them: each
// lays probe tiles on the record's board and asks checkPlacement and checkEquations, as the
// computer's turn is written down. The game's forms find the same answers sooner.
namespace zelqor::reference {

// The single-tile map of board taken as committed. The record is left as it was.
void markSingleTileCells(GameState& g);

// Lays runs of "1" from every open start cell, for 1..tilesHeld tiles and both directions,
// and records in cellRuns which lengths checkPlacement accepts. On the opening move only
// row 7 and column 7 are tried. Stops when `running` is cleared. board and resolvedBoard are
// scratch.
PremiumSpots probeRuns(GameState& g, int tilesHeld, const std::atomic<bool>& running);

// True (safe) when the human cannot extend the candidate's main line, as recorded in
// placementResult, onto an equation-premium square. board and placementResult are left as
// on entry.
bool probeExtension(GameState& g);

// How many runs the human could lay across two or three x3 equation squares with the
// candidate on board. board, turnStartBoard, the scores and singleTileCells are left as on
// entry; placementResult is the last probe's.
int countPremiumLanes(GameState& g);

inline constexpr SafetyJudgements kLiteralJudgements{
    [](GameState& g, std::span<const int>) { return reference::probeExtension(g); },
    [](GameState& g, const LaneCounts&) { return reference::countPremiumLanes(g); }};

}  // namespace zelqor::reference
