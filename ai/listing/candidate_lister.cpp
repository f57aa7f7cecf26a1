#include "ai/listing/candidate_lister.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

#include "rules/equations.h"
#include "rules/scoring.h"

namespace zelqor {
namespace {

// Memo states of a rest of a line, besides a memo's index: no memo for good, or met so many
// times without one (kUnseen - times).
constexpr int kNoMemo = -1;
constexpr int kUnseen = -2;
// A memo costs more to build than a plain listing of its rest: a rest is listed the plain way
// this many times before its memo is built.
constexpr int kPlainListings = 2;

// A placement of fewer tiles is listed without the form lookahead: its verdicts would cost
// more to find than the subtrees they spare.
constexpr int kFormsFrom = 6;

// The completions a lister keeps in one turn, 768 KB: a turn that would need more lists the
// rests it meets later the plain way. Only the heaviest openings reach it (two blanks with
// dual operators), and pay a little time for it; the pages a turn touches stay the process's,
// so the bound is what a game left open all evening holds for its memos. The arena is
// reserved once at this size and never moves; its pages are the system's until used.
constexpr std::size_t kMostCompletions = 48 * 1024;

bool fitsInMemo(const LineReader::Value& value) {
    return value.num >= INT32_MIN && value.num <= INT32_MAX && value.den <= INT32_MAX;
}

// Per set of eight bits, the sets that hold it, one bit each.
struct Supersets {
    std::array<std::array<std::uint64_t, 4>, 256> of{};
    constexpr Supersets() {
        for (unsigned set = 0; set < 256; ++set)
            for (unsigned more = 0; more < 256; ++more)
                if ((more & set) == set) of[set][more >> 6] |= std::uint64_t{1} << (more & 63);
    }
};
constexpr Supersets kSupersets{};

// Ordered picks of b out of a: a! / (a - b)!.
constexpr std::uint32_t picks(int a, int b) {
    std::uint32_t total = 1;
    for (int i = 0; i < b; ++i) total *= static_cast<std::uint32_t>(a - i);
    return total;
}

}  // namespace

ListingCounts& ListingCounts::operator+=(const ListingCounts& other) {
    placements += other.placements;
    nodes += other.nodes;
    leaves += other.leaves;
    legal += other.legal;
    return *this;
}

CandidateLister::CandidateLister() = default;

void CandidateLister::startTurn(const ListingContext& context, const Board& committed,
                                const std::atomic<bool>& running) {
    context_ = &context;
    running_ = &running;
    board_ = committed;
    prepared_ = nullptr;
    forms_.startTurn(context);
    // Of two tiles, one can be the equals and the other the number that ends the line.
    const auto& rack = context.rack;
    numberAfterEquals_.fill(-1);
    for (int i = 0; i < rack.tilesHeld; ++i)
        for (int j = 0; j < rack.tilesHeld; ++j) {
            const TileCode equals = rack.rackArray[i], number = rack.rackArray[j];
            if (i != j && (isEquals(equals) || equals == kBlank) && isNumber(number))
                numberAfterEquals_[(1u << i) | (1u << j)] =
                    static_cast<std::int8_t>(numberValue(number));
        }
    equationSetsKnown_.fill(0);
    tileSetsHaveRack_ = false;
    heldTile_ = -1;
    restsOfLines_.clear();
    memoIndex_.clear();
    memos_.clear();
    arena_.clear();
    arena_.reserve(kMostCompletions);
}

void CandidateLister::numberRests(const Placement& p) {
    restsNumbered_ = true;
    for (Step& step : steps_) step.rest = -1;
    if (!p.readAlongTheLine()) return;
    // From the line's end back: each rest is its first slot and the rest after it.
    std::array<std::uint64_t, kLineLength> slots{};
    const int count = lineSlots(p, context_->rackCodes, slots);
    std::array<int, kLineLength> rests{};
    int after = -1;
    for (int i = 0; i < count; ++i) {
        after = restsOfLines_.findOrInsert({slots[i], static_cast<std::uint64_t>(after)},
                                           static_cast<int>(restsOfLines_.size()));
        rests[i] = after;
    }
    for (int d = 1; d < p.length; ++d) steps_[d].rest = rests[count - 1 - p.mainPosition[d]];
}

bool CandidateLister::list(const Placement& p, std::vector<Candidate>& out, ListingCounts& counts,
                           const std::atomic<bool>& stop, int first,
                           const std::atomic<int>& liveMinValue) {
    const int minValue = liveMinValue.load(std::memory_order_relaxed);
    if (findsNothing(p, minValue, leftSets_)) return true;
    const ListingContext& context = *context_;
    const auto& rack = context.rack;
    firstGroup_ = first < 0 ? -1 : context.groupOf(rack.rackArray[first]);
    // Of equal tiles the first begins the sequences; the others begin none of their own.
    if (first >= 0 && (context.groupMask[firstGroup_] & ((1u << first) - 1)) != 0) return true;
    p_ = &p;
    minValue_ = minValue;
    liveMinValue_ = &liveMinValue;
    out_ = &out;
    counts_ = &counts;
    stop_ = &stop;
    abandoned_ = false;
    untilPoll_ = 0;
    prepare(p);

    Level& start = levels_[0];
    start.left = static_cast<std::uint8_t>((1u << rack.tilesHeld) - 1);
    start.score = p.fixedScore;
    start.reader = LineReader{};
    start.needKnown = false;
    if (p.readable)
        for (int i = 0; i < p.mainPosition[0]; ++i)
            start.reader.read(mainClass_[i], mainIdentity_[i]);
    const std::size_t from = out.size();
    nodes_ = 0;
    extend<false, 0>();
    counts.nodes += nodes_;
    if (abandoned_) return false;
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), trialOrder);
    return true;
}

