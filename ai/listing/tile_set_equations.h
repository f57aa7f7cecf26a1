#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/tiles.h"

namespace zelqor {

// Whether a rack's tiles and one tile more, every one laid, can read as an equation in some
// order. It works with the values each part of the set can make as a side (numbers of up to
// three digits, terms of "x" and "%", sides of "+" and "-" with a leading minus), met at the
// equals, so it costs what the set's parts are worth rather than what its orders are; the
// rack's own parts are worked out once for all the tiles added to it. It answers no only for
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
    // divide by one but 0) keeps to residues, so a set whose parts share no residue shares no
    // value. Two different values share both residues too rarely to matter, and then the set
    // is only judged possible.
    using Value = std::uint64_t;
    // The values of one part, as a sorted range of its arena: the rack's for a part without
    // the added tile, the added tile's for one with it.
    struct Range {
        std::uint32_t from = 0, to = 0;
    };
    static constexpr int kMostParts = 512;  // parts of up to nine tiles besides the equals

    // Fills the classes, each part's stand-in and what each part may be by its counts alone.
    void prepare();
    // Whether the sides can share out the tiles, with this many equals between them.
    bool mayRead(int equals);
    std::vector<Value>& arenaOf(unsigned part) { return (part & extraBit_) != 0 ? extra_ : rack_; }
    const std::vector<Value>& arenaOf(unsigned part) const {
        return (part & extraBit_) != 0 ? extra_ : rack_;
    }
    void makeNumbers(unsigned part);
    // A part's values as a term or a side, made when first asked.
    Range termsOf(unsigned part);
    Range sidesOf(unsigned part);
    void makeTerms(unsigned part);
    void makeSides(unsigned part);
    // Appends a value to the arena of `part`, or gives up when it is full.
    void add(unsigned part, Value value);
    // The arena of `part` is full: the sets it is in are not judged.
    void giveUp(unsigned part) { ((part & extraBit_) != 0 ? extraGaveUp_ : rackGaveUp_) = true; }
    Range close(unsigned part, std::uint32_t from);
    bool meet(unsigned a, Range x, unsigned b, Range y) const;
    bool meet(unsigned a, Range x, unsigned b, Range y, unsigned c, Range z) const;

    // The rack's tiles but the equals, equal tiles side by side, then the added tile.
    std::array<TileCode, 9> tiles_{};
    int rackCount_ = 0, rackEquals_ = 0;
    int count_ = 0;
    unsigned extraBit_ = 0;     // the added tile's, 0 when it is an equals
    unsigned numberTiles_ = 0;  // digits and two-digit tiles
    unsigned noSigns_ = 0;      // every tile but "+", "-" and their dual
    // Each part by the lowest positions of each kind of tile it holds: parts of equal tiles
    // have equal values, so only the stand-ins are worked out.
    std::array<std::uint16_t, kMostParts> standIn_{};
    // Bit 0: the part's counts allow a term, bit 1: a side.
    std::array<std::uint8_t, kMostParts> mayBe_{};
    std::array<Range, kMostParts> numbers_{}, terms_{}, sides_{};
    std::array<std::uint8_t, kMostParts> made_{};  // bit 0: terms_ made, bit 1: sides_
    std::vector<Value> rack_, extra_;
    bool rackGaveUp_ = false, extraGaveUp_ = false;
};

}  // namespace zelqor
