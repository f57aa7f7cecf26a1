#pragma once
#include "ai/turn/turn_control.h"
#include "ai/turn/turn_outcome.h"
#include "game/game_state.h"
#include "game/interfaces.h"

// The literal search: the computer's turn as it is written down, every candidate laid and
// judged in turn. The game plays the fast search; this one is the reference that the fast one
// is checked against, and it plays the same move when neither runs out of time.
namespace zelqor::reference {

// The computer's whole turn, after takeHandOverCopy, with the literal search: it plays,
// exchanges, or (`running` cleared) does nothing. Messages go to `sink`.
TurnOutcome runLiteralTurn(GameState& g, MessageSink& sink, const TurnControl& control);

}  // namespace zelqor::reference
