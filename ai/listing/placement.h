#pragma once
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "ai/analysis/turn_board.h"
#include "ai/listing/codes.h"
#include "ai/listing/listing_context.h"
#include "ai/policy/tile_sequence.h"
#include "game/game_state.h"
#include "rules/lines.h"

namespace zelqor {

// A legal candidate of one placement, with its place in the literal trial order.
struct Candidate {
    // Its resolved tiles in laying order, by code id; -1 past its length.
    std::array<std::int8_t, kMaxSequenceLength> codeIds{-1, -1, -1, -1, -1, -1, -1, -1};
    std::uint32_t rank = 0;        // listing position among the sequences of its length
    std::uint32_t resolution = 0;  // position among its sequence's resolutions
    std::int32_t value = 0;        // move score less leave penalty
    std::uint8_t used = 0;         // the rack positions it lays, as the listing keeps them

    TileCode tile(int d) const { return kCodeIds.code[codeIds[d]]; }
    TileSequence tiles() const;
};

// The literal search's trial order: by listing position, then by resolution.
bool trialOrder(const Candidate& a, const Candidate& b);

// The empty cells of a placement, found before it is described. A cell index fits in a byte,
// and a sweep finds hundreds of placements.
struct PlacementCells {
    std::uint8_t direction = 0;  // 0 across, 1 down
    std::uint8_t length = 0;
    std::array<std::uint8_t, kMaxSequenceLength> cells{};  // in laying order
};

// The empty cells one trial fills, and the lines the rules record for them. Several start
// cells can lead to the same placement. Every field is in the narrowest type that holds it: a
// sweep describes hundreds of placements, each page of them is fresh memory on a turn's first
// use, and they stay in cache as they are listed.
struct Placement {
    std::uint8_t direction = 0;  // 0 across, 1 down
    std::uint8_t length = 0;
    std::array<std::uint8_t, kMaxSequenceLength>
        cells{};  // in laying order; the first is the start

    // Filled by describing it.
    bool accepted = false;  // the placement check takes these cells
    std::uint8_t eightTilesLaid = 0;
    // The main line: its first cell and its length, running down a column when mainVertical.
    std::uint8_t mainFirst = 0;
    std::uint8_t mainCount = 0;
    bool mainVertical = false;
    // The main line in reading order: committed tiles, 0 where a new tile goes; for each
    // new tile its position in the line. `readable` is false when the new tiles do not
    // lie on the line in laying order, and the line is then judged whole at the end.
    bool readable = false;
    std::array<std::int8_t, kMaxSequenceLength> mainPosition{};
    std::array<bool, kMaxSequenceLength> equalsAfter{};  // a committed "=" after new tile d
    std::array<std::int16_t, kLineLength> mainTiles{};
    // The move score of a candidate: fixed (bonuses included) + the sum of each new tile's
    // points times its weight.
    std::array<std::int16_t, kMaxSequenceLength> weight{};
    std::int32_t fixedScore = 0;
    std::int32_t valueBound = 0;  // no candidate is worth more
    std::int32_t shared = -1;     // the listing it shares with placements of the same line, or -1
    // Filled when the search lists the placement.
    bool listed = false;
    // The codes of the rack each new tile's cross line accepts (every code without one).
    std::array<CodeMask, kMaxSequenceLength> crossAccepts{};
    // What the main line holds, for telling the placements of one line apart; 0 when the
    // line is not read tile by tile with no per-tile check.
    std::uint64_t lineKey = 0;
    std::vector<Candidate> candidates;  // legal, repeats left out, in trial order

    // Its cells as the rules take them, `length` of them.
    std::array<int, kMaxSequenceLength> cellIndices() const {
        std::array<int, kMaxSequenceLength> out{};
        for (int d = 0; d < kMaxSequenceLength; ++d) out[d] = cells[d];
        return out;
    }
    // The cell of the main line at position `i` in reading order.
    int mainCell(int i) const { return mainFirst + i * (mainVertical ? 1 : kBoardSide); }
    // Whether its candidates are read along the main line tile by tile with no per-tile
    // check, so that the line's slots alone decide them.
    bool readAlongTheLine() const { return readable && length >= 2; }
};

// Makes a placement of the cells found.
Placement placementOf(const PlacementCells& cells);

// Each slot of the main line from its end back: a committed tile, or a new cell with the
// rack codes its cross line accepts. A placement read along the line has the candidates its
// slots allow. Returns the number of slots.
int lineSlots(const Placement& p, CodeMask rackCodes,
              std::array<std::uint64_t, kLineLength>& slots);

// The weights of a placement's new tiles from each depth on, highest first.
using WeightsFrom = std::array<std::array<int, kMaxSequenceLength>, kMaxSequenceLength + 1>;
void sortWeights(const Placement& p, WeightsFrom& from);

// The most a candidate of the placement can be worth; kNoCandidate when it can have none.
constexpr int kNoCandidate = INT_MIN;
int valueBound(const Placement& p, const ListingContext& context);

// Describes placements: records which lines the placement check finds for the cells (they
// depend on which cells are laid, not on the tiles), which rack codes each cross line
// accepts and how the cells count in the score. It reads the turn's board and listing
// context, and keeps what it learns of the cross lines for the rest of the turn, so each
// thread that describes has a describer of its own.
class PlacementDescriber {
public:
    // Forgets the turn before.
    void startTurn(const TurnBoard& board, const ListingContext& context);
    // The placement is a run the run probe accepted, so only a lone tile is judged again: its
    // verdict decides which way its line runs.
    void describe(Placement& p);

private:
    // Describes the placement whose cells are marked on scratch_ and depthOf_.
    void describeLaid(Placement& p);
    // The rack codes that make a true equation of the cross line through the empty `cell`,
    // running down a column when `vertical`; remembered for the turn.
    CodeMask crossAccepts(const LineCells& line, int cell, bool vertical);
    // Adds one line to the score parts, as scoreLine counts it.
    void addToScore(const LineCells& line, Placement& p) const;

    // The tables are written by startTurn, or when first asked, so a describer that a turn
    // does not use touches no memory.
    const TurnBoard* board_ = nullptr;
    const ListingContext* context_ = nullptr;
    Board scratch_;  // the committed board, with probe tiles on a placement's cells for a moment
    std::array<std::int8_t, kCellCount> depthOf_;  // each of those cells' depth, -1 elsewhere
    std::array<CodeMask, kCellCount * 2> crossKnown_;
    std::array<bool, kCellCount * 2> crossSeen_;
};

}  // namespace zelqor
