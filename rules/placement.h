#pragma once
#include "game/game_state.h"
#include "game/interfaces.h"

namespace zelqor {

// The first move of a game: nobody has scored and no tile is committed. It must cover the
// centre and needs no contact with the board.
bool isOpeningMove(const GameState& g);

// True when the tiles laid this turn (board vs turnStartBoard) form a legal placement;
// records the main line and cross lines in placementResult and equationTiles.
// With computerTurn 0, unresolved tiles of the main line are asked of `chooser`;
// a choice left unmade refuses the placement.
bool checkPlacement(GameState& g, Chooser& chooser);
// For callers that lay only resolved tiles (the computer player, the board analysis).
bool checkPlacement(GameState& g);

}  // namespace zelqor
