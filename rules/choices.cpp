#include "rules/choices.h"

#include <algorithm>
#include <span>

namespace zelqor {
namespace {
std::span<const TileCode> choicesFor(TileCode laid) {
    if (laid == kBlank) return kBlankChoices;
    if (laid == kPlusMinus) return kPlusMinusChoices;
    return kTimesDivideChoices;
}
}  // namespace

bool resolveChoices(Board& board, int index, bool vertical, Chooser& chooser) {
    for (int i = 0; i < kBoardSide; ++i) {
        const int cell = vertical ? cellIndex(index, i) : cellIndex(i, index);
        const TileCode laid = board[cell];
        if (!isWildcard(laid)) continue;
        const auto choices = choicesFor(laid);
        const TileCode answer = chooser.choose(laid, choices);
        // A chooser closed without a choice refuses the move rather than
        // committing a hole where the tile lay.
        if (std::find(choices.begin(), choices.end(), answer) == choices.end()) return false;
        board[cell] = answer;
    }
    return true;
}

}  // namespace zelqor
