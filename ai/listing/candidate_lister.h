#pragma once
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "ai/listing/flat_table.h"
#include "ai/listing/line_forms.h"
#include "ai/listing/line_reader.h"
#include "ai/listing/listing_context.h"
#include "ai/listing/placement.h"
#include "ai/listing/tile_set_equations.h"
#include "ai/policy/tile_sequence.h"

namespace zelqor {

// The work of listings, for the bench and the tests.
struct ListingCounts {
    std::int64_t placements = 0;  // distinct runs whose candidates were listed
    std::int64_t nodes = 0;       // tiles laid while listing
    std::int64_t leaves = 0;      // whole candidates that passed every per-tile check
    std::int64_t legal = 0;       // candidates that passed both checks (repeats excluded)

    ListingCounts& operator+=(const ListingCounts& other);
};

// Lists the legal candidates of placements. It keeps what it learns of the lines from one
// listing to the next within a turn, so each thread that lists has a lister of its own.
class CandidateLister {
public:
    // Its tables are written as a turn first needs them, so a lister made for one turn
    // touches only the memory that turn uses.
    CandidateLister();

    // Forgets the turn before, and what it kept beyond that turn's need: lists for the turn
    // that `context` and `committed` describe, giving up when `running` is cleared.
    void startTurn(const ListingContext& context, const Board& committed,
                   const std::atomic<bool>& running);

    // Appends to `out`, in trial order, the legal candidates worth `minValue` or more (as it
    // stands, and it may only rise meanwhile: what it leaves out would be left out later) of the
    // placement whose sequences begin with rack tile `first` (-1 for any): every sequence of
    // the rack's tiles with every wildcard meaning that passes the per-tile check after each
    // tile and both checks, valued; of equal sequences only the first in listing order. In
    // trial order they follow those that begin with a lower tile. Gives up when `stop` is
    // set or `running` cleared, and returns false then.
    bool list(const Placement& p, std::vector<Candidate>& out, ListingCounts& counts,
              const std::atomic<bool>& stop, int first, const std::atomic<int>& minValue);

    // Whether a listing of the placement finds nothing before it lays a tile: it is worth
    // less than `minValue`, a cell takes no tile of the rack, or no set of the rack's tiles
    // of its length can form an equation with its committed tile.
    bool findsNothing(const Placement& p, int minValue);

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
    // of the side they start, in 32 bits.
    struct Completion {
        std::int32_t num = 0, den = 1;
        std::array<std::int8_t, kMaxSequenceLength> codeIds{};  // at the depths they are laid
        bool operator<(const Completion& other) const {
            return num != other.num ? num < other.num : den < other.den;
        }
    };
    // One memo's completions, by value: a range of the arena.
    struct Memo {
        std::uint32_t from = 0, to = 0;
    };

    // What each depth of the placement being listed reads.
    struct Step {
        int cell = 0, column = 0, row = 0;
        bool last = false;
        int gapFrom = 0, gapTo = 0;  // the committed tiles read after its tile
        bool endsLine = false;       // its tile ends the main line, read tile by tile
        bool twoFromTheEnd = false;  // it and the next, right after it, end the main line
        bool equalsLate = false;     // past the last place for the line's first equals
        bool equalsAfter = false;    // a committed "=" comes after its tile
        int rest = -1;               // the rest of the line from its tile, numbered, or -1
        // The next tile and the one after end the main line, with no committed tile between:
        // a line with no equals yet has its first side ended by this tile.
        bool endsFirstSide = false;
        std::array<int, kMaxSequenceLength> gain{};  // each group's points here, weighted
    };

