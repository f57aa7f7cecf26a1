#include "ai/candidate_lister.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <functional>
#include <utility>

#include "ai/laid_placement.h"
#include "ai/probe_tiles.h"
#include "ai/vetting.h"
#include "ai/wildcards.h"
#include "game/bag.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor {
namespace {

// Memo states of a rest of a line, besides a memo's index.
constexpr int kUnseen = -3;
constexpr int kSeenOnce = -1;
constexpr int kNoMemo = -2;

// Ordered picks of b out of a: a! / (a - b)!.
constexpr std::uint32_t picks(int a, int b) {
    std::uint32_t total = 1;
    for (int i = 0; i < b; ++i) total *= static_cast<std::uint32_t>(a - i);
    return total;
}

// Every code a laid tile can carry: the printed tiles and the wildcards' meanings.
constexpr int kMaxCode = 8000;
struct CodeIds {
    std::array<std::int8_t, kMaxCode> id{};
    std::array<TileCode, 64> code{};
    constexpr CodeIds() {
        for (auto& v : id) v = -1;
        int next = 0;
        for (const auto& kind : kTileKinds) {
            code[next] = kind.code;
            id[kind.code] = static_cast<std::int8_t>(next++);
        }
        for (TileCode meaning : WildcardExpander::kMeanings) {
            code[next] = meaning;
            id[meaning] = static_cast<std::int8_t>(next++);
        }
    }
};
constexpr CodeIds kCodeIds{};
static_assert(kTileKinds.size() + WildcardExpander::kMeanings.size() <= 64);

CodeMask bitOf(TileCode code) { return CodeMask{1} << kCodeIds.id[code]; }

// The codes of each form a line reader may expect next, and of each number.
struct FormCodes {
    std::array<CodeMask, 5> next{};
    std::array<CodeMask, 21> number{};
    CodeMask equals = 0;
    constexpr FormCodes() {
        using Next = LineReader::Next;
        for (int id = 0; id < 64; ++id) {
            const TileCode code = kCodeIds.code[id];
            if (code == 0 || isWildcard(code)) continue;
            const CodeMask bit = CodeMask{1} << id;
            const int kind = tileClass(code);
            const auto allow = [&](Next n) { next[static_cast<int>(n)] |= bit; };
            if (kind == 1 || kind == 2) {
                number[identity(code)] |= bit;
                allow(Next::SideStart);
                allow(Next::Number);
                if (identity(code) != 0) allow(Next::NonZeroNumber);
                if (kind == 1) allow(Next::DigitOrSign);
            } else {
                if (isMinus(code)) allow(Next::SideStart);
                allow(Next::DigitOrSign);
                allow(Next::Sign);
                if (kind == 9) equals |= bit;
            }
        }
    }
};
constexpr FormCodes kFormCodes{};

// The meanings a rack tile is tried with, in the expander's order.
struct Meanings {
    const TileCode* codes;
    int count;
};
Meanings meaningsOf(const TileCode& tile) {
    const TileCode* table = WildcardExpander::kMeanings.data();
    switch (tile) {
        case kBlank:
            return {table, 26};
        case kTimesDivide:
            return {table + 26, 2};
        case kPlusMinus:
            return {table + 28, 2};
        default:
            return {&tile, 1};
    }
}

bool trialOrder(const Candidate& a, const Candidate& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.resolution < b.resolution;
}

bool isEquationPremium(int premium) { return premium == 20 || premium == 30; }

// Adds one recorded line to the score parts, as scoreMove counts it: each tile's points
// times its tile premium, the sum times the line's equation premiums.
void addToScore(const GameState& g, const int* cells, int count, Placement& p) {
    int multiplier = 1;
    for (int i = 0; i < count; ++i) {
        const int premium = g.premiumBoard[cells[i]];
        if (premium == 20) multiplier *= 2;
        if (premium == 30) multiplier *= 3;
    }
    for (int i = 0; i < count; ++i) {
        const int premium = g.premiumBoard[cells[i]];
        const int tilePremium = isEquationPremium(premium) ? 1 : premium;
        const int* laid = std::find(p.cells.begin(), p.cells.begin() + p.length, cells[i]);
        if (laid == p.cells.begin() + p.length)
            p.fixedScore += points(g.turnStartBoard[cells[i]]) * tilePremium * multiplier;
        else
            p.weight[laid - p.cells.begin()] += tilePremium * multiplier;
    }
}

// Each depth's weights are the next depth's with its own inserted in order.
void sortWeights(Placement& p) {
    p.weightsFrom[p.length].fill(0);
    for (int d = p.length - 1; d >= 0; --d) {
        auto& from = p.weightsFrom[d];
        from = p.weightsFrom[d + 1];
        int i = p.length - d - 1;
        for (; i > 0 && from[i - 1] < p.weight[d]; --i) from[i] = from[i - 1];
        from[i] = p.weight[d];
    }
}

}  // namespace

