/*
 * Tries candidates one after another on the game record's own board. Laying a candidate first
 * lifts the one before it, and judging then expects the laid tiles still in place. The judgement
 * runs from rule checks through net score to the safety judgements, which are reached only by a
 * candidate that beats the best so far.
 */
#include "ai/vetting/trial.h"

#include "ai/vetting/leave_penalty.h"
#include "game/bag.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor {

void liftCandidate(GameState& g, LaidCells& laid) {
    for (int i = 0; i < laid.count; ++i) g.board[laid.cells[i]] = g.turnStartBoard[laid.cells[i]];
    laid.count = 0;
}

bool layCandidate(GameState& g, const TrialStart& start, const TileSequence& sequence, int length,
                  LaidCells& laid) {
    // This also resets the count, so a caller need not clean up after a refused trial.
    liftCandidate(g, laid);
    const int dc = start.direction == 0 ? 1 : 0;
    const int dr = start.direction == 0 ? 0 : 1;
    int column = start.column;
    int row = start.row;
    for (int i = 0; i < length; ++i) {
        // The run probe laid this run out on the same board, so it fits; the edge test
        // only guards against a caller that did not probe.
        while (onBoard(column, row) && g.board[cellIndex(column, row)] != 0) {
            column += dc;
            row += dr;
        }
        if (!onBoard(column, row)) return false;
        const int cell = cellIndex(column, row);
        g.board[cell] = sequence[i];
        // Recorded before the check, so that a refused tile is lifted too.
        laid.cells[laid.count++] = cell;
        if (!checkLaidTile(g.board, column, row, i, length, start.direction == 1)) return false;
        column += dc;
        row += dr;
    }
    return true;
}

bool judgeCandidate(GameState& g, const TrialContext& context, int length, int spotMultiplier,
                    const LaidCells& laid) {
    const bool premiumPhase = spotMultiplier > 0;
    if (!checkPlacement(g)) return false;
    // The candidate's own flag: the safety judgements below overwrite the record.
    const std::uint8_t eightTilesLaid = g.placementResult.eightTilesLaid;
    if (!checkEquations(g)) return false;

    g.emptiesRack = length == context.tilesHeld ? 1 : 0;
    // A dropped candidate gets this value put back; a retained one leaves its own multiplier in
    // the record.
    const int rememberedMultiplier = g.spotMultiplier;
    if (premiumPhase) g.spotMultiplier = spotMultiplier;
    const auto drop = [&] {
        if (premiumPhase) g.spotMultiplier = rememberedMultiplier;
        return false;
    };

    const int score = scoreMove(g);
    // Against a best of 40 less 10, a score of 45 less 15 also nets 30 and is dropped.
    const int penalty = leavePenalty(g, score);
    // Ties keep the candidate found first.
    if (score - penalty <= g.bestScore - g.bestPenalty) return drop();

    const SafetyJudgements& judge = context.judgements;
    const std::span<const int> cells(laid.cells.data(), static_cast<std::size_t>(laid.count));
    bool retain = false;
    // A multiplier of 4 or more skips the extension probe, but the lane count must still stay
    // within the baseline.
    if ((premiumPhase && spotMultiplier >= 4) || judge.extensionSafe(g, cells))
        retain = judge.premiumLanes(g, context.committedLanes) <= context.baseline;
    // Emptying the rack with no tiles in the bag overrides a failed safety judgement.
    if (!retain) retain = bagCount(g) == 0 && g.emptiesRack == 1;
    if (!retain) return drop();

    g.bestScore = score;
    g.bestPenalty = penalty;
    if (premiumPhase) g.bestIsBingo = eightTilesLaid;
    g.bestBoard = g.board;
    return true;
}

}  // namespace zelqor
