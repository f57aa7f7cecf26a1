#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "ai/fast_search.h"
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

    // Filled when the search lists the placement.
    bool listed = false;
    std::vector<Candidate> candidates;  // legal, repeats left out, in trial order
};

// Lays stand-in tiles on the placement's cells of `g.board` (which must equal
// turnStartBoard) and records which lines the placement check finds: they depend on which
// cells are laid, not on the tiles. The board is left as it was.
void describePlacement(GameState& g, Placement& p);

// Lists the legal candidates of placements, on its own copy of the game record.
class CandidateLister {
public:
    CandidateLister(const GameState& prepared, const SearchRack& rack,
                    const std::atomic<bool>& running);

    // Appends to `out`, in trial order, the legal candidates of the placement whose
    // sequences begin with the pool choices `prefix` (at each depth the index into the tiles
    // not yet used, as the sequence listing draws them; empty for all): every sequence of
    // the rack's tiles with every wildcard meaning that passes the per-tile check after each
    // tile and both checks, valued; of equal sequences only the first in listing order. In
    // trial order they follow those of every lower prefix. Gives up when `stop` is set or
    // `running` cleared, and returns false then.
    bool listPrefix(const Placement& p, std::vector<Candidate>& out, FastSearchStats& stats,
                    const std::atomic<bool>& stop, std::span<const int> prefix);

private:
    struct Step;

    void extend(int depth, const Step& step);
    bool crossHolds(int depth, TileCode code);
    void leaf(std::uint32_t rank);

    GameState local_;
    const SearchRack& rack_;
    const std::atomic<bool>& running_;
    const std::atomic<bool>* stop_ = nullptr;
    std::span<const int> prefix_;
    int untilPoll_ = 0;
    bool abandoned_ = false;
    std::uint8_t equalsMask_ = 0;  // rack positions holding "=" or a blank
    const Placement* p_ = nullptr;
    std::vector<Candidate>* out_ = nullptr;
    FastSearchStats* stats_ = nullptr;
    std::array<int, kMaxSequenceLength> choice_{};
    std::array<int, kMaxSequenceLength> choiceCount_{};
    std::array<std::array<std::int8_t, 64>, kMaxSequenceLength> crossCache_{};
    std::array<EvalToken, kLineLength> scratch_{};
};

}  // namespace zelqor
