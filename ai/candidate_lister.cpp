#include "ai/candidate_lister.h"

#include <algorithm>

#include "ai/line_reader.h"
#include "ai/run_probe.h"
#include "ai/vetting.h"
#include "ai/wildcards.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor {
namespace {

// Ordered picks of b out of a: a! / (a - b)!.
constexpr std::uint32_t picks(int a, int b) {
    std::uint32_t total = 1;
    for (int i = 0; i < b; ++i) total *= static_cast<std::uint32_t>(a - i);
    return total;
}

// Every code a laid tile can carry, numbered for the cross-line caches.
constexpr int kMaxCode = 8000;
struct CodeIds {
    std::array<std::int8_t, kMaxCode> id{};
    constexpr CodeIds() {
        for (auto& v : id) v = -1;
        int next = 0;
        for (const auto& kind : kTileKinds) id[kind.code] = static_cast<std::int8_t>(next++);
        for (TileCode meaning : WildcardExpander::kMeanings)
            id[meaning] = static_cast<std::int8_t>(next++);
    }
};
constexpr CodeIds kCodeIds{};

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

int lineCells(const Board& board, int column, int row, bool vertical,
              std::array<int, kLineLength>& cells) {
    int count = 0;
    while (count < kLineLength && onBoard(column, row) && board[cellIndex(column, row)] != 0) {
        cells[count++] = cellIndex(column, row);
        if (vertical)
            ++row;
        else
            ++column;
    }
    return count;
}

}  // namespace

void describePlacement(GameState& g, Placement& p) {
    for (int d = 0; d < p.length; ++d) g.board[p.cells[d]] = kProbeOne;
    p.accepted = checkPlacement(g);
    p.crossOf.fill(-1);
    if (p.accepted) {
        const PlacementResult& pr = g.placementResult;
        p.eightTilesLaid = pr.eightTilesLaid;
        p.mainCount = lineCells(g.board, pr.eqStartColumn[0], pr.eqStartRow[0],
                                pr.eqVertical[0] != 0, p.mainCells);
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
        int crosses = 0;
        for (int slot = 1; slot < kEquationSlots && pr.eqPresent[slot]; ++slot) {
            CrossLine& line = p.crosses[crosses];
            line.count = lineCells(g.board, pr.eqStartColumn[slot], pr.eqStartRow[slot],
                                   pr.eqVertical[slot] != 0, line.cells);
            for (int pos = 0; pos < line.count; ++pos)
                for (int d = 0; d < p.length; ++d)
                    if (p.cells[d] == line.cells[pos]) p.crossOf[d] = crosses;
            ++crosses;
        }
        p.crossCount = crosses;
    }
    for (int d = 0; d < p.length; ++d) g.board[p.cells[d]] = 0;
}

// What one level of the listing hands to the next.
struct CandidateLister::Step {
    std::array<std::uint8_t, kMaxSequenceLength> pool{};  // rack positions not yet used
    int k = 0;                                            // how many
    std::uint8_t poolMask = 0;
    std::uint32_t rank = 0;
    LineReader reader;  // the main line read up to the next new tile
};

CandidateLister::CandidateLister(const GameState& prepared, const SearchRack& rack,
                                 const std::atomic<bool>& running)
    : local_(workerCopy(prepared)), rack_(rack), running_(running) {
    local_.board = local_.turnStartBoard;
    for (int i = 0; i < rack.tilesHeld; ++i)
        if (rack.rackArray[i] == kBlank || isEquals(rack.rackArray[i]))
            equalsMask_ |= static_cast<std::uint8_t>(1u << i);
}

bool CandidateLister::listPrefix(const Placement& p, std::vector<Candidate>& out,
                                 FastSearchStats& stats, const std::atomic<bool>& stop,
                                 std::span<const int> prefix) {
    p_ = &p;
    out_ = &out;
    stats_ = &stats;
    stop_ = &stop;
    prefix_ = prefix;
    abandoned_ = false;
    untilPoll_ = 0;
    for (auto& cache : crossCache_) cache.fill(-1);
    Step first;
    first.k = rack_.tilesHeld;
    for (int i = 0; i < first.k; ++i) {
        first.pool[i] = static_cast<std::uint8_t>(i);
        first.poolMask |= static_cast<std::uint8_t>(1u << i);
    }
    if (p.readable)
        for (int i = 0; i < p.mainPosition[0]; ++i) first.reader.read(p.mainTiles[i]);
    const std::size_t from = out.size();
    extend(0, first);
    if (abandoned_) return false;
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), trialOrder);
    return true;
}

