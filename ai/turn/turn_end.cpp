#include "ai/turn/turn_end.h"

#include "ai/analysis/board_analysis.h"
#include "ai/turn/commit.h"
#include "rules/placement.h"

namespace zelqor {

RackFigures startComputerTurn(GameState& g, TimeLimit& time) {
    g.bestScore = 0;
    g.spotMultiplier = 0;
    g.bestIsBingo = 0;
    g.emptiesRack = 0;
    g.bestPenalty = 0;
    for (CellRuns& runs : g.cellRuns) {
        runs.acrossLengths.clear();
        runs.downLengths.clear();
    }
    const RackFigures rack = readRack(g.computerRack);
    g.thinkBudget = 60 + 120 * rack.blanks;
    time.setOwnBudget(g.thinkBudget);
    return rack;
}

TurnOutcome commitOrExchange(GameState& g, MessageSink& sink) {
    if (shouldCommitBestMove(g)) return commitBestMove(g, sink);
    g.board = g.turnStartBoard;
    g.resolvedBoard = g.turnStartBoard;
    return computerExchange(g, sink);
}

TurnOutcome endComputerTurn(GameState& g, MessageSink& sink) {
    const Board before = g.turnStartBoard;
    const bool openingBefore = isOpeningMove(g, before);
    const TurnOutcome outcome = commitOrExchange(g, sink);
    // Read from the board without laying a probe on it, as the window may already paint it:
    // only the cells that the move's lines reach can change.
    const bool opening = isOpeningMove(g, g.board);
    g.singleTileCells = opening || openingBefore
                            ? singleTileMap(g.board, opening)
                            : singleTileMapAfter(g.board, before, g.singleTileCells);
    return outcome;
}

}  // namespace zelqor
