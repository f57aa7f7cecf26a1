/*
 * Lays one candidate on the game's board and judges it against the best on record. safe runs the
 * same trial with that best lowered, then puts it back.
 */
#include "ai/search/candidate_trials.h"

#include <climits>

namespace zelqor {

bool CandidateTrials::retain(const Trial& t) {
    // Trials made through safe count too, even when the tiles cannot be laid.
    ++judged_;
    const Placement& p = *t.placement;
    const TrialStart start{columnOf(p.cells[0]), rowOf(p.cells[0]), p.direction};
    if (!layCandidate(g_, start, t.candidate->tiles(), p.length, laid_)) return false;
    return judgeCandidate(g_, context_, p.length, t.multiplier, laid_);
}

bool CandidateTrials::safe(const Trial& t) {
    const int bestScore = g_.bestScore, bestPenalty = g_.bestPenalty;
    const int multiplier = g_.spotMultiplier;
    const std::uint8_t bingo = g_.bestIsBingo;
    const Board bestBoard = g_.bestBoard;
    // Half of INT_MIN leaves room to subtract a penalty without overflow.
    g_.bestScore = INT_MIN / 2;
    g_.bestPenalty = 0;
    const bool retained = retain(t);
    g_.bestScore = bestScore;
    g_.bestPenalty = bestPenalty;
    g_.spotMultiplier = multiplier;
    g_.bestIsBingo = bingo;
    g_.bestBoard = bestBoard;
    return retained;
}

void CandidateTrials::finish() { liftCandidate(g_, laid_); }

}  // namespace zelqor
