#pragma once
#include "ai/policy/time_limit.h"
#include "ai/policy/turn_policy.h"
#include "ai/turn/turn_outcome.h"
#include "game/game_state.h"
#include "game/interfaces.h"

namespace zelqor {

// The start of every computer turn, after takeHandOverCopy: the best move and the runs of the
// turn before forgotten, and the think budget set from the rack. Returns what the turn
// knows about the rack.
RackFigures startComputerTurn(GameState& g, TimeLimit& time);

// After the search: plays the best candidate or exchanges, as the turn policy decides.
TurnOutcome commitOrExchange(GameState& g, MessageSink& sink);

// commitOrExchange, then the single-tile map of the board the turn leaves, made from the
// turn start's map, which the search leaves in the record. Returns what the turn did.
TurnOutcome endComputerTurn(GameState& g, MessageSink& sink);

}  // namespace zelqor
