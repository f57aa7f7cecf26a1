#pragma once
#include <array>
#include <cstdint>

#include "ai/listing/codes.h"
#include "ai/listing/line_reader.h"
#include "ai/listing/listing_context.h"
#include "ai/listing/placement.h"

namespace zelqor {

// The form of a line alone, without the values: numbers, operators and equals in an order
// the equation check could accept. A line read tile by tile is in one of ten forms; each tile
// class moves it to another or refuses it. The automaton lets through every line the line
// reader lets through (it knows nothing of "0" or of values), so a placement whose rest cannot
// be formed from the tiles left has no candidate there, and its listing is spared that subtree.
namespace form {

enum Class : std::uint8_t { kDigit, kTwoDigit, kPlus, kMinus, kTimesDivide, kEquals, kClasses };

// A form: what the line expects next (a side's start, a number, or more of a number with
// room for 0, 1 or 2 digits), and whether it has had an equals.
constexpr int kForms = 10;
constexpr int kRefused = -1;
constexpr int kSideStart = 0;
constexpr int kNumber = 1;
constexpr int kInNumber = 2;  // + the digits it may still take
constexpr int kHadEquals = 5;

constexpr Class classOf(TileCode code) {
    switch (tileClass(code)) {
        case 1:
            return kDigit;
        case 2:
            return kTwoDigit;
        case 3:
            return isMinus(code) ? kMinus : kPlus;
        case 4:
            return kTimesDivide;
        default:
            return kEquals;
    }
}

// The form after a tile of class `c` in form `f`.
constexpr int after(int f, Class c) {
    const int equals = f >= kHadEquals ? kHadEquals : 0;
    const int expect = f - equals;
    const bool inNumber = expect >= kInNumber;
    switch (c) {
        case kDigit:
            if (!inNumber) return equals + kInNumber + 2;
            return expect > kInNumber ? f - 1 : kRefused;
        case kTwoDigit:
            return inNumber ? kRefused : equals + kInNumber;
        case kPlus:
        case kTimesDivide:
            return inNumber ? equals + kNumber : kRefused;
        case kMinus:
            return inNumber || expect == kSideStart ? equals + kNumber : kRefused;
        case kEquals:
            return inNumber ? kHadEquals + kSideStart : kRefused;
        case kClasses:
            break;
    }
    return kRefused;
}

// A line may end in this form.
constexpr bool mayEnd(int f) { return f >= kHadEquals + kInNumber; }

// The form a reader is in.
inline int formOf(const LineReader& reader) {
    static_assert(kSideStart == 0 && kNumber == 1 && kInNumber == 2);
    return (reader.hasEquals() ? kHadEquals : 0) + reader.expecting();
}

}  // namespace form

// Whether the rest of a placement's main line can still be formed: from a depth, with the
// tiles left, each new cell taking a tile its cross line accepts a code of, and the committed
// tiles read in their places. Verdicts are kept for the placement being listed.
class FormLookahead {
public:
    // Forgets the verdicts of the turn before: they hold for its rack.
    void startTurn(const ListingContext& context);
    // For a placement read along its line.
    void start(const Placement& p);

    // The tiles `left` can fill the cells from `depth` on so that the line, in form `f`
    // before that depth's tile, ends as an equation may. The tiles left are the rack less one
    // tile per depth.
    bool canFinish(int depth, unsigned left, int f) {
        left = standsFor_[left];
        std::uint16_t& known = verdicts_[index(left, f)];
        if ((known >> 1) == generation_) return (known & 1) != 0;
        const bool verdict = search(depth, left, f);
        verdicts_[index(left, f)] = static_cast<std::uint16_t>(generation_ << 1 | verdict);
        return verdict;
    }

private:
    // Each depth lays one tile of the rack, so the tiles left name the depth.
    static std::size_t index(unsigned left, int f) {
        return static_cast<std::size_t>(left) * form::kForms + static_cast<std::size_t>(f);
    }
    bool search(int depth, unsigned left, int f);
    void forget();
    // Fills standsFor_ for the shape in hand.
    void groupAlikeTiles();

    // What the verdicts depend on besides the rack.
    struct Shape {
        int length = 0;
        // The classes each group's tile can be laid as at each depth.
        std::array<std::array<std::uint8_t, kMaxSequenceLength>, kMaxSequenceLength> classes{};
        // Each form after the committed tiles read after each depth's tile.
        std::array<std::array<std::int8_t, form::kForms>, kMaxSequenceLength> afterGap{};
        bool operator==(const Shape&) const = default;
    };

    const ListingContext* context_ = nullptr;
    std::array<std::uint8_t, kMaxSequenceLength> groupClasses_{};  // each group's, one bit each
    Shape shape_;
    // Verdicts by tiles left and form: the generation that found them, and the verdict.
    std::array<std::uint16_t, 256 * form::kForms> verdicts_{};
    std::uint16_t generation_ = 0;
    // Each set of tiles left, as the set that stands for it in the verdicts: tiles whose
    // classes agree at every depth of the shape can stand in for each other, so only how many
    // of each kind are left matters.
    std::array<std::uint8_t, 256> standsFor_{};
    // The kinds of the rack positions that standsFor_ was filled for: most shapes share them.
    std::array<std::uint8_t, kMaxSequenceLength> standsForKinds_{};
};

}  // namespace zelqor