int codeId(TileCode code) { return kCodeIds.id[code]; }

int ListingContext::groupOf(TileCode tile) const {
    for (int g = 0; g < groups; ++g)
        if (groupTile[g] == tile) return g;
    return -1;
}

void ListingContext::numberRests(std::span<const std::uint64_t> slots, std::span<int> rests) {
    while (numbering_.test_and_set(std::memory_order_acquire))
        while (numbering_.test(std::memory_order_relaxed)) {
        }
    int after = -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        after = restsOfLines_.findOrInsert({slots[i], static_cast<std::uint64_t>(after)},
                                           static_cast<int>(restsOfLines_.size()));
        rests[i] = after;
    }
    numbering_.clear(std::memory_order_release);
}

int ListingContext::valueUpTo(int score, unsigned used, int length) const {
    // A score of 50 or more pays no leave penalty.
    return penaltyApplies && score < 50 ? score - leastLeave[used][length] : score;
}

CodeMask ListingContext::crossAccepts(const CrossLine& line, int cell, bool vertical) {
    // Both cores may work out the same line at once: they write the same answer.
    const int key = cell * 2 + (vertical ? 1 : 0);
    std::atomic<bool>& seen = crossSeen_[key];
    std::atomic<CodeMask>& known = crossKnown_[key];
    if (seen.load(std::memory_order_acquire)) return known.load(std::memory_order_relaxed);
    std::array<TileCode, kLineLength> tiles{};
    int at = 0;
    for (int i = 0; i < line.count; ++i) {
        tiles[i] = committed[line.cells[i]];
        if (line.cells[i] == cell) at = i;
    }
    std::array<EvalToken, kLineLength> scratch;
    CodeMask accepts = 0;
    for (int id = 0; id < 64; ++id) {
        if ((rackCodes >> id & 1) == 0) continue;
        tiles[at] = kCodeIds.code[id];
        if (checkLine(tiles.data(), line.count, scratch)) accepts |= CodeMask{1} << id;
    }
    known.store(accepts, std::memory_order_relaxed);
    seen.store(true, std::memory_order_release);
    return accepts;
}

RackOut rackOutBonuses(GameState& g) {
    // A candidate that lays every tile held is scored with emptiesRack set.
    RackOut out;
    const std::uint8_t emptiesRack = g.emptiesRack;
    g.emptiesRack = 1;
    int bonus = 0;
    if (bagCount(g) == 0 && rackOutBonus(g, bonus)) out.all = bonus;
    g.emptiesRack = 0;
    bonus = 0;
    if (bagCount(g) == 0 && rackOutBonus(g, bonus)) out.some = bonus;
    g.emptiesRack = emptiesRack;
    return out;
}

