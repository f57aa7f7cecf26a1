#pragma once
#include "game/game_state.h"
#include "rules/placement.h"

namespace zelqor {

// The board as the computer's turn found it, with the maps the board analysis made of it.
// Work that runs beside the search reads this copy, never the record, on which the search
// lays and lifts its trial tiles; it is made once, after the analysis, and stays as it is
// for the rest of the turn.
struct TurnBoard {
    Board committed{};
    ByteMap singleTiles{};
    ByteMap closedCells{};
    PremiumBoard premiums{};
    bool opening = false;  // the move is the game's first
    int humanTiles = 0;    // on the human's rack at the hand-over

    PlacementRules placementRules() const { return {committed, singleTiles, opening}; }
};

// The record's committed board and maps, once the board analysis has made them.
TurnBoard readTurnBoard(const GameState& g);

}  // namespace zelqor