bool CandidateLister::findsNothing(const Placement& p, int minValue) {
    const LeftSets* sets = nullptr;
    return findsNothing(p, minValue, sets);
}

bool CandidateLister::findsNothing(const Placement& p, int minValue, const LeftSets*& sets) {
    if (!p.accepted || p.valueBound < minValue) return true;
    for (int d = 0; d < p.length; ++d)
        if ((p.crossAccepts[d] & context_->rackCodes) == 0) return true;
    sets = equationSets(p);
    return sets != nullptr && !holds(*sets, (1u << context_->rack.tilesHeld) - 1);
}

const CandidateLister::LeftSets* CandidateLister::equationSets(const Placement& p) {
    // Shorter placements list faster than their tiles are judged.
    constexpr int kJudgedFrom = 6;
    const int committedCount = p.mainCount - p.length;
    if (p.length < kJudgedFrom || committedCount < 0 || committedCount > 1) return nullptr;
    TileCode committed = 0;
    for (int pos = 0; committedCount == 1 && committed == 0 && pos < p.mainCount; ++pos)
        committed = p.mainTiles[pos];
    // Every committed tile was laid as a code some tile has; any other is not judged.
    int id = -1;
    if (committed != 0) {
        if (committed < 0 || committed >= CodeIds::kMaxCode || kCodeIds.id[committed] < 0)
            return nullptr;
        id = kCodeIds.id[committed];
    }
    auto& sets = equationSets_[static_cast<std::size_t>(id + 1)];
    unsigned& known = equationSetsKnown_[static_cast<std::size_t>(id + 1)];
    if ((known >> p.length & 1) == 0) {
        TileSetEquations& tileSets = tileSets_ ? *tileSets_ : tileSets_.emplace();
        const auto& rack = context_->rack;
        if (!tileSetsHaveRack_) {
            tileSets.startRack(std::span<const TileCode>(rack.rackArray.data(),
                                                         static_cast<std::size_t>(rack.tilesHeld)));
            tileSetsHaveRack_ = true;
        }
        // The check holds one committed tile at a time and works a tile's sets out afresh
        // when it takes it again: a tile taken again has every length judged at once.
        const bool again = known != 0 && heldTile_ != committed;
        tileSets.addTile(committed);
        heldTile_ = committed;
        const unsigned all = (1u << rack.tilesHeld) - 1;
        for (int length = kJudgedFrom; length <= rack.tilesHeld; ++length) {
            if ((known >> length & 1) != 0 || (!again && length != p.length)) continue;
            known |= 1u << length;
            // The tiles left may end an equation when they hold all but some set of that
            // length that may.
            LeftSets& left = sets[length];
            left = {};
            // Each set of that many positions, the next from the last by moving its lowest
            // run of bits up by one.
            for (unsigned played = (1u << length) - 1; played <= all;) {
                if (tileSets.mayFormEquation(played))
                    for (int w = 0; w < 4; ++w) left[w] |= kSupersets.of[all & ~played][w];
                const unsigned low = played & (0u - played), up = played + low;
                played = up | (((played ^ up) >> 2) / low);
            }
        }
    }
    return &sets[p.length];
}