ListingContext::ListingContext(const GameState& g, const RackFigures& searchRack,
                               const RackOut& rackOut)
    : rack(searchRack),
      committed(g.turnStartBoard),
      rackOutAll(rackOut.all),
      rackOutSome(rackOut.some) {
    for (int i = 0; i < rack.tilesHeld; ++i) {
        const TileCode tile = rack.rackArray[i];
        const Meanings meanings = meaningsOf(tile);
        for (int m = 0; m < meanings.count; ++m) rackCodes |= bitOf(meanings.codes[m]);
        if (tile == kBlank || isEquals(tile)) equalsMask |= static_cast<std::uint8_t>(1u << i);
    }
    // The score test of the penalty is made per candidate.
    penaltyApplies = leavePenaltyApplies(g, 0);
    for (unsigned used = 0; used < (1u << rack.tilesHeld); ++used) {
        std::array<TileCode, kMaxSequenceLength> played{};
        int count = 0;
        for (int i = 0; i < rack.tilesHeld; ++i)
            if (used & (1u << i)) played[count++] = rack.rackArray[i];
        leave[used] = static_cast<std::int16_t>(
            leaveShapePenalty(g, leaveAfter(g, std::span<const TileCode>(played.data(), count))));
    }
    for (unsigned mask = 0; mask < 256; ++mask) {
        std::array<std::int8_t, kMaxSequenceLength>& sorted = sortedPoints[mask];
        for (int i = 0; i < rack.tilesHeld; ++i)
            if (mask & (1u << i)) sorted[i] = static_cast<std::int8_t>(points(rack.rackArray[i]));
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
    }
    for (int i = 0; i < rack.tilesHeld; ++i) {
        int g = groupOf(rack.rackArray[i]);
        if (g < 0) {
            g = groups++;
            groupTile[g] = rack.rackArray[i];
            const Meanings meanings = meaningsOf(groupTile[g]);
            for (int m = 0; m < meanings.count; ++m) groupCodes[g] |= bitOf(meanings.codes[m]);
        }
        groupMask[g] |= static_cast<std::uint8_t>(1u << i);
    }
    for (unsigned left = 0; left < 256; ++left) {
        for (int g = 0; g < groups; ++g) {
            const unsigned ofGroup = left & groupMask[g];
            if (ofGroup == 0) continue;
            groupsIn[left] |= static_cast<std::uint8_t>(1u << g);
            takenFrom[left][g] = static_cast<std::uint8_t>(1u << (31 - std::countl_zero(ofGroup)));
        }
    }
    for (auto& byLength : leastLeave) byLength.fill(INT16_MAX);
    for (unsigned played = 0; played < (1u << rack.tilesHeld); ++played) {
        const int length = std::popcount(played);
        for (unsigned used = played;; used = (used - 1) & played) {
            leastLeave[used][length] = std::min(leastLeave[used][length], leave[played]);
            if (used == 0) break;
        }
    }
}

