#include "ai/listing/tile_set_equations.h"

#include <algorithm>
#include <bit>

namespace zelqor {
namespace {

constexpr int kPlus = 31, kMinus = 32, kTimes = 33, kDivide = 34;

bool isSign(TileCode t) { return tileClass(t) == 3; }
// A number is of three tiles at most; clearing bits is cheaper than counting them where the
// processor has no instruction for it.
constexpr bool atMostThree(unsigned bits) {
    bits &= bits - 1;
    bits &= bits - 1;
    return (bits & (bits - 1)) == 0;
}
static_assert(atMostThree(0b10101) && !atMostThree(0b1111));
bool mayBePlus(TileCode t) { return identity(t) != kMinus; }
bool mayBeMinus(TileCode t) { return identity(t) != kPlus; }
bool mayBeTimes(TileCode t) { return identity(t) != kDivide; }
bool mayBeDivide(TileCode t) { return identity(t) != kTimes; }

// Values by their residues modulo two primes: the high word modulo the first, the low word
// modulo the second. Every number of a line is below 1000, and so below both.
constexpr std::uint64_t kPrimes[2] = {4294967291u, 4294967279u};
constexpr int kMostNumber = 999;

constexpr std::uint64_t inverse(std::uint64_t n, std::uint64_t p) {
    // Extended Euclid: n * x = 1 modulo p.
    std::int64_t r0 = static_cast<std::int64_t>(p), r1 = static_cast<std::int64_t>(n);
    std::int64_t x0 = 0, x1 = 1;
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        const std::int64_t r = r0 - q * r1, x = x0 - q * x1;
        r0 = r1;
        r1 = r;
        x0 = x1;
        x1 = x;
    }
    return static_cast<std::uint64_t>(x0 < 0 ? x0 + static_cast<std::int64_t>(p) : x0);
}
struct Inverses {
    std::array<std::array<std::uint32_t, kMostNumber + 1>, 2> of{};
    constexpr Inverses() {
        for (int k = 0; k < 2; ++k)
            for (int n = 1; n <= kMostNumber; ++n)
                of[k][n] =
                    static_cast<std::uint32_t>(inverse(static_cast<std::uint64_t>(n), kPrimes[k]));
    }
};
constexpr Inverses kInverses{};

constexpr std::uint64_t pack(std::uint64_t high, std::uint64_t low) { return high << 32 | low; }
constexpr std::uint64_t high(std::uint64_t v) { return v >> 32; }
constexpr std::uint64_t low(std::uint64_t v) { return v & 0xffffffffu; }

constexpr std::uint64_t valueOfNumber(int n) {
    return pack(static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(n));
}
// A number's own value back from its residues.
constexpr int numberOf(std::uint64_t v) { return static_cast<int>(low(v)); }
// Residues below their prime, added or subtracted, need at most one prime taken off.
constexpr std::uint64_t reduced(std::uint64_t r, std::uint64_t p) { return r >= p ? r - p : r; }
constexpr std::uint64_t sum(std::uint64_t a, std::uint64_t b) {
    return pack(reduced(high(a) + high(b), kPrimes[0]), reduced(low(a) + low(b), kPrimes[1]));
}
constexpr std::uint64_t difference(std::uint64_t a, std::uint64_t b) {
    return pack(reduced(high(a) + kPrimes[0] - high(b), kPrimes[0]),
                reduced(low(a) + kPrimes[1] - low(b), kPrimes[1]));
}
constexpr std::uint64_t negated(std::uint64_t a) { return difference(0, a); }
constexpr std::uint64_t product(std::uint64_t a, int n) {
    return pack(high(a) * static_cast<std::uint64_t>(n) % kPrimes[0],
                low(a) * static_cast<std::uint64_t>(n) % kPrimes[1]);
}
constexpr std::uint64_t quotient(std::uint64_t a, int n) {
    return pack(high(a) * kInverses.of[0][n] % kPrimes[0],
                low(a) * kInverses.of[1][n] % kPrimes[1]);
}
static_assert(quotient(product(valueOfNumber(7), 12), 12) == valueOfNumber(7));
static_assert(sum(quotient(valueOfNumber(1), 3), quotient(valueOfNumber(2), 3)) ==
              valueOfNumber(1));
static_assert(sum(negated(valueOfNumber(5)), valueOfNumber(5)) == 0);

// Values are kept in the order of a key that spreads them evenly, which residues do not (a
// whole number's are itself): one pass by the key's top bits leaves buckets of a few values.
// Multiplying by an odd number keeps values apart.
constexpr std::uint64_t orderKey(std::uint64_t v) { return v * 0x9e3779b97f4a7c15u; }
bool before(std::uint64_t a, std::uint64_t b) { return orderKey(a) < orderKey(b); }

// Sorts a few values by their key, in place.
void insertionSort(std::uint64_t* first, std::uint64_t* last) {
    for (std::uint64_t* i = first + 1; i < last; ++i) {
        const std::uint64_t v = *i;
        std::uint64_t* j = i;
        for (; j != first && before(v, *(j - 1)); --j) *j = *(j - 1);
        *j = v;
    }
}

// Sorts values by their key with the help of `scratch`, as large.
void sortValues(std::uint64_t* begin, std::uint64_t* end, std::uint64_t* scratch) {
    const auto n = static_cast<std::size_t>(end - begin);
    constexpr std::size_t kBucketedFrom = 16;
    if (n < kBucketedFrom) return insertionSort(begin, end);
    constexpr int kMostBits = 10;
    const int bits = std::min(static_cast<int>(std::bit_width(n)) - 2, kMostBits);
    const int shift = 64 - bits;
    const std::size_t buckets = std::size_t{1} << bits;
    std::array<std::uint32_t, (1u << kMostBits) + 1> start;
    std::fill(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(buckets) + 1, 0);
    for (const std::uint64_t* v = begin; v != end; ++v) ++start[(orderKey(*v) >> shift) + 1];
    for (std::size_t b = 1; b <= buckets; ++b) start[b] += start[b - 1];
    std::array<std::uint32_t, 1u << kMostBits> next;
    std::copy(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(buckets), next.begin());
    for (const std::uint64_t* v = begin; v != end; ++v) scratch[next[orderKey(*v) >> shift]++] = *v;
    for (std::size_t b = 0; b < buckets; ++b)
        insertionSort(scratch + start[b], scratch + start[b + 1]);
    std::copy(scratch, scratch + n, begin);
}

}  // namespace

