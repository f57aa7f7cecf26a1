#pragma once
#include <array>

#include "game/game_state.h"

namespace zelqor {

// A line of tiles by its cells in reading order: along a row, or down a column.
struct LineCells {
    std::array<int, kLineLength> cells{};
    int count = 0;

    bool operator==(const LineCells&) const = default;
};

// The lines a placement forms: the main line, then the cross lines in the order in which they
// cross it.
struct LaidLines {
    bool vertical = false;  // the main line runs down a column
    LineCells main;
    std::array<LineCells, kEquationSlots - 1> crosses{};
    int crossCount = 0;
    bool eightTilesLaid = false;

    bool operator==(const LaidLines&) const = default;
};

// The run of occupied cells of `board` through `cell`, along its row or down its column.
LineCells readLine(const Board& board, int cell, bool vertical);

}  // namespace zelqor