void describePlacement(const GameState& g, Board& board, ListingContext& context, Placement& p) {
    for (int d = 0; d < p.length; ++d) board[p.cells[d]] = kProbeOne;
    LaidLines lines;
    const std::span<const int> laid(p.cells.data(), static_cast<std::size_t>(p.length));
    if (p.length >= 2) {
        readLaidLines(board, laid, p.direction == 1, lines);
        p.accepted = true;
    } else {
        const PlacementRules rules{g.turnStartBoard, g.singleTileCells, isOpeningMove(g)};
        p.accepted = checkLaidCells(board, laid, rules, &lines);
    }
    for (int d = 0; d < p.length; ++d) board[p.cells[d]] = 0;
    p.crossOf.fill(-1);
    p.crossAccepts.fill(~CodeMask{0});
    if (!p.accepted) return;

    p.eightTilesLaid = lines.eightTilesLaid ? 1 : 0;
    p.mainCount = lines.main.count;
    p.mainCells = lines.main.cells;
    p.mainVertical = lines.vertical;
    p.readable = true;
    int previous = -1;
    for (int d = 0; d < p.length; ++d) {
        const int* found =
            std::find(p.mainCells.begin(), p.mainCells.begin() + p.mainCount, p.cells[d]);
        const int position = static_cast<int>(found - p.mainCells.begin());
        if (position == p.mainCount || position <= previous) p.readable = false;
        p.mainPosition[d] = position;
        previous = position;
    }
    for (int i = 0; i < p.mainCount; ++i) p.mainTiles[i] = g.turnStartBoard[p.mainCells[i]];
    for (int d = 0; d < p.length && p.readable; ++d) {
        p.equalsAfter[d] = false;
        for (int i = p.mainPosition[d] + 1; i < p.mainCount; ++i)
            if (isEquals(p.mainTiles[i])) p.equalsAfter[d] = true;
    }
    for (int x = 0; x < lines.crossCount; ++x) {
        CrossLine& line = p.crosses[x];
        line.count = lines.crosses[x].count;
        line.cells = lines.crosses[x].cells;
        for (int pos = 0; pos < line.count; ++pos) {
            for (int d = 0; d < p.length; ++d) {
                if (p.cells[d] != line.cells[pos]) continue;
                p.crossOf[d] = x;
                p.crossAccepts[d] = context.crossAccepts(line, p.cells[d], !lines.vertical);
            }
        }
    }
    p.crossCount = lines.crossCount;

    // The rests, numbered from the line's end back: each is its first slot (a committed
    // tile, or a new cell with what its cross line accepts) and the rest after it.
    // The whole line numbered so decides its candidates' tiles, when it is read tile by tile
    // with no per-tile check.
    p.rest.fill(-1);
    p.line = -1;
    if (p.readable && p.length >= 2) {
        std::array<std::uint64_t, kLineLength> slots{};
        for (int pos = p.mainCount - 1, d = p.length - 1, i = 0; pos >= 0; --pos, ++i) {
            const bool laid = d >= 0 && p.mainPosition[d] == pos;
            slots[i] = laid ? ((p.crossAccepts[d] & context.rackCodes) << 1) | 1
                            : static_cast<std::uint64_t>(p.mainTiles[pos]) << 1;
            if (laid) --d;
        }
        std::array<int, kLineLength> rests{};
        const auto count = static_cast<std::size_t>(p.mainCount);
        context.numberRests(std::span(slots.data(), count), std::span(rests.data(), count));
        for (int d = 1; d < p.length; ++d) p.rest[d] = rests[p.mainCount - 1 - p.mainPosition[d]];
        p.line = rests[count - 1];
    }

    p.fixedScore = 0;
    p.weight.fill(0);
    addToScore(g, p.mainCells.data(), p.mainCount, p);
    for (int x = 0; x < p.crossCount; ++x)
        addToScore(g, p.crosses[x].cells.data(), p.crosses[x].count, p);
    if (p.eightTilesLaid) p.fixedScore += kEightTileBonus;
    p.fixedScore += p.length == context.rack.tilesHeld ? context.rackOutAll : context.rackOutSome;
    sortWeights(p);
    const unsigned all = (1u << context.rack.tilesHeld) - 1;
    int most = p.fixedScore;
    for (int i = 0; i < p.length; ++i) most += p.weightsFrom[0][i] * context.sortedPoints[all][i];
    p.valueBound = context.valueUpTo(most, 0, p.length);
}

CandidateLister::CandidateLister(const ListingContext& context) : context_(context) {}

void CandidateLister::startTurn(const std::atomic<bool>& running) {
    running_ = &running;
    board_ = context_.committed;
    memoIndex_.clear();
    memoCount_ = 0;
}

