#pragma once
#include <array>

#include "game/tiles.h"

namespace zelqor {

// The tiles the board analysis, the vetting and the run probe lay for a moment to ask the
// rules what fits there.
constexpr TileCode kProbeOne = 1101;    // "1"
constexpr TileCode kProbeZero = 1100;   // "0"
constexpr TileCode kProbeTwo = 1102;    // "2"
constexpr TileCode kProbeMinus = 2332;  // "-"
constexpr TileCode kProbeTimes = 2433;  // "x"

// A lone tile fits on a cell when one of these, laid alone, makes a true line.
inline constexpr std::array<TileCode, 3> kSingleTileProbes{kProbeOne, kProbeMinus, kProbeZero};

}  // namespace zelqor
