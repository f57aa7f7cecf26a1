#pragma once
#include <array>

#include "game/board.h"
#include "game/tiles.h"

namespace zelqor {

constexpr int kMaxSequenceLength = kRackSize;

// One ordered pick of rack tiles, slots 0..length-1 filled, the rest 0.
using TileSequence = std::array<TileCode, kMaxSequenceLength>;

// The order in which the search takes sequence lengths.
using LengthOrder = std::array<int, kMaxSequenceLength>;
inline constexpr LengthOrder kLongestFirst{8, 7, 6, 5, 4, 3, 2, 1};
inline constexpr LengthOrder kShortestFirst{1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr LengthOrder kEndgame{1, 2, 8, 3, 7, 4, 6, 5};

}  // namespace zelqor