bool CandidateLister::list(const Placement& p, std::vector<Candidate>& out, FastSearchStats& stats,
                           const std::atomic<bool>& stop, int first,
                           const std::atomic<int>& liveMinValue) {
    const int minValue = liveMinValue.load(std::memory_order_relaxed);
    if (!p.accepted || p.valueBound < minValue) return true;
    const auto& rack = context_.rack;
    firstGroup_ = first < 0 ? -1 : context_.groupOf(rack.rackArray[first]);
    // Of equal tiles the first begins the sequences; the others begin none of their own.
    if (first >= 0 && (context_.groupMask[firstGroup_] & ((1u << first) - 1)) != 0) return true;
    p_ = &p;
    minValue_ = minValue;
    liveMinValue_ = &liveMinValue;
    out_ = &out;
    stats_ = &stats;
    stop_ = &stop;
    abandoned_ = false;
    untilPoll_ = 0;
    ++stamp_;
    // A line's first equals needs a number after it: the last tile but one at the latest,
    // unless committed tiles follow the last new one.
    const bool tilesAfter = p.readable && p.mainPosition[p.length - 1] + 1 < p.mainCount;
    const int latestEquals = tilesAfter ? p.length - 1 : p.length - 2;
    for (int d = 0; d < p.length; ++d) {
        if ((p.crossAccepts[d] & context_.rackCodes) == 0) return true;
        Step& step = steps_[d];
        step.cell = p.cells[d];
        step.last = d == p.length - 1;
        step.gapFrom = p.mainPosition[d] + 1;
        step.gapTo = step.last ? p.mainCount : p.mainPosition[d + 1];
        step.endsLine = p.readable && step.last && step.gapTo == step.gapFrom;
        step.equalsLate = d >= latestEquals;
        step.equalsAfter = p.equalsAfter[d];
    }

    Level& start = levels_[0];
    start.left = static_cast<std::uint8_t>((1u << rack.tilesHeld) - 1);
    start.score = p.fixedScore;
    start.reader = LineReader{};
    start.needKnown = false;
    if (p.readable)
        for (int i = 0; i < p.mainPosition[0]; ++i) start.reader.read(p.mainTiles[i]);
    const std::size_t from = out.size();
    nodes_ = 0;
    extend<false>(0);
    stats.nodes += nodes_;
    if (abandoned_) return false;
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), trialOrder);
    return true;
}

int CandidateLister::mostFrom(int depth, unsigned left) {
    if (mostStamp_[depth][left] == stamp_) return most_[depth][left];
    const Placement& p = *p_;
    const auto& weights = p.weightsFrom[depth];
    const auto& points = context_.sortedPoints[left];
    int most = 0;
    for (int j = 0; j < p.length - depth; ++j) most += weights[j] * points[j];
    mostStamp_[depth][left] = stamp_;
    most_[depth][left] = most;
    return most;
}

// Depth first over the distinct tiles left; of equal tiles one stands for all, as the
// sequence listing gives equal sequences the first listing position of the first.
template <bool kCompleting>
void CandidateLister::extend(int depth) {
    const Placement& p = *p_;
    auto& levels = kCompleting ? completing_ : levels_;
    if (depth == p.length) {
        if constexpr (kCompleting) {
            // A completion whose value outgrew the reader cannot be joined by value.
            if (!levels[depth].reader.valuesKnown()) {
                abandoned_ = true;
                return;
            }
            Completion c{levels[depth].reader.reference(), {}};
            for (int d = 0; d < p.length; ++d) c.codes[d] = board_[p.cells[d]];
            building_->push_back(c);
        } else {
            emit(levels[depth]);
        }
        return;
    }
    if (--untilPoll_ < 0) {
        untilPoll_ = 256;
        if (*stop_ || !*running_) abandoned_ = true;
        // The best found meanwhile on the other core sharpens the bound.
        if constexpr (!kCompleting)
            minValue_ = std::max(minValue_, liveMinValue_->load(std::memory_order_relaxed));
    }
    if (abandoned_) return;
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
    }
    const unsigned all = levels_[0].left;
    unsigned groups = context_.groupsIn[at.left];
    if (!kCompleting && depth == 0 && firstGroup_ >= 0) groups &= 1u << firstGroup_;
    for (; groups != 0; groups &= groups - 1) {
        const int g = std::countr_zero(groups);
        if ((context_.groupCodes[g] & allowed) == 0) continue;
        next.left = static_cast<std::uint8_t>(at.left & ~context_.takenFrom[at.left][g]);
        const TileCode tile = context_.groupTile[g];
        if constexpr (!kCompleting) {
            // Every meaning of a tile has its points; the tiles left can add at most their
            // highest points on the cells that count most.
            next.score = at.score + p.weight[depth] * points(tile);
            const int most = next.score + mostFrom(depth + 1, next.left);
            if (context_.valueUpTo(most, all & ~next.left, p.length) < minValue_) continue;
        }
        group_[depth] = g;
        const Meanings meanings = meaningsOf(tile);
        choiceCount_[depth] = isWildcard(tile) ? meanings.count : 0;
        for (int m = 0; m < meanings.count; ++m) {
            const TileCode code = meanings.codes[m];
            if ((allowed & bitOf(code)) == 0) continue;
            ++nodes_;
            if (p.readable) {
                next.reader = at.reader;
                next.reader.read(code);
                for (int pos = step.gapFrom; pos < step.gapTo; ++pos)
                    next.reader.read(p.mainTiles[pos]);
                if (last) next.reader.finish();
                if (!next.reader.ok()) continue;
                // A line needs an equals: from the tiles left, in time, or further along it.
                if (!next.reader.hasEquals() && !step.equalsAfter &&
                    (step.equalsLate || (next.left & context_.equalsMask) == 0))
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
            if (!(p.readable && p.length >= 2) &&
                !checkLaidTile(board_, columnOf(cell), rowOf(cell), depth, p.length,
                               p.direction == 1))
                continue;
            choice_[depth] = m;
            if constexpr (!kCompleting) {
                // After an equals the rest of the line depends only on the tiles left:
                // its completions are listed once and joined by the side's value.
                if (!last && next.reader.atSideStart() && p.rest[depth + 1] >= 0) {
                    if (const Completions* found = completions(depth + 1)) {
                        complete(depth + 1, *found, next.reader.reference());
                        continue;
                    }
                }
            }
            extend<kCompleting>(depth + 1);
            if (abandoned_) {
                board_[cell] = 0;
                return;
            }
        }
    }
    board_[cell] = 0;
}

