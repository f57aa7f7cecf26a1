#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ai/policy/tile_sequence.h"

namespace zelqor {

// Every ordered pick of the computer's tiles for one turn, in the trial orders the
// search consumes. A sequence is stored as the rack-array positions it picks (one byte
// each, 0 = unused slot) so that eight tiles' 109 600 picks, held three times, stay small.
class SequenceStore {
public:
    // Lists every ordered pick of 1..n of rack[0..n-1] into the master list.
    void listSequences(const TileSequence& rack, int n);

    // Reorders the master list by length: every sequence of the first length, in listing
    // order, then the second, and so on; the work lists and backups follow.
    void order(const LengthOrder& lengths);
    void orderLongestFirst() { order(kLongestFirst); }
    void orderShortestFirst() { order(kShortestFirst); }
    void orderEndgame() { order(kEndgame); }

    // Takes the front of the master list; false when it is empty.
    bool nextSequence(TileSequence& out);
    // Takes the front of the work list of length `length`; false when empty or out of range.
    bool nextSequenceOfLength(int length, TileSequence& out);
    // Appends the backup of `length` to the back of its work list.
    void refillLength(int length);

    int tileCount() const { return tileCount_; }
    std::size_t masterSize() const { return master_.size() - masterHead_; }
    std::size_t workSize(int length) const;

private:
    using Packed = std::array<std::uint8_t, kMaxSequenceLength>;  // rack position + 1

    struct Queue {
        std::vector<Packed> items;
        std::size_t head = 0;
        bool empty() const { return head == items.size(); }
    };

    void pick(std::array<std::uint8_t, kMaxSequenceLength> pool, Packed prefix, int k);
    TileSequence unpack(const Packed& p) const;
    static int lengthOf(const Packed& p);

    TileSequence rack_{};
    int tileCount_ = 0;
    std::vector<Packed> master_;
    std::size_t masterHead_ = 0;
    std::array<Queue, kMaxSequenceLength + 1> work_;
    std::array<std::vector<Packed>, kMaxSequenceLength + 1> backup_;
};

// Number of ordered picks of 1..n distinct positions: sum of n!/(n-m)!.
constexpr int sequenceCount(int n) {
    int total = 0;
    int term = 1;
    for (int m = 1; m <= n; ++m) {
        term *= n - m + 1;
        total += term;
    }
    return total;
}

}  // namespace zelqor
