#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "game/tiles.h"

namespace zelqor {

// Whether some of a rack's tiles, with one tile more or none, every one laid, can read as an
// equation in some order. It works with the values each subset of the tiles can make as a
// side (numbers of up to three digits, terms of "x" and "%", sides of "+" and "-" with a
// leading minus), met at the equals, so it costs what the subsets are worth rather than what
// their orders are; the rack's own subsets are worked out once for every tile added to it. It
// answers no only for a set of which the line reader refuses every order, and so the equation
// check too; it answers yes for what it does not judge: a blank, three equals or more, more
// values than it keeps. It keeps its working memory, so each lister has its own.
class TileSetEquations {
public:
    // Its tables by subset are written before they are read, as far as a rack reaches, and
    // are left unwritten until then.
    TileSetEquations();

    // Judges sets of `rack`'s tiles, of up to eight, with no tile more until `addTile`.
    void startRack(std::span<const TileCode> rack);
    // The sets judged from now on hold `extra` too; 0 for none. Adding the tile held again
    // keeps what is known of it.
    void addTile(TileCode extra);
    // Whether the rack's tiles at `positions` (one bit each) and the added tile, every one
    // laid, may read as an equation.
    bool mayFormEquation(unsigned positions);

private:
    // A value as its residues modulo two primes near 2^32, in one word: equal values have
    // equal residues, and all a side can do to a value (add, subtract, multiply by a number,
    // divide by one but 0) keeps to residues, so sides that share no residue share no
    // value. Two different values share both residues too rarely to matter, and then the set
    // is only judged possible.
    using Value = std::uint64_t;
    // The values of one subset, as a range of its arena sorted by a key that spreads them: the
    // rack's arena for a subset without the added tile, the added tile's for one with it.
    struct Range {
        std::uint32_t from = 0, to = 0;
    };
    static constexpr int kMostSubsets = 512;  // subsets of up to nine tiles besides the equals

    // Fills the classes, and each subset's stand-in, counts and what it may be by its counts
    // alone, for the subsets from `from` on (those before it are as they were).
    void prepare(unsigned from);
    // Whether sides can share out the tiles of `set`, with this many equals between them.
    // The set holds the lowest positions of each kind of its tiles.
    bool mayRead(unsigned set, int equals);
    // Values in a store of a fixed size: the sets a subset whose values would overflow it
    // is in are not judged.
    struct Arena {
        std::unique_ptr<Value[]> values;
        std::uint32_t size = 0;
        bool gaveUp = false;
        void add(Value value) {
            if (size == kMostValues) {
                gaveUp = true;
                return;
            }
            values[size++] = value;
        }
    };
    static constexpr std::uint32_t kMostValues = 16 * 1024;  // 128 KB an arena
    Arena& arenaOf(unsigned subset) { return (subset & extraBit_) != 0 ? extra_ : rack_; }
    const Arena& arenaOf(unsigned subset) const {
        return (subset & extraBit_) != 0 ? extra_ : rack_;
    }
    bool gaveUp() const { return rack_.gaveUp || extra_.gaveUp; }
    void makeNumbers(unsigned subset);
    // The numbers of each stand-in subset from `from` up to `to`.
    void makeNumbersOf(unsigned from, unsigned to);
    // A subset's values as a term or a side, made when first asked.
    Range termsOf(unsigned subset);
    Range sidesOf(unsigned subset);
    void makeTerms(unsigned subset);
    void makeSides(unsigned subset);
    // One way a subset reads as a side: the terms of `last` alone (negated after a leading
    // minus), or the side `before`, a sign and the term `last`.
    struct SideWay {
        unsigned before = 0, last = 0;
        bool minus = false, plus = false;
    };
    // Gives `way` each way a subset reads as a side, until it returns true.
    template <typename Way>
    bool anySideWay(unsigned subset, Way way);
    // Whether `value` is among a subset's values as a side, found from each way it reads as
    // one, without making its own values.
    bool sideHolds(unsigned subset, Value value);
    // Whether a subset's values, sorted, hold `value`.
    bool holds(unsigned subset, Range values, Value value) const;
    Range close(unsigned subset, std::uint32_t from);
    bool meet(unsigned a, Range x, unsigned b, Range y) const;
    bool meet(unsigned a, Range x, unsigned b, Range y, unsigned c, Range z) const;

    // The rack's tiles but the equals, equal tiles side by side, then the added tile.
    std::array<TileCode, 9> tiles_{};
    int rackCount_ = 0;
    int count_ = 0;
    // Each rack position's place in tiles_, and the positions of the equals and the blanks.
    std::array<std::uint8_t, 8> placeOf_{};
    unsigned equalsPositions_ = 0, blankPositions_ = 0;
    TileCode added_ = -1;    // the added tile, 0 for none
    unsigned extraBit_ = 0;  // the added tile's, 0 when it is an equals or none
    int extraEquals_ = 0;
    bool extraNotJudged_ = false;  // the added tile is a blank
    unsigned numberTiles_ = 0;     // digits and two-digit tiles
    unsigned noSigns_ = 0;         // every tile but "+", "-" and their dual
    // Each subset by the lowest positions of each kind of tile it holds: subsets of equal tiles
    // have equal values, so only the stand-ins are worked out.
    std::array<std::uint16_t, kMostSubsets> standIn_;
    // Bit 0: the subset's counts allow a term, bit 1: a side.
    std::array<std::uint8_t, kMostSubsets> mayBe_;
    // Its digits, two-digit tiles, signs, minus signs, and times and divide signs: a byte
    // each, from the lowest, in one word.
    static constexpr std::uint64_t kOneDigit = 1, kOneTwoDigit = 1ull << 8, kOneSign = 1ull << 16,
                                   kOneMinus = 1ull << 24, kOneTimes = 1ull << 32;
    std::array<std::uint64_t, kMostSubsets> counts_;
    // Values as a number (none for a subset that is not one), and as a term and a side once
    // made.
    std::array<Range, kMostSubsets> numbers_{};
    std::array<Range, kMostSubsets> terms_, sides_;
    std::array<std::uint8_t, kMostSubsets> made_{};  // bit 0: terms_ made, bit 1: sides_
    // Verdicts on the sets of tiles with the added tile: 0 unknown, 1 no equation, 2 maybe.
    std::array<std::array<std::uint8_t, kMostSubsets>, 2> verdicts_{};  // by equals less one
    // The values of the rack's subsets, and of the subsets with the added tile.
    Arena rack_, extra_;
    std::unique_ptr<Value[]> scratch_;  // for sorting values
};

}  // namespace zelqor
