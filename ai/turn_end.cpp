#include "ai/turn_end.h"

#include <memory>

#include "ai/board_analysis.h"
#include "ai/commit.h"
#include "ai/turn_policy.h"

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

TurnOutcome endComputerTurn(GameState& g, MessageSink& sink) {
    TurnOutcome outcome;
    if (shouldCommitBestMove(g)) {
        outcome = commitBestMove(g, sink);
    } else {
        g.board = g.turnStartBoard;
        g.resolvedBoard = g.turnStartBoard;
        outcome = computerExchange(g, sink);
    }
    refreshSingleTileCells(g);
    return outcome;
}

}  // namespace zelqor
