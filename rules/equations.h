#pragma once
#include "game/game_state.h"
#include "rules/lines.h"

namespace zelqor {

// True when slot 0 holds a line and every recorded line is a true equation.
bool checkEquations(GameState& g);

// Judges one line of resolved tiles (count 0..15, ending early at a 0) with the form rules
// and the sides' exact values, using `scratch` as the token array. A line holding an
// unresolved blank or dual operator is false.
bool checkLine(const TileCode* tiles, int count, std::array<EvalToken, kLineLength>& scratch);

// Whether each of the lines holds a true equation on `board`: checkEquations on the lines a
// placement forms.
bool linesHold(const Board& board, const LaidLines& lines);

// Quick test after laying tile `index` of a `count`-tile candidate at (column, row) of
// `board`, the candidate running down a column when `vertical`, else along a row:
// false when the tiles laid so far can no longer form a valid line.
bool checkLaidTile(const Board& board, int column, int row, int index, int count, bool vertical);

}  // namespace zelqor