TileSetEquations::Range TileSetEquations::close(unsigned subset, std::uint32_t from) {
    Arena& arena = arenaOf(subset);
    Value* begin = arena.values.get() + from;
    Value* end = arena.values.get() + arena.size;
    sortValues(begin, end, scratch_.get());
    arena.size = static_cast<std::uint32_t>(std::unique(begin, end) - arena.values.get());
    return {from, arena.size};
}

TileSetEquations::TileSetEquations() = default;

void TileSetEquations::startRack(std::span<const TileCode> rack) {
    rackCount_ = 0;
    equalsPositions_ = 0;
    blankPositions_ = 0;
    // The rack's positions but the equals, in the order of their tiles, so that equal tiles
    // lie side by side and a subset's stand-in takes the lowest of each kind.
    std::array<int, 8> order{};
    for (int i = 0; i < static_cast<int>(std::min<std::size_t>(rack.size(), 8)); ++i) {
        if (isEquals(rack[i]))
            equalsPositions_ |= 1u << i;
        else
            order[rackCount_++] = i;
        if (rack[i] == kBlank) blankPositions_ |= 1u << i;
    }
    std::stable_sort(order.begin(), order.begin() + rackCount_,
                     [&](int x, int y) { return rack[x] < rack[y]; });
    for (int k = 0; k < rackCount_; ++k) {
        tiles_[k] = rack[order[k]];
        placeOf_[order[k]] = static_cast<std::uint8_t>(k);
    }
    for (Arena* arena : {&rack_, &extra_})
        if (arena->values == nullptr)
            arena->values = std::make_unique_for_overwrite<Value[]>(kMostValues);
    if (scratch_ == nullptr) scratch_ = std::make_unique_for_overwrite<Value[]>(kMostValues);
    rack_.size = 0;
    made_.fill(0);
    rack_.gaveUp = rack.size() > 8;  // more tiles than it judges
    count_ = rackCount_;
    extraBit_ = 0;
    prepare(1);
    makeNumbersOf(1, 1u << rackCount_);
    added_ = -1;  // no tile is held for this rack yet, not even none
    addTile(0);
}

