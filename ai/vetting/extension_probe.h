#pragma once
#include <span>

#include "ai/analysis/turn_board.h"
#include "game/game_state.h"

namespace zelqor {

// How the extension probe judges the record's board with probe tiles on it: whether the
// placement check and the equation check accept the candidate laid on `candidate` and the
// probe tiles on `probes` together.
using ProbeChecks = bool (*)(GameState& g, std::span<const int> candidate,
                             std::span<const int> probes);

// True (safe) when the human cannot extend the candidate's main line, as recorded in
// placementResult, onto an equation-premium square. board and placementResult are left as
// on entry.
bool probeExtensionWith(GameState& g, std::span<const int> candidate, ProbeChecks checks);
// The same with each probe judged from the lines through the laid cells only.
bool probeExtension(GameState& g, std::span<const int> candidate);

// Whether the extension probe answers "exposed" for every candidate whose main line runs from
// cell `first` to cell `last` (down a column when `vertical`), whatever its tiles: a two-cell
// test at either end exposes an equation premium.
bool extensionSurelyExposed(const TurnBoard& board, int first, int last, bool vertical,
                            bool eightTiles, int spotMultiplier);

}  // namespace zelqor
