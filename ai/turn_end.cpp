#include "ai/turn_end.h"

#include <memory>

#include "ai/board_analysis.h"
#include "ai/commit.h"
#include "ai/turn_policy.h"
#include "rules/placement.h"

namespace zelqor {

namespace {

// The map is rebuilt after the commit or exchange has cleared computerTurn, when the window
// may already paint the live board: the probes are laid on a copy, and only what the
// rebuild changes and the window never reads comes back.
void refreshSingleTileCells(GameState& g) {
    const auto scratch = std::make_unique<GameState>(workerCopy(g));
    markSingleTileCells(*scratch);
    g.singleTileCells = scratch->singleTileCells;
    g.equationTiles = scratch->equationTiles;
    g.evaluationSlots = scratch->evaluationSlots;
}

}  // namespace

TurnOutcome endComputerTurn(GameState& g, MessageSink& sink, bool fastAnalysis) {
    const Board before = g.turnStartBoard;
    const bool openingBefore = isOpeningMove(g, before);
    TurnOutcome outcome;
    if (shouldCommitBestMove(g)) {
        outcome = commitBestMove(g, sink);
    } else {
        g.board = g.turnStartBoard;
        g.resolvedBoard = g.turnStartBoard;
        outcome = computerExchange(g, sink);
    }
    // The fast map is read from the board without laying a probe on it: from the turn
    // start's map, which the search left in the record, where only the cells the move's
    // lines reach can change.
    if (fastAnalysis) {
        const bool opening = isOpeningMove(g, g.board);
        g.singleTileCells = opening || openingBefore
                                ? singleTileMap(g.board, opening)
                                : singleTileMapAfter(g.board, before, g.singleTileCells);
    } else {
        refreshSingleTileCells(g);
    }
    return outcome;
}

}  // namespace zelqor