void TileSetEquations::addTile(TileCode extra) {
    // The verdicts and values of the tile already held stand.
    if (extra == added_) return;
    added_ = extra;
    count_ = rackCount_;
    extraBit_ = 0;
    extraEquals_ = isEquals(extra) ? 1 : 0;
    extraNotJudged_ = extra == kBlank;
    for (auto& verdicts : verdicts_) verdicts.fill(0);
    if (extra != 0 && !isEquals(extra) && !extraNotJudged_) {
        tiles_[count_++] = extra;
        extraBit_ = 1u << rackCount_;
    }
    // The rack's subsets keep their classes and values; only those with the added tile are new.
    prepare(1u << rackCount_);
    extra_.size = 0;
    extra_.gaveUp = false;
    if (extraBit_ == 0) return;
    std::fill(made_.begin() + extraBit_, made_.begin() + 2 * extraBit_, 0);
    makeNumbersOf(extraBit_, 2 * extraBit_);
}

void TileSetEquations::makeNumbersOf(unsigned from, unsigned to) {
    for (unsigned subset = from; subset < to; ++subset)
        if (standIn_[subset] == subset && atMostThree(subset) && (subset & ~numberTiles_) == 0)
            makeNumbers(subset);
}

bool TileSetEquations::mayFormEquation(unsigned positions) {
    if (rack_.gaveUp || extraNotJudged_ || (positions & blankPositions_) != 0) return true;
    const int equals = std::popcount(positions & equalsPositions_) + extraEquals_;
    // Every line needs an equals; three or more are not judged.
    if (equals == 0) return false;
    if (equals > 2) return true;
    unsigned set = extraBit_;
    for (unsigned bits = positions & ~equalsPositions_; bits != 0; bits &= bits - 1)
        set |= 1u << placeOf_[std::countr_zero(bits)];
    // Sets of equal tiles have one verdict, their stand-in's.
    set = standIn_[set];
    std::uint8_t& verdict = verdicts_[equals - 1][set];
    if (verdict == 0) verdict = mayRead(set, equals) ? 2 : 1;
    return verdict == 2;
}

