/*
 * Sets the board's dimensions, cell numbering and array types. Cells run down one column after
 * another, so column 2, row 3 is cell 33.
 */
#pragma once
#include <array>
#include <cstdint>

#include "game/tiles.h"

namespace zelqor {

constexpr int kBoardSide = 15;
constexpr int kCellCount = kBoardSide * kBoardSide;
constexpr int kRackSize = 8;

// Does not check its arguments: column 0, row 15 would give cell 15, which is column 1, row 0.
constexpr int cellIndex(int column, int row) { return column * kBoardSide + row; }
constexpr int columnOf(int cell) { return cell / kBoardSide; }
constexpr int rowOf(int cell) { return cell % kBoardSide; }
constexpr bool onBoard(int column, int row) {
    return column >= 0 && column < kBoardSide && row >= 0 && row < kBoardSide;
}

using Board = std::array<TileCode, kCellCount>;
using ByteMap = std::array<std::uint8_t, kCellCount>;
using Rack = std::array<TileCode, kRackSize>;
// Per cell: 1, 2 or 3 multiply a tile's points, 20 or 30 the line's score; 1 once spent.
using PremiumBoard = std::array<std::int32_t, kCellCount>;

}  // namespace zelqor
