#pragma once
#include <array>
#include <cstdint>

#include "ai/listing/codes.h"
#include "ai/policy/tile_sequence.h"
#include "ai/policy/turn_policy.h"
#include "ai/vetting/leave_penalty.h"
#include "game/game_state.h"

namespace zelqor {

// What the listing context is made from, read from the record on the search's own thread.
struct ListingInputs {
    RackFigures rack;
    bool penaltyAllowed = false;  // the turn allows a leave penalty
    int rackOutAll = 0;           // the rack-out bonus of a candidate laying every tile held
    int rackOutSome = 0;          // and of one that keeps some
};
ListingInputs listingInputs(const GameState& g, const RackFigures& rack);

// What every listing of one turn shares: the rack, and the parts of the score and leave
// penalty that do not depend on the placement. Made once a turn, then only read, by both
// threads.
struct ListingContext {
    explicit ListingContext(const ListingInputs& inputs);

    RackFigures rack;
    CodeMask rackCodes = 0;                 // every code a rack tile can be laid as
    std::uint8_t equalsMask = 0;            // rack positions holding "=" or a blank
    std::array<std::int16_t, 256> leave{};  // leave penalty by the rack positions played
    bool penaltyAllowed = false;
    int rackOutAll = 0;
    int rackOutSome = 0;
    // The points of the rack positions in a mask, highest first.
    std::array<std::array<std::int8_t, kMaxSequenceLength>, 256> sortedPoints{};
    // The least leave penalty of a candidate of `length` tiles that plays the positions in
    // `used` and maybe more: [used][length].
    std::array<std::array<std::int16_t, kMaxSequenceLength + 1>, 256> leastLeave{};

    // The rack's tiles grouped by code: each group's code and rack positions. A set of tiles
    // left is kept as the first positions of each group, so equal sets have equal masks.
    int groups = 0;
    std::array<TileCode, kMaxSequenceLength> groupTile{};
    std::array<std::uint8_t, kMaxSequenceLength> groupMask{};
    std::array<CodeMask, kMaxSequenceLength> groupCodes{};  // every code a group's tile can be
    // A group's meanings: the code id of the first, one bit each, and whether they are a
    // wildcard's, to choose among.
    std::array<std::int8_t, kMaxSequenceLength> groupFirstId{};
    std::array<std::uint32_t, kMaxSequenceLength> groupMeanings{};
    std::array<std::int8_t, kMaxSequenceLength> groupChoices{};
    // For a set of tiles left: the groups it holds, and the position each gives up first.
    std::array<std::uint8_t, 256> groupsIn{};
    std::array<std::array<std::uint8_t, kMaxSequenceLength>, 256> takenFrom{};

    int groupOf(TileCode tile) const;
    // A candidate's value: its score less the leave penalty of playing the rack positions
    // `used`.
    int valueOf(int score, unsigned used) const {
        return penaltyAllowed && paysLeavePenalty(score) ? score - leave[used] : score;
    }
    // The most a candidate of `length` tiles that plays the positions in `used` and maybe
    // more can be worth when it scores at most `score`.
    int valueUpTo(int score, unsigned used, int length) const {
        return penaltyAllowed && paysLeavePenalty(score) ? score - leastLeave[used][length] : score;
    }
};

}  // namespace zelqor
