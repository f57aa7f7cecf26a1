#include "ai/listing/line_forms.h"

#include <algorithm>
#include <bit>

namespace zelqor {
namespace {

// Each code id's class.
struct CodeClasses {
    std::array<std::uint8_t, 64> of{};
    constexpr CodeClasses() {
        for (int id = 0; id < 64; ++id) {
            const TileCode code = kCodeIds.code[id];
            of[id] = code == 0 || isWildcard(code) ? form::kClasses : form::classOf(code);
        }
    }
};
constexpr CodeClasses kCodeClasses{};

// form::after as a table.
struct AfterTable {
    std::array<std::array<std::int8_t, form::kClasses>, form::kForms> form{};
    constexpr AfterTable() {
        for (int f = 0; f < form::kForms; ++f)
            for (int c = 0; c < form::kClasses; ++c)
                form[f][c] = static_cast<std::int8_t>(form::after(f, static_cast<form::Class>(c)));
    }
};
constexpr AfterTable kAfter{};

// The classes of the codes in a mask, one bit each.
std::uint8_t classesIn(CodeMask codes) {
    std::uint8_t classes = 0;
    for (; codes != 0; codes &= codes - 1) {
        const int c = kCodeClasses.of[std::countr_zero(codes)];
        if (c != form::kClasses) classes |= static_cast<std::uint8_t>(1u << c);
    }
    return classes;
}

}  // namespace

void FormLookahead::startTurn(const ListingContext& context) {
    context_ = &context;
    for (int g = 0; g < context.groups; ++g) groupClasses_[g] = classesIn(context.groupCodes[g]);
    shape_ = {};
    standsForKinds_ = {};  // a held tile is of its own kind at least: the next shape fills afresh
    forget();
}

void FormLookahead::forget() {
    if (++generation_ == 0x8000) {
        std::fill(verdicts_.begin(), verdicts_.end(), 0);
        generation_ = 1;
    }
}

void FormLookahead::start(const Placement& p) {
    const ListingContext& context = *context_;
    Shape shape;
    shape.length = p.length;
    for (int d = 0; d < p.length; ++d) {
        for (int g = 0; g < context.groups; ++g) {
            // Most cells take every code of a tile: its classes are known for the turn.
            const CodeMask codes = context.groupCodes[g] & p.crossAccepts[d];
            shape.classes[d][g] =
                codes == context.groupCodes[g] ? groupClasses_[g] : classesIn(codes);
        }
        const int gapFrom = p.mainPosition[d] + 1;
        const int gapTo = d == p.length - 1 ? p.mainCount : p.mainPosition[d + 1];
        std::array<form::Class, kLineLength> gap{};
        for (int pos = gapFrom; pos < gapTo; ++pos)
            gap[pos - gapFrom] = form::classOf(p.mainTiles[pos]);
        for (int f = 0; f < form::kForms; ++f) {
            int after = f;
            for (int i = 0; i < gapTo - gapFrom && after != form::kRefused; ++i)
                after = kAfter.form[after][gap[i]];
            shape.afterGap[d][f] = static_cast<std::int8_t>(after);
        }
    }
    // The verdicts hold for every placement of the same shape, such as the parts of one.
    if (shape == shape_) return;
    shape_ = shape;
    forget();
    groupAlikeTiles();
}

void FormLookahead::groupAlikeTiles() {
    const ListingContext& context = *context_;
    // A group's classes at every depth, a byte each, in one word.
    static_assert(kMaxSequenceLength <= 8);
    std::array<std::uint64_t, kMaxSequenceLength> classesOf{};
    for (int d = 0; d < shape_.length; ++d)
        for (int g = 0; g < context.groups; ++g)
            classesOf[g] |= std::uint64_t{shape_.classes[d][g]} << (8 * d);
    // Each rack position's kind: every position of the groups whose classes agree at every
    // depth with its own group's.
    std::array<std::uint8_t, kMaxSequenceLength> kindOfGroup{};
    for (int g = 0; g < context.groups; ++g)
        for (int h = 0; h < context.groups; ++h)
            if (classesOf[g] == classesOf[h]) kindOfGroup[g] |= context.groupMask[h];
    std::array<std::uint8_t, kMaxSequenceLength> kindOf{};
    for (int i = 0; i < context.rack.tilesHeld; ++i)
        kindOf[i] = kindOfGroup[context.groupOf(context.rack.rackArray[i])];
    if (kindOf == standsForKinds_) return;
    standsForKinds_ = kindOf;
    // A set stands for itself with each kind's tiles moved to that kind's lowest positions:
    // the set without its highest position, and the lowest position of that one's kind not
    // yet taken.
    standsFor_[0] = 0;
    for (unsigned left = 1; left < (1u << context.rack.tilesHeld); ++left) {
        const int top = std::bit_width(left) - 1;
        const unsigned stands = standsFor_[left & ~(1u << top)];
        const unsigned free = kindOf[top] & ~stands;
        standsFor_[left] = static_cast<std::uint8_t>(stands | (free & (0u - free)));
    }
}

bool FormLookahead::search(int depth, unsigned left, int f) {
    if (depth == shape_.length) return form::mayEnd(f);
    const ListingContext& context = *context_;
    for (unsigned groups = context.groupsIn[left]; groups != 0; groups &= groups - 1) {
        const int g = std::countr_zero(groups);
        const unsigned rest = left & ~context.takenFrom[left][g];
        for (unsigned classes = shape_.classes[depth][g]; classes != 0; classes &= classes - 1) {
            const int laid = kAfter.form[f][std::countr_zero(classes)];
            if (laid == form::kRefused) continue;
            const int next = shape_.afterGap[depth][laid];
            if (next != form::kRefused && canFinish(depth + 1, rest, next)) return true;
        }
    }
    return false;
}

}  // namespace zelqor