void CandidateLister::prepare(const Placement& p) {
    // The parts of one placement are listed one after another.
    const PlacementName name{p.direction, p.length, p.cells};
    if (prepared_ == &p && preparedName_ == name) return;
    prepared_ = &p;
    preparedName_ = name;
    ++stamp_;
    // A line's first equals needs a number after it: the last tile but one at the latest,
    // unless committed tiles follow the last new one.
    const bool tilesAfter = p.readable && p.mainPosition[p.length - 1] + 1 < p.mainCount;
    const int latestEquals = tilesAfter ? p.length - 1 : p.length - 2;
    for (int d = 0; d < p.length; ++d) {
        Step& step = steps_[d];
        step.cell = p.cells[d];
        step.column = columnOf(step.cell);
        step.row = rowOf(step.cell);
        step.last = d == p.length - 1;
        step.gapFrom = p.mainPosition[d] + 1;
        step.gapTo = step.last ? p.mainCount : p.mainPosition[d + 1];
        step.endsLine = p.readable && step.last && step.gapTo == step.gapFrom;
        step.equalsLate = d >= latestEquals;
        step.equalsAfter = p.equalsAfter[d];
    }
    for (int pos = 0; pos < p.mainCount; ++pos) {
        mainClass_[pos] = static_cast<std::uint8_t>(tileClass(p.mainTiles[pos]));
        mainIdentity_[pos] = static_cast<std::uint8_t>(identity(p.mainTiles[pos]));
    }
    for (int d = p.length - 1; d >= 0; --d) {
        const bool noGap = steps_[d].gapFrom == steps_[d].gapTo;
        steps_[d].twoFromTheEnd = d + 1 < p.length && steps_[d + 1].endsLine && noGap;
        steps_[d].endsFirstSide = d + 1 < p.length && steps_[d + 1].twoFromTheEnd && noGap;
    }
    restsNumbered_ = false;  // when a listing first reaches a side's start
    // Every meaning of a tile has its tile's points.
    for (int d = 0; d < p.length; ++d)
        for (int g = 0; g < context_->groups; ++g)
            steps_[d].gain[g] = p.weight[d] * points(context_->groupTile[g]);
    useForms_ = p.readable && p.length >= kFormsFrom;
    if (useForms_) forms_.start(p);
    sortWeights(p, weightsFrom_);
}

int CandidateLister::mostFrom(int depth, unsigned left) {
    Most& known = most_[left];
    if (known.stamp == stamp_) return known.most;
    const Placement& p = *p_;
    const auto& weights = weightsFrom_[depth];
    const auto& points = context_->sortedPoints[left];
    int most = 0;
    for (int j = 0; j < p.length - depth; ++j) most += weights[j] * points[j];
    if (leftSets_ != nullptr && !holds(*leftSets_, left)) most = kNoEquation;
    known = {most, stamp_};
    return most;
}

template <bool kCompleting>
void CandidateLister::extendFrom(int depth) {
    using Walk = void (CandidateLister::*)();
    static constexpr auto kWalks = []<int... kDepths>(std::integer_sequence<int, kDepths...>) {
        return std::array<Walk, sizeof...(kDepths)>{
            &CandidateLister::extend<kCompleting, kDepths>...};
    }
    (std::make_integer_sequence<int, kMaxSequenceLength + 1>{});
    (this->*kWalks[depth])();
}