const CandidateLister::Completions* CandidateLister::completions(int depth) {
    const Placement& p = *p_;
    const Level& at = levels_[depth];
    const std::uint64_t key = (static_cast<std::uint64_t>(p.rest[depth]) << 8) | at.left;
    int& state = memoIndex_.findOrInsert({key, 0}, kUnseen);
    // A rest met once may not be met again: it is listed the plain way the first time.
    if (state == kUnseen) {
        state = kSeenOnce;
        return nullptr;
    }
    if (state >= 0) return &memo_[state];
    if (state == kNoMemo) return nullptr;
    const int index = static_cast<int>(memoCount_++);
    if (memo_.size() < memoCount_) memo_.emplace_back();
    building_ = &memo_[index];
    building_->clear();
    Level& start = completing_[depth];
    start.left = at.left;
    start.reader = LineReader::afterEquals();
    start.needKnown = false;
    extend<true>(depth);
    if (abandoned_) {
        --memoCount_;
        // A completion too large to value leaves this rest to the plain listing for good.
        if (*stop_ || !*running_) {
            state = kSeenOnce;
        } else {
            abandoned_ = false;
            state = kNoMemo;
        }
        return nullptr;
    }
    std::sort(building_->begin(), building_->end(),
              [](const Completion& a, const Completion& b) { return a.value < b.value; });
    state = index;
    return &memo_[index];
}

void CandidateLister::complete(int depth, const Completions& completions,
                               const LineReader::Value& value) {
    const Placement& p = *p_;
    const auto [from, to] = std::equal_range(
        completions.begin(), completions.end(), Completion{value, {}},
        [](const Completion& a, const Completion& b) { return a.value < b.value; });
    for (auto c = from; c != to; ++c) {
        Level end = levels_[depth];
        for (int d = depth; d < p.length; ++d) {
            const TileCode code = c->codes[d];
            const TileCode tile = baseCodeOf(code);
            const int g = context_.groupOf(tile);
            group_[d] = g;
            end.score += p.weight[d] * points(code);
            const unsigned ofGroup = end.left & context_.groupMask[g];
            end.left =
                static_cast<std::uint8_t>(end.left & ~(1u << (31 - std::countl_zero(ofGroup))));
            const Meanings meanings = meaningsOf(tile);
            choiceCount_[d] = isWildcard(tile) ? meanings.count : 0;
            choice_[d] = static_cast<int>(
                std::find(meanings.codes, meanings.codes + meanings.count, code) - meanings.codes);
            board_[p.cells[d]] = code;
        }
        emit(end);
    }
    for (int d = depth; d < p.length; ++d) board_[p.cells[d]] = 0;
}

