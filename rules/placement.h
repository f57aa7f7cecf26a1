#pragma once
#include <array>
#include <span>

#include "game/game_state.h"
#include "game/interfaces.h"
#include "rules/lines.h"

namespace zelqor {

// The first move of a game: nobody has scored and no tile is committed. It must cover the
// centre and needs no contact with the board. `committed` stands for turnStartBoard where
// the board analysis takes another board as committed.
bool isOpeningMove(const GameState& g);
bool isOpeningMove(const GameState& g, const Board& committed);

// What the placement check reads besides the board: the committed tiles, the single-tile map
// and whether the move is judged as the opening.
struct PlacementRules {
    const Board& committed;
    const ByteMap& singleTiles;
    bool opening;
};

// The contact rule for one cell: a committed tile lies next to it, in its row or column.
inline bool touchesCommitted(const Board& committed, int cell) {
    const int c = columnOf(cell), r = rowOf(cell);
    return (c > 0 && committed[cell - kBoardSide] != 0) ||
           (c < kBoardSide - 1 && committed[cell + kBoardSide] != 0) ||
           (r > 0 && committed[cell - 1] != 0) || (r < kBoardSide - 1 && committed[cell + 1] != 0);
}

// A row (vertical false) or column of the board, by position 0..14 along it.
struct BoardLine {
    int index = 0;
    bool vertical = false;
    int cellAt(int k) const { return vertical ? cellIndex(index, k) : cellIndex(k, index); }
    int positionOf(int cell) const { return vertical ? rowOf(cell) : columnOf(cell); }
};

// The row or column that holds every laid tile, as the side-contact walk leaves it.
struct MainLine {
    BoardLine line;
    int first = 0;  // the positions of the first and last laid tiles along it
    int last = 0;
    std::array<bool, kBoardSide> crossed{};  // per position: a laid tile that a line crosses
    int crossings = 0;
};

// The rules on where tiles are laid, on `board`, which differs from the committed board
// exactly on the cells `laid`: the opening and contact rules, one row or column holding every
// laid tile with no gap between them, the end rules and the side-contact walk.
bool findMainLine(const Board& board, std::span<const int> laid, const PlacementRules& rules,
                  MainLine& main);

// The rules on the lines that cross the main line: no more than the records hold, and in the
// first run of laid tiles only on cells where a lone tile fits.
bool crossingsAllowed(const Board& board, const MainLine& main, const PlacementRules& rules);

// The lines that a placement of `laidCount` tiles with this main line forms on `board`.
LaidLines readLines(const Board& board, const MainLine& main, int laidCount);

// The whole placement check on a board and the cells laid on it; only resolved tiles are laid,
// so no choice is asked. `lines`, when given, receives the lines the placement forms.
bool checkLaidCells(const Board& board, std::span<const int> laid, const PlacementRules& rules,
                    LaidLines* lines = nullptr);

// The lines for two or more cells that the check accepts, laid in order along a row (or down
// a column when `vertical`), read without judging the cells again.
LaidLines readLaidLines(const Board& board, std::span<const int> laid, bool vertical);

// The check's verdicts on tiles laid on the first t of `cells`, for every t from two on:
// bit t - 1 is set when they are accepted. The cells lie in order along a row (or down a
// column when `vertical`) and step over committed tiles only.
unsigned acceptedRunsFromTwo(std::span<const int> cells, bool vertical,
                             const PlacementRules& rules);

// The check as Submit makes it, on the record: the tiles laid this turn are where board
// differs from turnStartBoard. With computerTurn 0, unresolved tiles of the main line are
// asked of `chooser` and a choice left unmade refuses the placement. An accepted placement's
// lines are recorded in placementResult and equationTiles, with the choices, from
// resolvedBoard.
bool checkPlacement(GameState& g, Chooser& chooser);
// For callers that lay only resolved tiles.
bool checkPlacement(GameState& g);

}  // namespace zelqor