void TileSetEquations::prepare(unsigned from) {
    std::array<unsigned, 9> alike{};
    // Per tile: what it adds to the counts, a byte each.
    std::array<std::uint64_t, 9> adds{};
    numberTiles_ = 0;
    noSigns_ = 0;
    for (int i = 0; i < count_; ++i) {
        const TileCode t = tiles_[i];
        // The added tile stands for none of the rack's.
        for (int j = 0; j < rackCount_ && i < rackCount_; ++j)
            if (tiles_[j] == t) alike[i] |= 1u << j;
        alike[i] |= 1u << i;
        switch (tileClass(t)) {
            case 1:
                adds[i] = kOneDigit;
                numberTiles_ |= 1u << i;
                break;
            case 2:
                adds[i] = kOneTwoDigit;
                numberTiles_ |= 1u << i;
                break;
            case 3:
                adds[i] = kOneSign | (mayBeMinus(t) ? kOneMinus : 0);
                break;
            default:
                adds[i] = kOneTimes;
                break;
        }
        if (!isSign(t)) noSigns_ |= 1u << i;
    }
    standIn_[0] = 0;
    mayBe_[0] = 0;
    counts_[0] = 0;
    for (unsigned subset = from; subset < (1u << count_); ++subset) {
        const int top = std::bit_width(subset) - 1;
        const unsigned below = subset & ~(1u << top);
        const unsigned free = alike[top] & ~standIn_[below];
        standIn_[subset] = static_cast<std::uint16_t>(standIn_[below] | (free & (0u - free)));
        // Nine tiles at most: no count carries into the next.
        const std::uint64_t c = counts_[below] + adds[top];
        counts_[subset] = c;
        // A side of n numbers has n - 1 signs between them, and may begin with a minus; a
        // number is a two-digit tile or up to three digits.
        const auto count = [c](std::uint64_t one) { return static_cast<int>(c / one & 0xff); };
        const int digits = count(kOneDigit), twoDigit = count(kOneTwoDigit),
                  signs = count(kOneSign), minus = count(kOneMinus), times = count(kOneTimes);
        const int fewest = std::max((digits + 2) / 3 + twoDigit, 1), most = digits + twoDigit;
        const auto numbersFit = [&](int n) { return n >= fewest && n <= most; };
        std::uint8_t mayBe = 0;
        if (signs == 0 && numbersFit(times + 1)) mayBe |= 1;
        if (numbersFit(signs + times + 1) || (minus > 0 && numbersFit(signs + times))) mayBe |= 2;
        mayBe_[subset] = mayBe;
    }
}

void TileSetEquations::makeNumbers(unsigned subset) {
    Arena& out = arenaOf(subset);
    const std::uint32_t from = out.size;
    std::array<int, 3> at{};
    int count = 0;
    bool digitsOnly = true;
    for (unsigned bits = subset; bits != 0; bits &= bits - 1) {
        at[count++] = std::countr_zero(bits);
        digitsOnly = digitsOnly && tileClass(tiles_[at[count - 1]]) == 1;
    }
    if (count == 1) {
        out.add(valueOfNumber(identity(tiles_[at[0]])));
    } else if (digitsOnly) {
        // Every order of the digits but a leading "0".
        const auto byTile = [&](int a, int b) { return tiles_[a] < tiles_[b]; };
        std::sort(at.begin(), at.begin() + count, byTile);
        do {
            if (identity(tiles_[at[0]]) == 0) continue;
            int value = 0;
            for (int i = 0; i < count; ++i) value = value * 10 + identity(tiles_[at[i]]);
            out.add(valueOfNumber(value));
        } while (std::next_permutation(at.begin(), at.begin() + count, byTile));
    }
    numbers_[subset] = close(subset, from);
}

TileSetEquations::Range TileSetEquations::termsOf(unsigned subset) {
    if ((mayBe_[subset] & 1) == 0) return {};
    subset = standIn_[subset];
    if ((made_[subset] & 1) == 0) {
        made_[subset] |= 1;
        makeTerms(subset);
    }
    return terms_[subset];
}

TileSetEquations::Range TileSetEquations::sidesOf(unsigned subset) {
    if ((mayBe_[subset] & 2) == 0) return {};
    subset = standIn_[subset];
    if ((made_[subset] & 2) == 0) {
        made_[subset] |= 2;
        makeSides(subset);
    }
    return sides_[subset];
}

