#pragma once
#include "game/game_state.h"

namespace zelqor {

// Marks the empty cells where no move can go, from the committed board.
void markClosedCells(GameState& g);
// The single-tile map of board taken as committed: the empty cells where a lone tile makes a
// true line. Found by reading the lines through each empty cell; board and the records are
// left alone.
void markSingleTileCells(GameState& g);
// That map for `board` taken as committed, `opening` as the placement check judges it.
ByteMap singleTileMap(const Board& board, bool opening);
// The same for `board`, not the opening, made from `before`'s map by adding tiles only:
// only the cells whose lines reach an added tile are judged again, and of those only the
// cells `wanted` marks when it is given: the others keep their marks from before.
ByteMap singleTileMapAfter(const Board& board, const Board& before, const ByteMap& beforeMarks,
                           const ByteMap* wanted = nullptr);

// The single-tile maps of the boards one player meets turn after turn: each made from the
// last where the board has only gained tiles since, and afresh otherwise.
class SingleTileMaps {
public:
    const ByteMap& mapFor(const Board& board, bool opening);

private:
    Board board_{};
    ByteMap map_{};
    bool known_ = false;  // map_ is board_'s, not the opening
};

}  // namespace zelqor
