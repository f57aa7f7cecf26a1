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

int leaveShapePenalty(const Rack& held, const Rack& leave) {
    int blanksHeld = 0, blanksLeft = 0, equalsHeld = 0, equalsLeft = 0;
    int tilesLeft = 0, digitsLeft = 0, twoDigitsLeft = 0, operatorsLeft = 0;
    for (int i = 0; i < kRackSize; ++i) {
        const TileCode kept = held[i];
        const TileCode left = leave[i];
        if (kept != 0 && points(kept) == 0) ++blanksHeld;
        if (kept != 0 && tileClass(kept) == 9) ++equalsHeld;
        if (left == 0) continue;
        ++tilesLeft;
        if (points(left) == 0) ++blanksLeft;
        switch (tileClass(left)) {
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
    if (operatorsLeft > 3)
        p += 5 * operatorsLeft;
    else if (ops > 4)
        p += 4 * ops;
    if (ops < numbers) {
        const int d = numbers - ops;
        if (d > 3) p += 5 * d;
        return p;
    }
    if (ops > 3) p += 10;
    return p;
}

}  // namespace zelqor
