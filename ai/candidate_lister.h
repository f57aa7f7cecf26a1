#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "ai/fast_search.h"
#include "ai/line_reader.h"
#include "ai/sequences.h"
#include "game/game_state.h"

namespace zelqor {

// A legal candidate of one placement, with its place in the literal trial order.
struct Candidate {
    TileSequence tiles{};          // resolved, in laying order
    std::uint32_t rank = 0;        // listing position among the sequences of its length
    std::uint32_t resolution = 0;  // position among its sequence's resolutions
    std::int32_t value = 0;        // move score less leave penalty
};

// A cross line through one new tile; its other cells hold committed tiles.
struct CrossLine {
    std::array<int, kLineLength> cells{};
    int count = 0;
};

// Every code a rack tile can be laid as, numbered for bit masks.
using CodeMask = std::uint64_t;
int codeId(TileCode code);

// What every listing of one turn shares: the rack, the committed board and the parts of the
// score and leave penalty that do not depend on the placement.
struct ListingContext {
    SearchRack rack;
    Board committed{};
    CodeMask rackCodes = 0;                 // every code a rack tile can be laid as
    std::uint8_t equalsMask = 0;            // rack positions holding "=" or a blank
    std::array<std::int16_t, 256> leave{};  // leave penalty by the rack positions played
    bool penaltyApplies = false;            // bag, streak and scores allow a leave penalty
    int rackOutAll = 0;                     // rack-out bonus of a candidate laying every tile
    int rackOutSome = 0;                    // and of one that keeps some
    // The points of the rack positions in a mask, highest first.
    std::array<std::array<std::int8_t, kMaxSequenceLength>, 256> sortedPoints{};
    // The least leave penalty of a candidate of `length` tiles that plays the positions in
    // `used` and maybe more: [used][length].
    std::array<std::array<std::int16_t, kMaxSequenceLength + 1>, 256> leastLeave{};

    // Reads the record; its emptiesRack flag is set for a moment to score the rack-out.
    ListingContext(GameState& g, const SearchRack& searchRack);

    // The rack codes that make a true equation of the cross line through the empty `cell`,
    // running down a column when `vertical`; remembered for the turn.
    CodeMask crossAccepts(const CrossLine& line, int cell, bool vertical);

    // The most a candidate of `length` tiles that plays the positions in `used` can be worth
    // when it scores at most `score`.
    int valueUpTo(int score, unsigned used, int length) const;

private:
    std::array<CodeMask, kCellCount * 2> crossKnown_{};
    std::array<bool, kCellCount * 2> crossSeen_{};
};

// The empty cells one trial fills, and the lines the rules record for them. Several start
// cells can lead to the same placement.
struct Placement {
    int firstCell = 0;
    int direction = 0;  // 0 across, 1 down
    int length = 0;
    std::array<int, kMaxSequenceLength> cells{};  // in laying order

    // Filled by describePlacement.
    bool accepted = false;  // the placement check takes these cells
    std::uint8_t eightTilesLaid = 0;
    std::array<int, kLineLength> mainCells{};
    int mainCount = 0;
    // The main line in reading order: committed tiles, 0 where a new tile goes; for each
    // new tile its position in the line. `readable` is false when the new tiles do not
    // lie on the line in laying order, and the line is then judged whole at the end.
    std::array<TileCode, kLineLength> mainTiles{};
    std::array<int, kMaxSequenceLength> mainPosition{};
    std::array<bool, kMaxSequenceLength> equalsAfter{};  // a committed "=" after new tile d
    bool readable = false;
    std::array<int, kMaxSequenceLength> crossOf{};  // index into crosses, -1 for none
    std::array<CrossLine, kMaxSequenceLength> crosses{};
    int crossCount = 0;
    // The codes of the rack each new tile's cross line accepts (every code without one).
    std::array<CodeMask, kMaxSequenceLength> crossAccepts{};
    // The move score of a candidate: fixed (bonuses included) + the sum of each new tile's
    // points times its weight.
    int fixedScore = 0;
    std::array<int, kMaxSequenceLength> weight{};
    // The weights of the new tiles from each depth on, highest first.
    std::array<std::array<int, kMaxSequenceLength>, kMaxSequenceLength + 1> weightsFrom{};
    int valueBound = 0;  // no candidate is worth more

    // Filled when the search lists the placement.
    bool listed = false;
    std::vector<Candidate> candidates;  // legal, repeats left out, in trial order
};

// Records which lines the placement check finds for the placement (they depend on which
// cells are laid, not on the tiles), which rack codes each cross line accepts and how the
// cells count in the score. board is scratch and left as it was.
void describePlacement(GameState& g, ListingContext& context, Placement& p);

// Lists the legal candidates of placements.
class CandidateLister {
public:
    explicit CandidateLister(const ListingContext& context);

    // Appends to `out`, in trial order, the legal candidates worth `minValue` or more of the
    // placement whose sequences begin with the pool choices `prefix` (at each depth the
    // index into the tiles not yet used, as the sequence listing draws them; empty for all):
    // every sequence of the rack's tiles with every wildcard meaning that passes the
    // per-tile check after each tile and both checks, valued; of equal sequences only the
    // first in listing order. In trial order they follow those of every lower prefix. Gives
    // up when `stop` is set or searchRunning cleared, and returns false then.
    bool listPrefix(const Placement& p, std::vector<Candidate>& out, FastSearchStats& stats,
                    const std::atomic<bool>& stop, std::span<const int> prefix, int minValue);

private:
    // The listing's state before the tile of one depth is chosen.
    struct Level {
        std::array<std::uint8_t, kMaxSequenceLength> pool{};  // rack positions not yet used
        int k = 0;                                            // how many
        std::uint8_t poolMask = 0;
        std::uint32_t rank = 0;
        int score = 0;      // the points laid so far, weighted
        LineReader reader;  // the main line read up to this depth's tile
    };

    void extend(int depth);
    void leaf();

    const ListingContext& context_;
    Board board_;
    const std::atomic<bool>* stop_ = nullptr;
    std::span<const int> prefix_;
    int untilPoll_ = 0;
    bool abandoned_ = false;
    const Placement* p_ = nullptr;
    std::vector<Candidate>* out_ = nullptr;
    FastSearchStats* stats_ = nullptr;
    int latestEquals_ = 0;  // the last depth that can still lay the line's first equals
    int minValue_ = 0;
    std::array<Level, kMaxSequenceLength + 1> levels_{};
    std::array<int, kMaxSequenceLength> choice_{};
    std::array<int, kMaxSequenceLength> choiceCount_{};
};

}  // namespace zelqor
