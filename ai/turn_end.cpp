#include "ai/turn_end.h"

#include "ai/board_analysis.h"
#include "ai/commit.h"
#include "game/bag.h"

namespace zelqor {

bool shouldCommitBestMove(const GameState& g) {
    const int bag = bagCount(g);
    if (g.bestScore >= 20 && bag >= 5) return true;
    // A small move is worth playing near the end, or to break a run of exchanges while
    // not ahead.
    const bool hurried = g.exchangeStreak >= 4 && g.computerScore <= g.playerScore;
    return g.bestScore >= 1 && (bag < 5 || hurried);
}

void endComputerTurn(GameState& g, MessageSink& sink, bool fastAnalysis) {
    if (shouldCommitBestMove(g)) {
        commitBestMove(g, sink);
    } else {
        g.board = g.turnStartBoard;
        g.resolvedBoard = g.turnStartBoard;
        computerExchange(g, sink);
    }
    if (fastAnalysis)
        markSingleTileCellsFast(g);
    else
        markSingleTileCells(g);
}

}  // namespace zelqor
