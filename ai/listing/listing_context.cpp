#include "ai/listing/listing_context.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <functional>
#include <numeric>
#include <span>

#include "ai/vetting/leave_penalty.h"
#include "game/bag.h"
#include "rules/scoring.h"

namespace zelqor {

ListingInputs listingInputs(const GameState& g, const RackFigures& rack) {
    ListingInputs inputs;
    inputs.rack = rack;
    // The score test of the penalty is made per candidate.
    inputs.penaltyAllowed = leavePenaltyAllowed(g);
    if (bagCount(g) == 0) {
        rackOutBonus(g, true, inputs.rackOutAll);
        rackOutBonus(g, false, inputs.rackOutSome);
    }
    return inputs;
}

ListingContext::ListingContext(const ListingInputs& inputs)
    : rack(inputs.rack),
      penaltyAllowed(inputs.penaltyAllowed),
      rackOutAll(inputs.rackOutAll),
      rackOutSome(inputs.rackOutSome) {
    for (int i = 0; i < rack.tilesHeld; ++i) {
        const TileCode tile = rack.rackArray[i];
        for (TileCode code : meaningsOf(tile)) rackCodes |= bitOf(code);
        if (tile == kBlank || isEquals(tile)) equalsMask |= static_cast<std::uint8_t>(1u << i);
    }
    // The counts of each set of tiles kept are those of the set without its highest position,
    // with that position's tile kept too.
    const unsigned all = (1u << rack.tilesHeld) - 1;
    std::array<LeaveCounts, 256> kept{};
    for (int i = 0; i < rack.tilesHeld; ++i) kept[0].holds(rack.rackArray[i]);
    for (unsigned mask = 0; mask <= all; ++mask) {
        if (mask != 0) {
            const int top = std::bit_width(mask) - 1;
            kept[mask] = kept[mask & ~(1u << top)];
            kept[mask].keeps(rack.rackArray[top]);
        }
        leave[all & ~mask] = static_cast<std::int16_t>(leaveShapePenalty(kept[mask]));
    }
    // Each mask's points are those of the mask without its highest position, with that
    // position's inserted in order.
    for (unsigned mask = 1; mask < (1u << rack.tilesHeld); ++mask) {
        const int top = std::bit_width(mask) - 1;
        std::array<std::int8_t, kMaxSequenceLength>& sorted = sortedPoints[mask];
        sorted = sortedPoints[mask & ~(1u << top)];
        const auto tile = static_cast<std::int8_t>(points(rack.rackArray[top]));
        int i = std::popcount(mask) - 1;
        for (; i > 0 && sorted[i - 1] < tile; --i) sorted[i] = sorted[i - 1];
        sorted[i] = tile;
    }
    // Groups are numbered by tile class, so that the listing tries the tiles of one class
    // one after another, where the line reader's branches guess them best. The order of
    // listing is not the order of trial: candidates are sorted after.
    std::array<int, kMaxSequenceLength> byClass{};
    std::iota(byClass.begin(), byClass.begin() + rack.tilesHeld, 0);
    std::stable_sort(byClass.begin(), byClass.begin() + rack.tilesHeld, [&](int a, int b) {
        return tileClass(rack.rackArray[a]) < tileClass(rack.rackArray[b]);
    });
    for (int k = 0; k < rack.tilesHeld; ++k) {
        const int i = byClass[k];
        int g = groupOf(rack.rackArray[i]);
        if (g < 0) {
            g = groups++;
            groupTile[g] = rack.rackArray[i];
            const std::span<const TileCode> meanings = meaningsOf(groupTile[g]);
            for (TileCode code : meanings) groupCodes[g] |= bitOf(code);
            groupFirstId[g] = kCodeIds.id[meanings[0]];
            groupMeanings[g] = (std::uint32_t{1} << meanings.size()) - 1;
            groupChoices[g] =
                static_cast<std::int8_t>(isWildcard(groupTile[g]) ? meanings.size() : 0);
        }
        groupMask[g] |= static_cast<std::uint8_t>(1u << i);
    }
    // A set's groups are those of the set without its highest position, with that position's
    // group, which now gives up that position first.
    std::array<int, kMaxSequenceLength> groupAt{};
    for (int g = 0; g < groups; ++g)
        for (unsigned bits = groupMask[g]; bits != 0; bits &= bits - 1)
            groupAt[std::countr_zero(bits)] = g;
    for (unsigned left = 1; left < 256; ++left) {
        const int top = std::bit_width(left) - 1;
        const unsigned below = left & ~(1u << top);
        groupsIn[left] = groupsIn[below];
        takenFrom[left] = takenFrom[below];
        if (top >= rack.tilesHeld) continue;
        groupsIn[left] = static_cast<std::uint8_t>(groupsIn[left] | 1u << groupAt[top]);
        takenFrom[left][groupAt[top]] = static_cast<std::uint8_t>(1u << top);
    }
    // For its own length a set played has its own leave; for a longer one, the least of the
    // sets with one position more, which the walk from the highest set down has already done.
    for (auto& byLength : leastLeave) byLength.fill(INT16_MAX);
    for (unsigned used = all + 1; used-- > 0;) {
        auto& least = leastLeave[used];
        const int own = std::popcount(used);
        least[own] = leave[used];
        for (unsigned more = all & ~used; more != 0; more &= more - 1) {
            const auto& larger = leastLeave[used | (more & (0u - more))];
            for (int length = own + 1; length <= rack.tilesHeld; ++length)
                least[length] = std::min(least[length], larger[length]);
        }
    }
}

int ListingContext::groupOf(TileCode tile) const {
    for (int g = 0; g < groups; ++g)
        if (groupTile[g] == tile) return g;
    return -1;
}

}  // namespace zelqor