void TileSetEquations::makeTerms(unsigned subset) {
    // The subsets it is made of first: each subset's values lie together in its arena.
    for (unsigned signs = subset & ~numberTiles_; signs != 0; signs &= signs - 1) {
        const unsigned rest = subset & ~(1u << std::countr_zero(signs));
        const unsigned numbers = rest & numberTiles_;
        for (unsigned last = numbers; last != 0; last = (last - 1) & numbers)
            if (atMostThree(last) && (rest & ~last) != 0) termsOf(rest & ~last);
    }
    Arena& out = arenaOf(subset);
    const std::uint32_t from = out.size;
    for (std::uint32_t i = numbers_[subset].from; i < numbers_[subset].to; ++i)
        out.add(out.values[i]);
    // The last number of the term, after a "x" or "%", and the term before it.
    for (unsigned signs = subset & ~numberTiles_; signs != 0; signs &= signs - 1) {
        const int o = std::countr_zero(signs);
        const bool times = mayBeTimes(tiles_[o]), divide = mayBeDivide(tiles_[o]);
        const unsigned rest = subset & ~(1u << o);
        const unsigned numbers = rest & numberTiles_;
        for (unsigned last = numbers; last != 0; last = (last - 1) & numbers) {
            const unsigned before = rest & ~last;
            if (before == 0 || !atMostThree(last) || (mayBe_[before] & 1) == 0) continue;
            const unsigned number = standIn_[last];
            const Range ns = numbers_[number], ts = termsOf(before);
            const Value* na = arenaOf(number).values.get();
            const Value* ta = arenaOf(standIn_[before]).values.get();
            for (std::uint32_t j = ns.from; j < ns.to; ++j) {
                const int n = numberOf(na[j]);
                for (std::uint32_t i = ts.from; i < ts.to; ++i) {
                    if (times) out.add(product(ta[i], n));
                    if (divide && n != 0) out.add(quotient(ta[i], n));
                }
            }
        }
    }
    terms_[subset] = close(subset, from);
}

template <typename Way>
bool TileSetEquations::anySideWay(unsigned subset, Way way) {
    if ((mayBe_[subset] & 1) != 0 && way(SideWay{0, subset, false})) return true;
    for (unsigned signs = subset & ~noSigns_; signs != 0; signs &= signs - 1) {
        const int o = std::countr_zero(signs);
        const bool plus = mayBePlus(tiles_[o]), minus = mayBeMinus(tiles_[o]);
        const unsigned rest = subset & ~(1u << o);
        if (minus && (mayBe_[rest] & 1) != 0 && way(SideWay{0, rest, true})) return true;
        const unsigned lastTerms = rest & noSigns_;
        for (unsigned last = lastTerms; last != 0; last = (last - 1) & lastTerms) {
            const unsigned before = rest & ~last;
            if (before == 0 || (mayBe_[last] & 1) == 0 || (mayBe_[before] & 2) == 0) continue;
            if (way(SideWay{before, last, minus, plus})) return true;
        }
    }
    return false;
}

void TileSetEquations::makeSides(unsigned subset) {
    // The subsets it is made of first: each subset's values lie together in its arena.
    anySideWay(subset, [&](const SideWay w) {
        termsOf(w.last);
        if (w.before != 0) sidesOf(w.before);
        return false;
    });
    Arena& out = arenaOf(subset);
    const std::uint32_t from = out.size;
    anySideWay(subset, [&](const SideWay w) {
        const Range ts = termsOf(w.last);
        const Value* ta = arenaOf(standIn_[w.last]).values.get();
        if (w.before == 0) {
            if (w.minus)
                for (std::uint32_t j = ts.from; j < ts.to; ++j) out.add(negated(ta[j]));
            else
                for (std::uint32_t j = ts.from; j < ts.to; ++j) out.add(ta[j]);
            return false;
        }
        const Range ss = sidesOf(w.before);
        const Value* sa = arenaOf(standIn_[w.before]).values.get();
        const bool plus = w.plus, minus = w.minus;
        for (std::uint32_t i = ss.from; i < ss.to; ++i)
            for (std::uint32_t j = ts.from; j < ts.to; ++j) {
                if (plus) out.add(sum(sa[i], ta[j]));
                if (minus) out.add(difference(sa[i], ta[j]));
            }
        return false;
    });
    sides_[subset] = close(subset, from);
}

bool TileSetEquations::holds(unsigned subset, Range values, Value value) const {
    const Value* v = arenaOf(subset).values.get();
    return std::binary_search(v + values.from, v + values.to, value, before);
}

