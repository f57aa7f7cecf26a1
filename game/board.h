#pragma once
#include <array>
#include <cstdint>

#include "game/tiles.h"

namespace zelqor {

constexpr int kBoardSide = 15;
constexpr int kCellCount = kBoardSide * kBoardSide;
constexpr int kRackSize = 8;

constexpr int cellIndex(int column, int row) { return column * kBoardSide + row; }
constexpr int columnOf(int cell) { return cell / kBoardSide; }
constexpr int rowOf(int cell) { return cell % kBoardSide; }
constexpr bool onBoard(int column, int row) {
    return column >= 0 && column < kBoardSide && row >= 0 && row < kBoardSide;
}

using Board = std::array<TileCode, kCellCount>;
using ByteMap = std::array<std::uint8_t, kCellCount>;
using Rack = std::array<TileCode, kRackSize>;

}  // namespace zelqor
