#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/tiles.h"

namespace zelqor {

// Whether a rack's tiles and one tile more, every one laid, can read as an equation in some
// order. It works with the values each subset of the set can make as a side (numbers of up to
// three digits, terms of "x" and "%", sides of "+" and "-" with a leading minus), met at the
// equals, so it costs what the set's subsets are worth rather than what its orders are; the
// rack's own subsets are worked out once for all the tiles added to it. It answers no only for
// a set of which the line reader refuses every order, and so the equation check too; it
// answers yes for what it does not judge: a blank, three equals or more, more values than it
// keeps. It keeps its working memory, so each lister has its own.
class TileSetEquations {
public:
    // Judges sets of `rack`, of up to eight tiles, and one more tile from now on.
    void startRack(std::span<const TileCode> rack);
    // Whether the rack and `extra`, every tile laid, may read as an equation.
    bool mayFormEquation(TileCode extra);

private:
    // A value as its residues modulo two primes near 2^32, in one word: equal values have
    // equal residues, and all a side can do to a value (add, subtract, multiply by a number,
    // divide by one but 0) keeps to residues, so sides that share no residue share no
    // value. Two different values share both residues too rarely to matter, and then the set
    // is only judged possible.
    using Value = std::uint64_t;
    // The values of one subset, as a sorted range of its arena: the rack's for a subset without
    // the added tile, the added tile's for one with it.
    struct Range {
        std::uint32_t from = 0, to = 0;
    };
    static constexpr int kMostSubsets = 512;  // subsets of up to nine tiles besides the equals

    // Fills the classes, and each subset's stand-in, counts and what it may be by its counts
    // alone, for the subsets from `from` on (those before it are as they were).
    void prepare(unsigned from);
    // Whether the sides can share out the tiles, with this many equals between them.
    bool mayRead(int equals);
    std::vector<Value>& arenaOf(unsigned subset) {
        return (subset & extraBit_) != 0 ? extra_ : rack_;
    }
    const std::vector<Value>& arenaOf(unsigned subset) const {
        return (subset & extraBit_) != 0 ? extra_ : rack_;
    }
    void makeNumbers(unsigned subset);
    // A subset's values as a term or a side, made when first asked.
    Range termsOf(unsigned subset);
    Range sidesOf(unsigned subset);
    void makeTerms(unsigned subset);
    void makeSides(unsigned subset);
    // Appends a value to the arena of `subset`, or gives up when it is full.
    void add(unsigned subset, Value value);
    // The arena of `subset` is full: the sets it is in are not judged.
    void giveUp(unsigned subset) {
        ((subset & extraBit_) != 0 ? extraGaveUp_ : rackGaveUp_) = true;
    }
    Range close(unsigned subset, std::uint32_t from);
    bool meet(unsigned a, Range x, unsigned b, Range y) const;
    bool meet(unsigned a, Range x, unsigned b, Range y, unsigned c, Range z) const;

    // The rack's tiles but the equals, equal tiles side by side, then the added tile.
    std::array<TileCode, 9> tiles_{};
    int rackCount_ = 0, rackEquals_ = 0;
    int count_ = 0;
    unsigned extraBit_ = 0;     // the added tile's, 0 when it is an equals
    unsigned numberTiles_ = 0;  // digits and two-digit tiles
    unsigned noSigns_ = 0;      // every tile but "+", "-" and their dual
    // Each subset by the lowest positions of each kind of tile it holds: subsets of equal tiles
    // have equal values, so only the stand-ins are worked out.
    std::array<std::uint16_t, kMostSubsets> standIn_{};
    // Bit 0: the subset's counts allow a term, bit 1: a side.
    std::array<std::uint8_t, kMostSubsets> mayBe_{};
    // Its digits, two-digit tiles, signs, minus signs, times and divide signs.
    std::array<std::array<std::uint8_t, 5>, kMostSubsets> counts_{};
    std::array<Range, kMostSubsets> numbers_{}, terms_{}, sides_{};
    std::array<std::uint8_t, kMostSubsets> made_{};  // bit 0: terms_ made, bit 1: sides_
    std::vector<Value> rack_, extra_;
    bool rackGaveUp_ = false, extraGaveUp_ = false;
};

}  // namespace zelqor