bool TileSetEquations::sideHolds(unsigned subset, Value value) {
    if ((mayBe_[subset] & 2) == 0) return false;
    return anySideWay(subset, [&](const SideWay w) {
        const Range ts = termsOf(w.last);
        if (w.before == 0) return holds(w.last, ts, w.minus ? negated(value) : value);
        const Range ss = sidesOf(w.before);
        const Value* ta = arenaOf(standIn_[w.last]).values.get();
        for (std::uint32_t j = ts.from; j < ts.to; ++j) {
            // value = side + term, or side - term.
            if (w.plus && holds(w.before, ss, difference(value, ta[j]))) return true;
            if (w.minus && holds(w.before, ss, sum(value, ta[j]))) return true;
        }
        return false;
    });
}

bool TileSetEquations::meet(unsigned a, Range x, unsigned b, Range y) const {
    const Value *xa = arenaOf(a).values.get(), *ya = arenaOf(b).values.get();
    for (std::uint32_t i = x.from, j = y.from; i < x.to && j < y.to;) {
        if (xa[i] == ya[j]) return true;
        if (before(xa[i], ya[j]))
            ++i;
        else
            ++j;
    }
    return false;
}

bool TileSetEquations::meet(unsigned a, Range x, unsigned b, Range y, unsigned c, Range z) const {
    const Value *xa = arenaOf(a).values.get(), *ya = arenaOf(b).values.get(),
                *za = arenaOf(c).values.get();
    for (std::uint32_t i = x.from, j = y.from, k = z.from; i < x.to && j < y.to && k < z.to;) {
        const std::uint64_t most = std::max({orderKey(xa[i]), orderKey(ya[j]), orderKey(za[k])});
        if (orderKey(xa[i]) == most && orderKey(ya[j]) == most && orderKey(za[k]) == most)
            return true;
        if (orderKey(xa[i]) < most) ++i;
        if (orderKey(ya[j]) < most) ++j;
        if (orderKey(za[k]) < most) ++k;
    }
    return false;
}

bool TileSetEquations::mayRead(unsigned set, int equals) {
    // A number on each side of each equals.
    if (std::popcount(set) < equals + 1) return false;
    // Each way to share the tiles out between the sides, until two or three of them meet. The
    // order of the sides does not matter: the first holds the set's lowest tile, the second
    // the lowest of the rest.
    const auto others = [](unsigned tiles) { return tiles & (tiles - 1); };
    for (unsigned rest = others(set); rest != 0; rest = (rest - 1) & others(set)) {
        const unsigned a = set & ~rest;
        if (standIn_[a] != a || (mayBe_[a] & 2) == 0) continue;
        if (equals == 1) {
            if ((mayBe_[rest] & 2) == 0) continue;
            // A side of fewer tiles that has one value at most, such as a lone number, is
            // looked up in the other side's values, unless those are made already.
            const bool aFewer = std::popcount(a) <= std::popcount(rest);
            const unsigned few = aFewer ? a : rest, many = aFewer ? rest : a;
            const Range x = sidesOf(few);
            if (gaveUp()) return true;
            if (x.to - x.from > 1 || (made_[standIn_[many]] & 2) != 0) {
                if (meet(standIn_[few], x, standIn_[many], sidesOf(many)) || gaveUp()) return true;
            } else if (x.to > x.from) {
                if (sideHolds(many, arenaOf(few).values[x.from]) || gaveUp()) return true;
            }
            continue;
        }
        for (unsigned c = others(rest); c != 0; c = (c - 1) & others(rest)) {
            const unsigned b = rest & ~c;
            if ((mayBe_[b] & 2) == 0 || (mayBe_[c] & 2) == 0) continue;
            const Range x = sidesOf(a), y = sidesOf(b), z = sidesOf(c);
            if (gaveUp() || meet(a, x, standIn_[b], y, standIn_[c], z)) return true;
        }
    }
    return gaveUp();
}

}  // namespace zelqor