// Depth first over the pool as the sequence listing draws from it, so that of equal tiles
// the first gives the first listing position of every sequence it begins.
void CandidateLister::extend(int depth, const Step& step) {
    const Placement& p = *p_;
    if (depth == p.length) {
        leaf(step.rank);
        return;
    }
    if (--untilPoll_ < 0) {
        untilPoll_ = 1024;
        if (*stop_ || !running_) abandoned_ = true;
    }
    if (abandoned_) return;
    const int cell = p.cells[depth];
    const bool last = depth == p.length - 1;
    const int gapEnd = last ? p.mainCount : p.mainPosition[depth + 1];
    const std::uint32_t below = picks(step.k - 1, p.length - depth - 1);
    // When this tile ends the line, the value it must have is known before it is chosen.
    LineReader::LastTile need;
    if (p.readable && last && gapEnd == p.mainPosition[depth] + 1) {
        need = step.reader.lastTile();
        if (need.kind == LineReader::LastTile::Kind::None) return;
    }
    const bool exact = need.kind == LineReader::LastTile::Kind::Exact;
    Step next;
    next.k = step.k - 1;
    for (int i = 0; i < step.k; ++i) {
        const int position = step.pool[i];
        const TileCode tile = rack_.rackArray[position];
        bool repeat = false;
        for (int j = 0; j < i && !repeat; ++j) repeat = rack_.rackArray[step.pool[j]] == tile;
        if (repeat) continue;
        if (depth < static_cast<int>(prefix_.size()) && i != prefix_[depth]) continue;
        next.pool = step.pool;
        next.pool[i] = next.pool[step.k - 1];
        next.poolMask = static_cast<std::uint8_t>(step.poolMask & ~(1u << position));
        next.rank = step.rank + static_cast<std::uint32_t>(i) * below;
        const Meanings meanings = meaningsOf(tile);
        choiceCount_[depth] = isWildcard(tile) ? meanings.count : 0;
        for (int m = 0; m < meanings.count; ++m) {
            const TileCode code = meanings.codes[m];
            if (exact && (!isNumber(code) || identity(code) != need.value ||
                          (need.oneDigit && tileClass(code) != 1)))
                continue;
            ++stats_->nodes;
            if (p.readable) {
                next.reader = step.reader;
                next.reader.read(code);
                for (int pos = p.mainPosition[depth] + 1; pos < gapEnd; ++pos)
                    next.reader.read(p.mainTiles[pos]);
                if (last) next.reader.finish();
                if (!next.reader.ok()) continue;
                // A line needs an equals: from the tiles left, or further along it.
                if (!last && !next.reader.hasEquals() && !p.equalsAfter[depth] &&
                    (next.poolMask & equalsMask_) == 0)
                    continue;
            }
            local_.board[cell] = code;
            if (!checkLaidTile(local_.board, columnOf(cell), rowOf(cell), depth, p.length,
                               p.direction == 1))
                continue;
            if (!crossHolds(depth, code)) continue;
            choice_[depth] = m;
            extend(depth + 1, next);
            if (abandoned_) {
                local_.board[cell] = 0;
                return;
            }
        }
    }
    local_.board[cell] = 0;
}

bool CandidateLister::crossHolds(int depth, TileCode code) {
    const int cross = p_->crossOf[depth];
    if (cross < 0) return true;
    std::int8_t& known = crossCache_[depth][kCodeIds.id[code]];
    if (known < 0) {
        const CrossLine& line = p_->crosses[cross];
        std::array<TileCode, kLineLength> tiles{};
        for (int i = 0; i < line.count; ++i) tiles[i] = local_.board[line.cells[i]];
        known = checkLine(tiles.data(), line.count, scratch_) ? 1 : 0;
    }
    return known == 1;
}

void CandidateLister::leaf(std::uint32_t rank) {
    const Placement& p = *p_;
    ++stats_->leaves;
    if (!p.readable) {
        std::array<TileCode, kLineLength> line{};
        for (int i = 0; i < p.mainCount; ++i) line[i] = local_.board[p.mainCells[i]];
        if (!checkLine(line.data(), p.mainCount, scratch_)) return;
    }
    // The rules decide; the readings above only spare them hopeless candidates.
    if (!checkPlacement(local_) || !checkEquations(local_)) return;
    local_.emptiesRack = p.length == rack_.tilesHeld ? 1 : 0;
    const int score = scoreMove(local_);
    const int penalty = leavePenalty(local_, score);

    Candidate c;
    std::uint32_t resolution = 0;
    for (int d = 0; d < p.length; ++d) {
        c.tiles[d] = local_.board[p.cells[d]];
        if (choiceCount_[d] > 0)
            resolution = resolution * static_cast<std::uint32_t>(choiceCount_[d]) +
                         static_cast<std::uint32_t>(choice_[d]);
    }
    c.rank = rank;
    c.resolution = resolution;
    c.value = score - penalty;
    out_->push_back(c);
    ++stats_->legal;
}

}  // namespace zelqor