// Depth first over the distinct tiles left; of equal tiles one stands for all, as the
// sequence listing gives equal sequences the first listing position of the first. Each depth
// is a function of its own, which finds its levels at fixed places.
template <bool kCompleting, int kDepth>
void CandidateLister::extend() {
    constexpr int depth = kDepth;
    const Placement& p = *p_;
    auto& levels = kCompleting ? completing_ : levels_;
    if (depth == p.length) {
        if constexpr (kCompleting) {
            // A completion whose value outgrew the reader, or the memo's 32 bits, cannot be
            // joined by value.
            const LineReader::Value value = levels[depth].reader.reference();
            // Nor does a memo fit that would overflow the arena.
            if (!levels[depth].reader.valuesKnown() || !fitsInMemo(value) ||
                arena_.size() == kMostCompletions) {
                abandoned_ = true;
                return;
            }
            Completion& c = arena_.emplace_back();
            c.num = static_cast<std::int32_t>(value.num);
            c.den = static_cast<std::int32_t>(value.den);
            for (int d = 0; d < p.length; ++d) c.codeIds[d] = kCodeIds.id[board_[p.cells[d]]];
        } else {
            keep(levels[depth]);
        }
        return;
    }
    if constexpr (kDepth < kMaxSequenceLength) {
        if (--untilPoll_ < 0) [[unlikely]] {
            untilPoll_ = 256;
            if (*stop_ || !*running_) abandoned_ = true;
            // The best found meanwhile on the other core sharpens the bound.
            if constexpr (!kCompleting)
                minValue_ = std::max(minValue_, liveMinValue_->load(std::memory_order_relaxed));
        }
        if (abandoned_) [[unlikely]]
            return;
        const Level& at = levels[depth];
        Level& next = levels[depth + 1];
        const Step& step = steps_[depth];
        const int cell = step.cell;
        const bool last = step.last;
        // When this tile ends the line, the value it must have is known before it is chosen.
        LineReader::LastTile need;
        if (step.endsLine) {
            need = at.needKnown ? at.need : at.reader.lastTile();
            if (need.kind == LineReader::LastTile::Kind::None) return;
        }
        // The codes the cross line accepts here, of the form the line expects next.
        CodeMask allowed = p.crossAccepts[depth];
        if (p.readable) {
            allowed &= kFormCodes.next[static_cast<int>(at.reader.next())];
            if (need.kind == LineReader::LastTile::Kind::Exact)
                allowed &= kFormCodes.number[need.value];
            // Past the last place for a line's first equals, only an equals may come.
            if (step.equalsLate && !at.reader.hasEquals() && !step.equalsAfter)
                allowed &= kFormCodes.equals;
            // When this tile and the next end the line, a digit here is the first of the last
            // number's two, and the value that number must have names it; a two-digit tile here
            // would leave the last tile nothing to be.
            if (step.twoFromTheEnd) {
                allowed &= ~kFormCodes.twoDigits;
                const LineReader::LastTile first = at.reader.firstOfTwoLastDigits();
                if (first.kind == LineReader::LastTile::Kind::None)
                    allowed &= ~kFormCodes.digits;
                else if (first.kind == LineReader::LastTile::Kind::Exact)
                    allowed &= ~kFormCodes.digits | kFormCodes.number[first.value];
            }
        }
        // When the next tile must be the line's first equals and the one after it ends the line,
        // this tile ends the first side, whose value is the last tile's.
        const bool endsFirstSide = step.endsFirstSide && !at.reader.hasEquals();
        const unsigned all = levels_[0].left;
        unsigned groups = context_->groupsIn[at.left];
        if (!kCompleting && depth == 0 && firstGroup_ >= 0) groups &= 1u << firstGroup_;
        for (; groups != 0; groups &= groups - 1) {
            const int g = std::countr_zero(groups);
            if ((context_->groupCodes[g] & allowed) == 0) continue;
            next.left = static_cast<std::uint8_t>(at.left & ~context_->takenFrom[at.left][g]);
            CodeMask mayLay = allowed;
            if (endsFirstSide && numberAfterEquals_[next.left] >= 0) [[unlikely]] {
                const LineReader::LastTile end =
                    at.reader.lastTileOfFirstSide(numberAfterEquals_[next.left]);
                if (end.kind == LineReader::LastTile::Kind::None)
                    mayLay &= ~kFormCodes.numbers;
                else if (end.kind == LineReader::LastTile::Kind::Exact)
                    mayLay &= ~kFormCodes.numbers | kFormCodes.number[end.value];
                if ((context_->groupCodes[g] & mayLay) == 0) continue;
            }
            // Without an equals yet, the last tile left that can be one must be it.
            if (context_->groupChoices[g] > 0 && p.readable && !at.reader.hasEquals() &&
                !step.equalsAfter && (next.left & context_->equalsMask) == 0) {
                mayLay &= kFormCodes.equals;
                if ((context_->groupCodes[g] & mayLay) == 0) continue;
            }
            if constexpr (!kCompleting) {
                // Every meaning of a tile has its points; the tiles left can add at most their
                // highest points on the cells that count most.
                next.score = at.score + step.gain[g];
                const int most = next.score + mostFrom(depth + 1, next.left);
                if (context_->valueUpTo(most, all & ~next.left, p.length) < minValue_) continue;
            }
            group_[depth] = g;
            choiceCount_[depth] = context_->groupChoices[g];
            const int firstId = context_->groupFirstId[g];
            for (auto meanings =
                     static_cast<std::uint32_t>(mayLay >> firstId) & context_->groupMeanings[g];
                 meanings != 0; meanings &= meanings - 1) {
                const int m = std::countr_zero(meanings);
                const TileCode code = kCodeIds.code[firstId + m];
                ++nodes_;
                if (p.readable) {
                    next.reader = at.reader;
                    next.reader.read(kCodeIds.tileClass[firstId + m],
                                     kCodeIds.identity[firstId + m]);
                    for (int pos = step.gapFrom; pos < step.gapTo; ++pos)
                        next.reader.read(mainClass_[pos], mainIdentity_[pos]);
                    if (last) next.reader.finish();
                    if (!next.reader.ok()) continue;
                    // A line needs an equals: from the tiles left, in time, or further along it.
                    if (!next.reader.hasEquals() && !step.equalsAfter &&
                        (step.equalsLate || (next.left & context_->equalsMask) == 0))
                        continue;
                    // Nor is a line followed that the tiles left cannot form.
                    if (!last && useForms_ &&
                        !forms_.canFinish(depth + 1, next.left, form::formOf(next.reader)))
                        continue;
                    // When the next tile ends the line, a line no number can end is given up now.
                    next.needKnown = !last && steps_[depth + 1].endsLine;
                    if (next.needKnown) {
                        next.need = next.reader.lastTile();
                        if (next.need.kind == LineReader::LastTile::Kind::None) continue;
                    }
                }
                board_[cell] = code;
                // On a line read tile by tile the per-tile check asks only what the equation
                // check asks of the whole line at the end.
                if (!p.readAlongTheLine() && !checkLaidTile(board_, step.column, step.row, depth,
                                                            p.length, p.direction == 1))
                    continue;
                choice_[depth] = m;
                if constexpr (!kCompleting) {
                    // After an equals the rest of the line depends only on the tiles left:
                    // its completions are listed once and joined by the side's value.
                    if (!last && next.reader.atSideStart()) {
                        if (!restsNumbered_) numberRests(p);
                        if (steps_[depth + 1].rest >= 0) {
                            if (const Memo* found = completions(depth + 1)) {
                                complete(depth + 1, *found, next.reader.reference());
                                continue;
                            }
                        }
                    }
                }
                extend<kCompleting, kDepth + 1>();
                if (abandoned_) [[unlikely]] {
                    board_[cell] = 0;
                    return;
                }
            }
        }
        board_[cell] = 0;
    }
}

