#pragma once
#include <array>

#include "ai/policy/tile_sequence.h"
#include "game/tiles.h"

namespace zelqor {

// Every combination of meanings for the wildcards (blank, "+/-", "x/%") of one sequence,
// handed out one at a time, the first wildcard changing slowest. Nothing is listed in
// advance: four blanks and four dual operators would give over seven million.
class WildcardExpander {
public:
    // Fills the meaning table and drops any pending resolutions.
    void prepareExpander();
    // Starts handing out every resolution of `wildcards[0..count-1]`; count < 1 gives none.
    void expandWildcards(const TileSequence& wildcards, int count);
    // The next resolution (slot d = meaning of the d-th wildcard, then zeros); false,
    // leaving `out` alone, when none is left.
    bool nextResolution(TileSequence& out);

    // Meaning table entries: 0..25 a blank, 26..27 "x/%", 28..29 "+/-".
    static constexpr std::array<TileCode, 30> kMeanings{
        100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 210, 211,  212,  213,  214,
        215, 216, 217, 218, 219, 220, 434, 999, 332, 433, 331, 1434, 1433, 1332, 1331};

private:
    struct Choices {
        int first = 0;
        int count = 0;
    };
    static Choices choicesOf(TileCode wildcard);

    std::array<TileCode, 30> meanings_{};
    std::array<Choices, kMaxSequenceLength> choices_{};
    std::array<int, kMaxSequenceLength> position_{};  // index of the current choice, per wildcard
    int count_ = 0;
    bool pending_ = false;
};

// Substitutes a resolution into the unresolved sequence: the k-th wildcard in slot order
// takes resolution[k]. Returns the number of wildcards.
int substituteWildcards(const TileSequence& unresolved, const TileSequence& resolution,
                        TileSequence& out);
// The wildcard codes of `sequence` in slot order, zeros behind; returns their number.
int listWildcards(const TileSequence& sequence, TileSequence& wildcards);

}  // namespace zelqor
