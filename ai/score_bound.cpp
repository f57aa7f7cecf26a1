#include "ai/score_bound.h"

#include <algorithm>
#include <functional>

#include "game/bag.h"

namespace zelqor {

int scoreBound(const GameState& g, const Placement& p, const SearchRack& rack) {
    // Each line scores (its tiles' points, each times its tile premium) times the product of
    // its equation premiums, as scoreMove counts them.
    std::array<int, kMaxSequenceLength> weight{};
    int fixed = 0;
    const auto addLine = [&](const int* cells, int count) {
        int multiplier = 1;
        for (int i = 0; i < count; ++i) {
            const int premium = g.premiumBoard[cells[i]];
            if (premium == kDoubleEquation) multiplier *= 2;
            if (premium == kTripleEquation) multiplier *= 3;
        }
        for (int i = 0; i < count; ++i) {
            const int premium = g.premiumBoard[cells[i]];
            const int tilePremium = isEquationPremium(premium) ? 1 : premium;
            const int* laid = std::find(p.cells.begin(), p.cells.begin() + p.length, cells[i]);
            if (laid == p.cells.begin() + p.length)
                fixed += points(g.turnStartBoard[cells[i]]) * tilePremium * multiplier;
            else
                weight[laid - p.cells.begin()] += tilePremium * multiplier;
        }
    };
    addLine(p.mainCells.data(), p.mainCount);
    for (int i = 0; i < p.crossCount; ++i) addLine(p.crosses[i].cells.data(), p.crosses[i].count);

    // The most valuable tiles on the cells that count most. A blank scores 0 whatever it
    // stands for and a dual operator 1, as their own points say.
    std::array<int, kMaxSequenceLength> tilePoints{};
    for (int i = 0; i < rack.tilesHeld; ++i) tilePoints[i] = points(rack.rackArray[i]);
    // Unused entries hold 0 and sort last.
    std::sort(weight.begin(), weight.end(), std::greater<>());
    std::sort(tilePoints.begin(), tilePoints.end(), std::greater<>());
    int bound = fixed;
    for (int d = 0; d < p.length; ++d) bound += weight[d] * tilePoints[d];

    if (p.eightTilesLaid) bound += 40;
    if (p.length == rack.tilesHeld && bagCount(g) == 0) {
        int opponent = 0;
        for (TileCode t : g.handOver.playerRack) opponent += points(t);
        bound += 2 * opponent;
    }
    return bound;
}

}  // namespace zelqor