    // Sets of tiles left, one bit each.
    using LeftSets = std::array<std::uint64_t, 4>;
    static bool holds(const LeftSets& sets, unsigned left) {
        return (sets[left >> 6] >> (left & 63) & 1) != 0;
    }
    // For a long placement whose main line holds one committed tile or none: the sets of tiles
    // left from which the line may still end as an equation, judged by the sets of tiles it
    // would then hold (the rack's played and the committed one); null for any other
    // placement. A long listing costs far more than asking that of its tiles, which is asked
    // once a turn for each committed tile and length.
    const LeftSets* equationSets(const Placement& p);
    // findsNothing, giving the placement's equationSets when it gets that far.
    bool findsNothing(const Placement& p, int minValue, const LeftSets*& sets);
    // Makes the steps, rests, weights and form lookahead of the placement to be listed.
    void prepare(const Placement& p);
    // Numbers the rests of the placement's main line from each new tile on, by what decides
    // which tiles can follow an equals there: equal numbers, equal completions. Done when a
    // listing first reaches a side's start, which most short listings never do.
    void numberRests(const Placement& p);
    // Listing (false) lays candidates; completing (true) lists the completions of a line
    // from a side's start, whatever that side's value.
    template <bool kCompleting, int kDepth>
    void extend();
    template <bool kCompleting>
    void extendFrom(int depth);
    // Every candidate that a memo's completions give the path laid up to `depth`.
    void complete(int depth, const Memo& memo, const LineReader::Value& value);
    // The memo for the rest of the line from `depth` with the tiles left, or null while it
    // is not worth building. Valid until the next memo is built.
    const Memo* completions(int depth);
    // Keeps the candidate laid when it is worth enough and its main line holds.
    bool keep(const Level& end);
    // The most the tiles `left` can add to the score from `depth` on; kNoEquation, which no
    // score reaches, when they can end no equation.
    int mostFrom(int depth, unsigned left);
    static constexpr int kNoEquation = INT_MIN / 4;

    const ListingContext* context_ = nullptr;
    const std::atomic<bool>* running_ = nullptr;
    Board board_{};
    const std::atomic<bool>* stop_ = nullptr;
    int firstGroup_ = -1;  // the group the sequences must begin with, -1 for any
    int untilPoll_ = 0;
    bool abandoned_ = false;
    const Placement* p_ = nullptr;
    // The placement prepared for, and what tells it from another at the same address.
    struct PlacementName {
        int direction = 0, length = 0;
        std::array<std::uint8_t, kMaxSequenceLength> cells{};
        bool operator==(const PlacementName&) const = default;
    };
    const Placement* prepared_ = nullptr;
    PlacementName preparedName_;
    bool restsNumbered_ = false;  // for the placement prepared
    std::vector<Candidate>* out_ = nullptr;
    ListingCounts* counts_ = nullptr;
    std::int64_t nodes_ = 0;  // laid in this listing, for the counts
    std::array<Step, kMaxSequenceLength> steps_{};
    // Per set of two tiles left: the value of the number tile that can end a line after the
    // other as its equals, or -1 when there is none (or it is a blank, which can be any).
    std::array<std::int8_t, 256> numberAfterEquals_{};
    // The main line's tiles by class and identity, as the line reader reads them.
    std::array<std::uint8_t, kLineLength> mainClass_{}, mainIdentity_{};
    WeightsFrom weightsFrom_{};  // of the placement being listed
    int minValue_ = 0;
    const std::atomic<int>* liveMinValue_ = nullptr;
    std::array<Level, kMaxSequenceLength + 1> levels_{};
    std::array<int, kMaxSequenceLength> group_{};  // the tile laid at each depth
    std::array<int, kMaxSequenceLength> choice_{};
    std::array<int, kMaxSequenceLength> choiceCount_{};
    // mostFrom, remembered for the placement being listed: valid where the stamp matches. The
    // tiles left name the depth, as each depth lays one.
    struct Most {
        int most = 0;
        std::uint32_t stamp = 0;
    };
    std::array<Most, 256> most_{};
    std::uint32_t stamp_ = 0;
    // The rests of lines, numbered for the turn by first slot and rest after.
    FlatTable restsOfLines_;
    // Completions of the rest of a line, by rest and tiles left: a memo's index, or a state
    // before the memo is worth building. The memos' completions lie in one arena of a fixed
    // size, cleared every turn.
    FlatTable memoIndex_;
    std::vector<Memo> memos_;
    std::vector<Completion> arena_;
    std::array<Level, kMaxSequenceLength + 1> completing_{};
    // Made when a turn first asks it, which most short turns never do.
    std::optional<TileSetEquations> tileSets_;
    bool tileSetsHaveRack_ = false;  // tileSets_ holds this turn's rack
    TileCode heldTile_ = -1;         // the committed tile tileSets_ holds, -1 for none yet
    // equationSets' answers by the committed tile's code id + 1 (0 for none) and length: the
    // lengths known, one bit each, and the sets, each written when it becomes known.
    std::array<unsigned, 65> equationSetsKnown_{};
    std::array<std::array<LeftSets, kMaxSequenceLength + 1>, 65> equationSets_;
    const LeftSets* leftSets_ = nullptr;  // of the placement being listed, or null
    FormLookahead forms_;                 // for the placement being listed
    bool useForms_ = false;               // it asks the form lookahead
};

}  // namespace zelqor
