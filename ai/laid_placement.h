#pragma once
#include <array>
#include <span>

#include "game/game_state.h"

namespace zelqor {

// A line the placement check records, by its cells in reading order.
struct LineCells {
    std::array<int, kLineLength> cells{};
    int count = 0;
};

// The lines the placement check records for a placement: the main line, then the cross
// lines in the order of their crossing along it.
struct LaidLines {
    bool vertical = false;  // the main line runs down a column
    LineCells main;
    std::array<LineCells, kEquationSlots - 1> crosses{};
    int crossCount = 0;
    bool eightTilesLaid = false;
};

// What the placement check reads besides the board: the committed tiles, the single-tile
// map and whether the move is judged as the opening.
struct PlacementRules {
    const Board& committed;
    const ByteMap& singleTiles;
    bool opening;
};

// checkPlacement's verdict on `board` when it differs from the committed board exactly on
// the cells `laid`, found from those cells instead of a scan of the board; the computer
// lays only resolved tiles, so no choice is asked. `lines`, when given, receives the lines
// the check would record.
bool checkLaidCells(const Board& board, std::span<const int> laid, const PlacementRules& rules,
                    LaidLines* lines = nullptr);

// The lines checkLaidCells records for two or more cells it accepts, laid in order along
// a row (or down a column when `vertical`), read without judging the cells again.
void readLaidLines(const Board& board, std::span<const int> laid, bool vertical, LaidLines& lines);
// checkLaidCells's verdicts on probe tiles laid on the first t of `cells`, for every t from
// two on: bit t - 1 is set when they are accepted. The cells lie in order along a row (or
// down a column when `vertical`) and step over committed tiles only.
unsigned acceptedRunsFromTwo(std::span<const int> cells, bool vertical,
                             const PlacementRules& rules);

// checkEquations on the lines of `board` that the placement check recorded.
bool linesHold(const Board& board, const LaidLines& lines);

// checkPlacement and then checkEquations on `board`, for tiles laid on `laid` only.
bool laidCellsHold(const Board& board, std::span<const int> laid, const PlacementRules& rules);

}  // namespace zelqor
