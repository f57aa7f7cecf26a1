#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "ai/fast_search.h"
#include "ai/flat_table.h"
#include "ai/line_reader.h"
#include "ai/sequences.h"
#include "ai/turn_policy.h"
#include "game/game_state.h"

namespace zelqor {

// A legal candidate of one placement, with its place in the literal trial order.
struct Candidate {
    TileSequence tiles{};          // resolved, in laying order
    std::uint32_t rank = 0;        // listing position among the sequences of its length
    std::uint32_t resolution = 0;  // position among its sequence's resolutions
    std::int32_t value = 0;        // move score less leave penalty
    std::uint8_t used = 0;         // the rack positions it lays, as the listing keeps them
};

// A cross line through one new tile; its other cells hold committed tiles.
struct CrossLine {
    std::array<int, kLineLength> cells{};
    int count = 0;
};

// Every code a rack tile can be laid as, numbered for bit masks.
using CodeMask = std::uint64_t;
int codeId(TileCode code);

// The rack-out bonus of a candidate that lays every tile held, and of one that keeps some.
struct RackOut {
    int all = 0;
    int some = 0;
};
// Reads the record; its emptiesRack flag is set for a moment to score the rack-out.
RackOut rackOutBonuses(GameState& g);

// What every listing of one turn shares: the rack, the committed board and the parts of the
// score and leave penalty that do not depend on the placement.
struct ListingContext {
    RackFigures rack;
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

    // Only reads the record, so it may be made while the search works on other fields.
    ListingContext(const GameState& g, const RackFigures& searchRack, const RackOut& rackOut);
    ListingContext(const ListingContext&) = delete;
    ListingContext& operator=(const ListingContext&) = delete;

    // The rack codes that make a true equation of the cross line through the empty `cell`,
    // running down a column when `vertical`; remembered for the turn. Both cores may ask at
    // once.
    CodeMask crossAccepts(const CrossLine& line, int cell, bool vertical);

    // The most a candidate of `length` tiles that plays the positions in `used` can be worth
    // when it scores at most `score`.
    int valueUpTo(int score, unsigned used, int length) const;

    // The rack's tiles grouped by code: each group's code and rack positions. A set of tiles
    // left is kept as the first positions of each group, so equal sets have equal masks.
    int groups = 0;
    std::array<TileCode, kMaxSequenceLength> groupTile{};
    std::array<std::uint8_t, kMaxSequenceLength> groupMask{};
    std::array<CodeMask, kMaxSequenceLength> groupCodes{};  // every code a group's tile can be
    // For a set of tiles left: the groups it holds, and the position each gives up first.
    std::array<std::uint8_t, 256> groupsIn{};
    std::array<std::array<std::uint8_t, kMaxSequenceLength>, 256> takenFrom{};
    int groupOf(TileCode tile) const;

    // Numbers the rests of a main line from each of its cells on by what decides which tiles
    // can follow an equals there: its first slot (a committed tile, or a new cell with what
    // its cross line accepts) and the number of the rest after it. `slots` holds the line's
    // slots from its end back; `rests` receives the number of the rest each begins. Equal
    // numbers, equal completions. Both cores may number at once.
    void numberRests(std::span<const std::uint64_t> slots, std::span<int> rests);

private:
    std::atomic_flag numbering_;  // held while rests are numbered: briefly, so waited for awake
    FlatTable restsOfLines_;      // by first slot and rest after
    std::array<std::atomic<CodeMask>, kCellCount * 2> crossKnown_{};
    std::array<std::atomic<bool>, kCellCount * 2> crossSeen_{};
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
    bool mainVertical = false;  // the main line runs down a column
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
    // Per new tile: the rest of the main line from it on, numbered by restOfLine; -1 when
    // the line is not read tile by tile.
    std::array<int, kMaxSequenceLength> rest{};
    int line = -1;    // the whole main line so numbered, -1 when not read tile by tile
    int shared = -1;  // the listing it shares with placements of the same line, or -1

    // Filled when the search lists the placement.
    bool listed = false;
    std::vector<Candidate> candidates;  // legal, repeats left out, in trial order
};

// Records which lines the placement check finds for the placement (they depend on which
// cells are laid, not on the tiles), which rack codes each cross line accepts and how the
// cells count in the score. The placement is a run the run probe accepted, so only a lone
// tile is judged again: its verdict decides which way its line runs. `scratch` holds
// turnStartBoard and is left so; the record is only read, so one thread may describe while
// another runs trials on the record's board.
void describePlacement(const GameState& g, Board& scratch, ListingContext& context, Placement& p);

// Placements of the same main line have the same candidates, each valued by its own cells.
// Sets each such placement's `shared` to the index in `leads` of a lead listed for all of
// them: their line with, on each cell, the most it counts in any of them. Placements
// already listed share nothing.
void shareListings(std::vector<Placement>& placements, std::vector<Placement>& leads);
// A shared listing's candidates worth `minValue` or more to placement `p`.
std::vector<Candidate> revalue(const Placement& p, const std::vector<Candidate>& shared,
                               const ListingContext& context, int minValue);

// Lists the legal candidates of placements; it can serve one turn after another.
class CandidateLister {
public:
    explicit CandidateLister(const ListingContext& context);