const CandidateLister::Memo* CandidateLister::completions(int depth) {
    const Level& at = levels_[depth];
    const std::uint64_t key = (static_cast<std::uint64_t>(steps_[depth].rest) << 8) | at.left;
    int& state = memoIndex_.findOrInsert({key, 0}, kUnseen);
    if (state >= 0) return &memos_[state];
    if (state == kNoMemo) return nullptr;
    // A rest met a few times may not be met again.
    const int met = kUnseen - state;
    if (met < kPlainListings) {
        state = kUnseen - (met + 1);
        return nullptr;
    }
    const std::size_t from = arena_.size();
    Level& start = completing_[depth];
    start.left = at.left;
    start.reader = LineReader::afterEquals();
    start.needKnown = false;
    extendFrom<true>(depth);
    if (abandoned_) {
        arena_.resize(from);
        // A completion too large to value leaves this rest to the plain listing for good.
        if (*stop_ || !*running_) {
            state = kUnseen - met;
        } else {
            abandoned_ = false;
            state = kNoMemo;
        }
        return nullptr;
    }
    std::sort(arena_.begin() + static_cast<std::ptrdiff_t>(from), arena_.end());
    state = static_cast<int>(memos_.size());
    memos_.push_back({static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(arena_.size())});
    return &memos_.back();
}

