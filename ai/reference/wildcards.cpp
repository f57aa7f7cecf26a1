/*
 * Hands out the meanings of a sequence's wildcards one combination at a time, with a position
 * counter per wildcard. prepareExpander must load the meaning table first. listWildcards yields
 * the codes in the same slot order in which substituteWildcards later puts a resolution back.
 */
#include "ai/reference/wildcards.h"

namespace zelqor {

void WildcardExpander::prepareExpander() {
    meanings_ = kMeanings;
    count_ = 0;
    pending_ = false;
}

WildcardExpander::Choices WildcardExpander::choicesOf(TileCode wildcard) {
    switch (wildcard) {
        case kBlank:
            return {0, 26};
        case kTimesDivide:
            return {26, 2};
        case kPlusMinus:
            return {28, 2};
        default:
            return {0, 0};
    }
}

void WildcardExpander::expandWildcards(const TileSequence& wildcards, int count) {
    if (count < 1) return;
    if (count > kMaxSequenceLength) count = kMaxSequenceLength;
    count_ = count;
    pending_ = true;
    for (int d = 0; d < count; ++d) {
        choices_[d] = choicesOf(wildcards[d]);
        position_[d] = 0;
        // One such code cancels the whole expansion.
        if (choices_[d].count == 0) pending_ = false;  // not a wildcard: it has no meanings
    }
}

bool WildcardExpander::nextResolution(TileSequence& out) {
    if (!pending_) return false;
    out.fill(0);
    for (int d = 0; d < count_; ++d) out[d] = meanings_[choices_[d].first + position_[d]];
    // Odometer step, last wildcard fastest.
    int d = count_ - 1;
    while (d >= 0) {
        // A blank followed by a "+/-" gives 26 * 2 = 52 resolutions: the second position runs 0,
        // 1, then returns to 0 and carries into the first.
        if (++position_[d] < choices_[d].count) break;
        position_[d] = 0;
        --d;
    }
    // A carry past the first wildcard means the resolution just written is the last; it is still
    // returned.
    if (d < 0) pending_ = false;
    return true;
}

int substituteWildcards(const TileSequence& unresolved, const TileSequence& resolution,
                        TileSequence& out) {
    out = unresolved;
    int k = 0;
    for (TileCode& tile : out)
        if (isWildcard(tile)) tile = resolution[k++];
    return k;
}

int listWildcards(const TileSequence& sequence, TileSequence& wildcards) {
    wildcards.fill(0);
    int k = 0;
    for (TileCode tile : sequence)
        if (isWildcard(tile)) wildcards[k++] = tile;
    return k;
}

}  // namespace zelqor
