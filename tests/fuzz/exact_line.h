#pragma once
#include "game/tiles.h"

namespace zelqor::fuzz {

// Whether a line of resolved tiles is a true equation, read straight from the grammar with
// whole-number arithmetic, as a check on the equation check. The line is side = side ...;
// a side is an optional minus, then numbers joined by + - x %; a number is one two-digit
// tile or one to three one-digit tiles with no leading 0. A side never begins "- 0" and no
// divide is followed by the tile 0. A term is its first number times every number after a
// times, over every number after a divide; a side is the sum of its terms.
bool exactLineTruth(const TileCode* tiles, int count);

}  // namespace zelqor::fuzz