bool CandidateLister::emit(const Level& end) {
    const Placement& p = *p_;
    ++stats_->leaves;
    const int score = end.score;
    const unsigned used = levels_[0].left & ~end.left;
    const int value = score - (context_.penaltyApplies && score < 50 ? context_.leave[used] : 0);
    if (value < minValue_) return false;
    // The readings above only spare the checks hopeless candidates; the main line is
    // judged whole, and each cross line accepted the tile laid on it.
    std::array<TileCode, kLineLength> line{};
    for (int i = 0; i < p.mainCount; ++i) line[i] = board_[p.mainCells[i]];
    std::array<EvalToken, kLineLength> scratch;
    if (!checkLine(line.data(), p.mainCount, scratch)) return false;

    // The listing position: the sequence listing draws each tile from the tiles not yet
    // used, moving the last of them into its place.
    Candidate c;
    const auto& rack = context_.rack;
    std::array<std::uint8_t, kMaxSequenceLength> pool{};
    for (int i = 0; i < rack.tilesHeld; ++i) pool[i] = static_cast<std::uint8_t>(i);
    int k = rack.tilesHeld;
    std::uint32_t resolution = 0;
    for (int d = 0; d < p.length; ++d) {
        const TileCode tile = context_.groupTile[group_[d]];
        int i = 0;
        while (rack.rackArray[pool[i]] != tile) ++i;
        c.rank += static_cast<std::uint32_t>(i) * picks(k - 1, p.length - d - 1);
        pool[i] = pool[--k];
        c.tiles[d] = board_[p.cells[d]];
        if (choiceCount_[d] > 0)
            resolution = resolution * static_cast<std::uint32_t>(choiceCount_[d]) +
                         static_cast<std::uint32_t>(choice_[d]);
    }
    c.resolution = resolution;
    c.value = value;
    c.used = static_cast<std::uint8_t>(used);
    out_->push_back(c);
    ++stats_->legal;
    return true;
}

std::vector<Candidate> revalue(const Placement& p, const std::vector<Candidate>& shared,
                               const ListingContext& context, int minValue) {
    std::vector<Candidate> own;
    for (const Candidate& c : shared) {
        int score = p.fixedScore;
        for (int d = 0; d < p.length; ++d) score += p.weight[d] * points(c.tiles[d]);
        const int value =
            score - (context.penaltyApplies && score < 50 ? context.leave[c.used] : 0);
        if (value < minValue) continue;
        own.push_back(c);
        own.back().value = value;
    }
    return own;
}

void shareListings(std::vector<Placement>& placements, std::vector<Placement>& leads) {
    // (line, placement), sorted: each line's placements side by side, in placement order.
    std::vector<std::pair<int, int>> byLine;
    for (std::size_t id = 0; id < placements.size(); ++id) {
        Placement& p = placements[id];
        p.shared = -1;
        if (!p.accepted || p.line < 0 || p.listed) continue;
        byLine.emplace_back(p.line, static_cast<int>(id));
    }
    std::sort(byLine.begin(), byLine.end());
    leads.clear();
    for (std::size_t from = 0, to = 0; from < byLine.size(); from = to) {
        while (to < byLine.size() && byLine[to].first == byLine[from].first) ++to;
        if (to - from < 2) continue;
        // Listed with the most each cell can count, the lead misses no member's candidate.
        Placement lead = placements[byLine[from].second];
        lead.candidates.clear();
        for (std::size_t member = from; member < to; ++member) {
            Placement& p = placements[byLine[member].second];
            lead.fixedScore = std::max(lead.fixedScore, p.fixedScore);
            lead.valueBound = std::max(lead.valueBound, p.valueBound);
            for (int d = 0; d < p.length; ++d)
                lead.weight[d] = std::max(lead.weight[d], p.weight[d]);
            p.shared = static_cast<int>(leads.size());
        }
        sortWeights(lead);
        leads.push_back(std::move(lead));
    }
}

}  // namespace zelqor
