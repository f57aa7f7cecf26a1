/*
 * Decides from the game record and the rack how the turn goes: whether to exchange without a
 * search, which lengths come first, when a phase stops and whether the best move is played.
 * Nothing here changes the record, but answers that use the best move can change as the search
 * improves it.
 */
#include "ai/policy/turn_policy.h"

#include "game/bag.h"

namespace zelqor {

RackFigures readRack(const Rack& rack) {
    RackFigures f;
    for (TileCode t : rack) {
        if (t == 0) continue;
        f.rackArray[f.tilesHeld++] = t;
        if (points(t) == 0) {
            ++f.blanks;
            f.hasBlank = true;
        }
        const int cls = tileClass(t);
        if (cls == 9) f.hasEquals = true;
        if (cls == 1 || cls == 2) ++f.numbers;
        if (cls == 3 || cls == 4 || cls == 9) ++f.operators;
    }
    return f;
}

bool exchangesAtOnce(const GameState& g, const RackFigures& rack) {
    if (g.playerScore + g.computerScore != 0) return false;
    // The middle case is one blank with numbers for all the rest: of 8 tiles, 7 numbers + 1 == 8.
    return (!rack.hasEquals && !rack.hasBlank) ||
           (rack.blanks == 1 && rack.numbers + 1 == rack.tilesHeld) || rack.operators >= 5;
}

bool hurried(const GameState& g) {
    return g.exchangeStreak >= kHurriedStreak && g.computerScore <= g.playerScore;
}

bool threeQuarterRuleApplies(const GameState& g) {
    return bagCount(g) < kExchangeMinimumBag || hurried(g);
}

const LengthOrder& lengthOrder(const GameState& g) {
    // Tested first, so a hurried turn plays shortest first even when the bag is nearly empty.
    if (hurried(g)) return kShortestFirst;
    if (bagCount(g) < kExchangeMinimumBag) return kEndgame;
    return kLongestFirst;
}

SpotStop premiumPhaseStopsBefore(const GameState& g, bool rackHasBlank, int spotMultiplier) {
    const bool otherMultiplier = spotMultiplier != g.spotMultiplier;
    if (g.bestIsBingo && otherMultiplier) return SpotStop::BingoElsewhere;
    if (rackHasBlank && g.bestScore >= 70 && otherMultiplier && bagCount(g) != 0)
        return SpotStop::BlankAndSeventy;
    return SpotStop::None;
}

bool blankBingoStop(const GameState& g, bool rackHasBlank, bool bestIsBingo) {
    return rackHasBlank && bestIsBingo && g.playerScore + g.computerScore > 0 && bagCount(g) != 0;
}

bool sweepSkipped(const GameState& g) {
    // A score of 50 counts only while the bag holds tiles; the bingo flag skips the sweep even
    // when it is empty.
    return (g.bestScore >= 50 && bagCount(g) != 0) || g.bestIsBingo;
}

bool shouldCommitBestMove(const GameState& g) {
    const int bag = bagCount(g);
    // With 5 tiles in the bag, a best score of 12 is played only when hurried; with 4 it is played
    // anyway.
    if (g.bestScore >= 20 && bag >= kExchangeMinimumBag) return true;
    // A small move is worth playing near the end, or to break a run of exchanges while
    // not ahead.
    return g.bestScore >= 1 && (bag < kExchangeMinimumBag || hurried(g));
}

}  // namespace zelqor