    // Forgets the turn before: lists for the turn `context` now describes, giving up when
    // `running` is cleared.
    void startTurn(const std::atomic<bool>& running);

    // Appends to `out`, in trial order, the legal candidates worth `minValue` or more (as it
    // stands, and it may only rise meanwhile: what it leaves out would be left out later) of the
    // placement whose sequences begin with rack tile `first` (-1 for any): every sequence of
    // the rack's tiles with every wildcard meaning that passes the per-tile check after each
    // tile and both checks, valued; of equal sequences only the first in listing order. In
    // trial order they follow those that begin with a lower tile. Gives up when `stop` is
    // set or `running` cleared, and returns false then.
    bool list(const Placement& p, std::vector<Candidate>& out, FastSearchStats& stats,
              const std::atomic<bool>& stop, int first, const std::atomic<int>& minValue);

private:
    // The listing's state before the tile of one depth is chosen.
    struct Level {
        std::uint8_t left = 0;  // the rack positions not yet used, first of each group
        int score = 0;          // the points laid so far, weighted
        LineReader reader;      // the main line read up to this depth's tile
        // For a depth whose tile ends the line: the number it must be, once worked out.
        bool needKnown = false;
        LineReader::LastTile need;
    };

    // The tiles that end a main line after an equals, from one new tile on, with the value
    // of the side they start.
    struct Completion {
        LineReader::Value value;
        TileSequence codes{};  // at the depths they are laid
    };
    using Completions = std::vector<Completion>;  // by value

    // Listing (false) lays candidates; completing (true) lists the completions of a line
    // from a side's start, whatever that side's value.
    template <bool kCompleting>
    void extend(int depth);
    void leaf();
    // Every candidate that a memo's completions give the path laid up to `depth`.
    void complete(int depth, const Completions& completions, const LineReader::Value& value);
    // The memo for the rest of the line from `depth` with the tiles left, or null while
    // it is not worth building.
    const Completions* completions(int depth);
    bool emit(const Level& end);
    // The most the tiles `left` can add to the score from `depth` on.
    int mostFrom(int depth, unsigned left);

    const ListingContext& context_;
    const std::atomic<bool>* running_ = nullptr;
    Board board_;
    const std::atomic<bool>* stop_ = nullptr;
    int firstGroup_ = -1;  // the group the sequences must begin with, -1 for any
    int untilPoll_ = 0;
    bool abandoned_ = false;
    const Placement* p_ = nullptr;
    std::vector<Candidate>* out_ = nullptr;
    FastSearchStats* stats_ = nullptr;
    std::int64_t nodes_ = 0;  // laid in this listing, for the stats
    // What each depth of the placement being listed reads.
    struct Step {
        int cell = 0;
        bool last = false;
        int gapFrom = 0, gapTo = 0;  // the committed tiles read after its tile
        bool endsLine = false;       // its tile ends the main line, read tile by tile
        bool equalsLate = false;     // past the last place for the line's first equals
        bool equalsAfter = false;    // a committed "=" comes after its tile
    };
    std::array<Step, kMaxSequenceLength> steps_{};
    int minValue_ = 0;
    const std::atomic<int>* liveMinValue_ = nullptr;
    std::array<Level, kMaxSequenceLength + 1> levels_{};
    std::array<int, kMaxSequenceLength> group_{};  // the tile laid at each depth
    std::array<int, kMaxSequenceLength> choice_{};
    std::array<int, kMaxSequenceLength> choiceCount_{};
    // mostFrom, remembered for the placement being listed: valid where the stamp matches.
    std::array<std::array<int, 256>, kMaxSequenceLength + 1> most_{};
    std::array<std::array<std::uint32_t, 256>, kMaxSequenceLength + 1> mostStamp_{};
    std::uint32_t stamp_ = 0;
    // Completions of the rest of a line, by rest and tiles left; -1 once seen, before they
    // are worth listing. The first memoCount_ of memo_ hold this turn's; the others keep
    // their memory for later turns.
    FlatTable memoIndex_;
    std::vector<Completions> memo_;
    std::size_t memoCount_ = 0;
    std::array<Level, kMaxSequenceLength + 1> completing_{};
    Completions* building_ = nullptr;
};

}  // namespace zelqor