void CandidateLister::complete(int depth, const Memo& memo, const LineReader::Value& value) {
    // A memo holds only values of 32 bits.
    if (!fitsInMemo(value)) return;
    const Placement& p = *p_;
    const ListingContext& context = *context_;
    const std::span<const Completion> completions(arena_.data() + memo.from, memo.to - memo.from);
    const Completion wanted{
        static_cast<std::int32_t>(value.num), static_cast<std::int32_t>(value.den), {}};
    const auto [from, to] = std::equal_range(completions.begin(), completions.end(), wanted);
    for (auto c = from; c != to; ++c) {
        Level last = levels_[depth];
        for (int d = depth; d < p.length; ++d) {
            const TileCode code = kCodeIds.code[c->codeIds[d]];
            const TileCode tile = baseCodeOf(code);
            const int g = context.groupOf(tile);
            group_[d] = g;
            last.score += p.weight[d] * points(code);
            const unsigned ofGroup = last.left & context.groupMask[g];
            last.left = static_cast<std::uint8_t>(last.left & ~std::bit_floor(ofGroup));
            const std::span<const TileCode> meanings = meaningsOf(tile);
            choiceCount_[d] = isWildcard(tile) ? static_cast<int>(meanings.size()) : 0;
            choice_[d] = static_cast<int>(std::find(meanings.begin(), meanings.end(), code) -
                                          meanings.begin());
            board_[p.cells[d]] = code;
        }
        keep(last);
    }
    for (int d = depth; d < p.length; ++d) board_[p.cells[d]] = 0;
}

bool CandidateLister::keep(const Level& end) {
    const Placement& p = *p_;
    ++counts_->leaves;
    const int score = end.score;
    const unsigned used = levels_[0].left & ~end.left;
    const int value = context_->valueOf(score, used);
    if (value < minValue_) return false;
    // The readings above only spare the checks hopeless candidates; the main line is
    // judged whole, and each cross line accepted the tile laid on it.
    std::array<TileCode, kLineLength> line{};
    for (int i = 0; i < p.mainCount; ++i) line[i] = board_[p.mainCell(i)];
    std::array<EvalToken, kLineLength> scratch;
    if (!checkLine(line.data(), p.mainCount, scratch)) return false;

    // The listing position: the sequence listing draws each tile from the tiles not yet
    // used, moving the last of them into its place.
    Candidate c;
    const auto& rack = context_->rack;
    std::array<std::uint8_t, kMaxSequenceLength> pool{};
    for (int i = 0; i < rack.tilesHeld; ++i) pool[i] = static_cast<std::uint8_t>(i);
    int k = rack.tilesHeld;
    std::uint32_t resolution = 0;
    for (int d = 0; d < p.length; ++d) {
        const TileCode tile = context_->groupTile[group_[d]];
        int i = 0;
        while (rack.rackArray[pool[i]] != tile) ++i;
        c.rank += static_cast<std::uint32_t>(i) * picks(k - 1, p.length - d - 1);
        pool[i] = pool[--k];
        c.codeIds[d] = kCodeIds.id[board_[p.cells[d]]];
        if (choiceCount_[d] > 0)
            resolution = resolution * static_cast<std::uint32_t>(choiceCount_[d]) +
                         static_cast<std::uint32_t>(choice_[d]);
    }
    c.resolution = resolution;
    c.value = value;
    c.used = static_cast<std::uint8_t>(used);
    out_->push_back(c);
    ++counts_->legal;
    return true;
}

}  // namespace zelqor
