#pragma once
#include <span>

#include "game/tiles.h"

namespace zelqor {

// The meanings a rack tile is tried with: a wildcard's, in the choosers' order, or the tile
// itself.
constexpr std::span<const TileCode> meaningsOf(const TileCode& tile) {
    switch (tile) {
        case kBlank:
            return kBlankChoices;
        case kTimesDivide:
            return kTimesDivideChoices;
        case kPlusMinus:
            return kPlusMinusChoices;
        default:
            return {&tile, 1};
    }
}

}  // namespace zelqor
