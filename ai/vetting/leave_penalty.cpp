/*
 * Prices what a move does to the computer's rack. Tiles on cells that differ from the turn's start
 * count as played and are taken out of the rack, then the racks before and after are tallied, and
 * the penalty follows from those tallies alone. Moves that owe nothing return before this work.
 */
#include "ai/vetting/leave_penalty.h"

#include "ai/policy/turn_policy.h"
#include "game/bag.h"

namespace zelqor {

bool leavePenaltyAllowed(const GameState& g) {
    return bagCount(g) >= kExchangeMinimumBag && !hurried(g);
}

bool leavePenaltyApplies(const GameState& g, int score) {
    return leavePenaltyAllowed(g) && paysLeavePenalty(score);
}

Rack leaveAfter(const Rack& held, std::span<const TileCode> played) {
    Rack leave = held;
    for (TileCode tile : played) {
        const TileCode base = baseCodeOf(tile);
        // Each played tile empties one matching slot, so duplicates go one at a time; a tile
        // without a match changes nothing.
        for (TileCode& slot : leave) {
            if (slot == base) {
                slot = 0;
                break;
            }
        }
    }
    return leave;
}

int leavePenalty(const GameState& g, int score) {
    if (!leavePenaltyApplies(g, score)) return 0;
    std::array<TileCode, kCellCount> played{};
    int count = 0;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (g.board[cell] != g.turnStartBoard[cell]) played[count++] = g.board[cell];
    return leaveShapePenalty(g.computerRack, leaveAfter(g.computerRack, std::span<const TileCode>(
                                                                            played.data(), count)));
}

void LeaveCounts::holds(TileCode tile) {
    if (points(tile) == 0) ++blanksHeld;
    if (tileClass(tile) == 9) ++equalsHeld;
}

void LeaveCounts::keeps(TileCode tile) {
    ++tilesLeft;
    if (points(tile) == 0) ++blanksLeft;
    switch (tileClass(tile)) {
        case 9:
            ++equalsLeft;
            break;
        case 1:
            ++digitsLeft;
            break;
        case 2:
            ++twoDigitsLeft;
            break;
        case 3:
        case 4:
            ++operatorsLeft;
            break;
        default:
            break;
    }
}

int leaveShapePenalty(const Rack& held, const Rack& leave) {
    LeaveCounts counts;
    for (int i = 0; i < kRackSize; ++i) {
        if (held[i] != 0) counts.holds(held[i]);
        if (leave[i] != 0) counts.keeps(leave[i]);
    }
    return leaveShapePenalty(counts);
}

int leaveShapePenalty(const LeaveCounts& c) {
    // These names bind by position, so they must follow the field order of LeaveCounts.
    const auto [blanksHeld, equalsHeld, tilesLeft, blanksLeft, equalsLeft, digitsLeft,
                twoDigitsLeft, operatorsLeft] = c;
    // Spending a blank outweighs any score that still pays, 49 at most, so the net is -950 or
    // lower.
    if (blanksHeld > blanksLeft) return 999;
    if (equalsLeft >= 3) return 50;
    int p = 0;
    if (equalsLeft == 2) p = 20;
    if (equalsLeft == 0 && equalsHeld > 0) p = 30;
    p += 10 * twoDigitsLeft;
    if (equalsLeft == 2 && twoDigitsLeft >= 2) p += 10;
    if (tilesLeft < 4) return p;

    const int ops = operatorsLeft + equalsLeft;
    const int numbers = digitsLeft + twoDigitsLeft;
    // Three operators and two equals make ops 5 and add 20; four operators add 20 whatever the
    // equals.
    if (operatorsLeft > 3)
        p += 5 * operatorsLeft;
    else if (ops > 4)
        p += 4 * ops;
    if (ops < numbers) {
        const int d = numbers - ops;
        // Five numbers against one operator give d = 4 and add 20; a surplus of 3 adds nothing.
        if (d > 3) p += 5 * d;
        return p;
    }
    if (ops > 3) p += 10;
    return p;
}

}  // namespace zelqor
