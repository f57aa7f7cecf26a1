/*
 * Copies the committed board, maps and premiums out of the record; both maps must be filled in
 * before the call.
 */
#include "ai/analysis/turn_board.h"

namespace zelqor {

TurnBoard readTurnBoard(const GameState& g) {
    TurnBoard board;
    board.committed = g.turnStartBoard;
    board.singleTiles = g.singleTileCells;
    board.closedCells = g.closedCells;
    board.premiums = g.premiumBoard;
    board.opening = isOpeningMove(g);
    board.humanTiles = countRackTiles(g.handOver.playerRack);
    return board;
}

}  // namespace zelqor
