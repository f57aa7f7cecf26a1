#include "ai/fast_search.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "ai/board_analysis.h"
#include "ai/run_probe.h"
#include "ai/trial.h"
#include "ai/vetting.h"
#include "game/bag.h"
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

// Every code a laid tile can carry, numbered 0..kCodeIds-1 for the per-cell caches.
constexpr int kCodeIds = 64;
constexpr int kMaxCode = 8000;
struct CodeIds {
    std::array<std::int8_t, kMaxCode> id{};
    constexpr CodeIds() {
        for (auto& v : id) v = -1;
        int next = 0;
        for (const auto& kind : kTileKinds) id[kind.code] = static_cast<std::int8_t>(next++);
        for (TileCode meaning : kBlankChoices) id[meaning] = static_cast<std::int8_t>(next++);
        for (TileCode meaning : kPlusMinusChoices) id[meaning] = static_cast<std::int8_t>(next++);
        for (TileCode meaning : kTimesDivideChoices) id[meaning] = static_cast<std::int8_t>(next++);
    }
};
constexpr CodeIds kCodeIdTable{};

// The meanings a rack tile is tried with, in the expander's order.
struct Meanings {
    const TileCode* codes;
    int count;
};
Meanings meaningsOf(const TileCode& tile) {
    switch (tile) {
        case kBlank:
            return {kBlankChoices.data(), static_cast<int>(kBlankChoices.size())};
        case kPlusMinus:
            return {kPlusMinusChoices.data(), 2};
        case kTimesDivide:
            return {kTimesDivideChoices.data(), 2};
        default:
            return {&tile, 1};
    }
}

// A cross line through one new tile: every other cell holds a committed tile.
struct CrossLine {
    std::array<int, kLineLength> cells{};
    int count = 0;
    int newPosition = 0;
};

struct Candidate {
    TileSequence tiles{};          // resolved, laying order
    std::uint32_t rank = 0;        // listing position among the sequences of its length
    std::uint32_t resolution = 0;  // position among its sequence's resolutions
    std::int32_t value = 0;        // move score less leave penalty
};

bool trialOrder(const Candidate& a, const Candidate& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.resolution < b.resolution;
}

// One run of empty cells as the trials fill it; several start cells can lead to it.
struct Placement {
    int firstCell = 0;
    int direction = 0;
    int length = 0;
    std::array<int, kMaxSequenceLength> cells{};
    bool accepted = false;
    std::uint8_t eightTilesLaid = 0;
    std::array<int, kLineLength> mainCells{};
    int mainCount = 0;
    std::array<int, kMaxSequenceLength> crossOf{};  // index into crosses, -1 for none
    std::array<CrossLine, kMaxSequenceLength> crosses{};
    int sweepStart = INT_MAX;  // position of its first start in the sweep's walk
    bool listed = false;
    std::vector<Candidate> candidates;  // legal, repeats excluded, in trial order
};

// Lists the legal candidates of placements on its own copy of the game record.
class Lister {
public:
    Lister(const GameState& prepared, const SearchRack& rack) : local_(prepared), rack_(rack) {
        local_.board = local_.turnStartBoard;
    }

    void list(Placement& p, FastSearchStats& stats) {
        p_ = &p;
        stats_ = &stats;
        for (auto& cache : crossCache_) cache.fill(-1);
        std::array<std::uint8_t, kMaxSequenceLength> pool{};
        for (int i = 0; i < rack_.tilesHeld; ++i) pool[i] = static_cast<std::uint8_t>(i);
        extend(0, pool, rack_.tilesHeld, 0);
        std::sort(p.candidates.begin(), p.candidates.end(), trialOrder);
        p.listed = true;
        ++stats.placements;
    }

private:
    // Depth first over the pool as the sequence listing draws from it, so that the first
    // of equal tiles gives the first listing position of every sequence it starts.
    void extend(int depth, const std::array<std::uint8_t, kMaxSequenceLength>& pool, int k,
                std::uint32_t rank) {
        const Placement& p = *p_;
        if (depth == p.length) {
            leaf(rank);
            return;
        }
        const int cell = p.cells[depth];
        const std::uint32_t below = picks(k - 1, p.length - depth - 1);
        for (int i = 0; i < k; ++i) {
            const TileCode tile = rack_.rackArray[pool[i]];
            bool repeat = false;
            for (int j = 0; j < i && !repeat; ++j) repeat = rack_.rackArray[pool[j]] == tile;
            if (repeat) continue;
            auto next = pool;
            next[i] = next[k - 1];
            const Meanings meanings = meaningsOf(tile);
            choiceCount_[depth] = isWildcard(tile) ? meanings.count : 0;
            for (int m = 0; m < meanings.count; ++m) {
                const TileCode code = meanings.codes[m];
                local_.board[cell] = code;
                ++stats_->nodes;
                if (!checkLaidTile(local_.board, rowOf(cell), columnOf(cell), depth, p.length,
                                   p.direction == 1))
                    continue;
                if (!crossHolds(depth, code)) continue;
                choice_[depth] = m;
                extend(depth + 1, next, k - 1, rank + static_cast<std::uint32_t>(i) * below);
            }
        }
        local_.board[cell] = 0;
    }

    bool crossHolds(int depth, TileCode code) {
        const int cross = p_->crossOf[depth];
        if (cross < 0) return true;
        std::int8_t& known = crossCache_[depth][kCodeIdTable.id[code]];
        if (known < 0) {
            const CrossLine& line = p_->crosses[cross];
            std::array<TileCode, kLineLength> tiles{};
            for (int i = 0; i < line.count; ++i) tiles[i] = local_.board[line.cells[i]];
            known = checkLine(tiles.data(), line.count, scratch_) ? 1 : 0;
        }
        return known == 1;
    }

    void leaf(std::uint32_t rank) {
        const Placement& p = *p_;
        ++stats_->leaves;
        std::array<TileCode, kLineLength> line{};
        for (int i = 0; i < p.mainCount; ++i) line[i] = local_.board[p.mainCells[i]];
        if (!checkLine(line.data(), p.mainCount, scratch_)) return;
        // The rules decide; the line checks above only spare them hopeless candidates.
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
        p_->candidates.push_back(c);
        ++stats_->legal;
    }

    GameState local_;
    const SearchRack& rack_;
    Placement* p_ = nullptr;
    FastSearchStats* stats_ = nullptr;
    std::array<int, kMaxSequenceLength> choice_{};
    std::array<int, kMaxSequenceLength> choiceCount_{};
    std::array<std::array<std::int8_t, kCodeIds>, kMaxSequenceLength> crossCache_{};
    std::array<EvalToken, kLineLength> scratch_{};
};

constexpr std::array<int, kMaxSequenceLength> kLongestFirst{8, 7, 6, 5, 4, 3, 2, 1};
constexpr std::array<int, kMaxSequenceLength> kShortestFirst{1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<int, kMaxSequenceLength> kEndgame{1, 2, 8, 3, 7, 4, 6, 5};

class FastSearch {
public:
    FastSearch(GameState& g, const SearchRack& rack, TimeLimit& time, FastSearchStats& stats)
        : g_(g), rack_(rack), time_(time), stats_(stats) {}

    bool run() {
        prepare();
        if (!premiumPhase()) return false;
        return fullSweep();
    }

private:
    bool hurried() const { return g_.exchangeStreak >= 4 && g_.computerScore <= g_.playerScore; }
    bool threeQuarterRuleApplies() const { return bagCount(g_) < 5 || hurried(); }
    bool blankBingoInHand() const {
        return rack_.hasBlank && g_.bestIsBingo && g_.playerScore + g_.computerScore > 0 &&
               bagCount(g_) != 0;
    }

    void prepare() {
        if (hurried())
            lengthOrder_ = kShortestFirst;
        else if (bagCount(g_) < 5)
            lengthOrder_ = kEndgame;
        else
            lengthOrder_ = kLongestFirst;
        markClosedCells(g_);
        markSingleTileCells(g_);
        context_.tilesHeld = rack_.tilesHeld;
        context_.baseline = countPremiumLanes(g_);
        spots_ = probeRuns(g_, rack_.tilesHeld).inTrialOrder();
        g_.board = g_.turnStartBoard;
        g_.resolvedBoard = g_.turnStartBoard;
        placementOf_.fill(-1);

        // The sweep walks cellRuns cell by cell, across before down; each start names the
        // run it fills.
        for (int length = 1; length <= kMaxSequenceLength; ++length) {
            int start = 0;
            for (int cell = 0; cell < kCellCount; ++cell) {
                const CellRuns& runs = g_.cellRuns[cell];
                for (int direction = 0; direction < 2; ++direction) {
                    const auto& lengths = direction == 0 ? runs.acrossLengths : runs.downLengths;
                    if (std::find(lengths.begin(), lengths.end(), length) == lengths.end())
                        continue;
                    const int id = placementFor(cell, direction, length);
                    if (id >= 0) {
                        placements_[id].sweepStart = std::min(placements_[id].sweepStart, start);
                        sweepPlacements_.push_back(id);
                    }
                    ++start;
                }
            }
        }
        for (const PremiumSpot& spot : spots_)
            spotPlacements_.push_back(
                placementFor(cellIndex(spot.column, spot.row), spot.direction, spot.length));
        g_.board = g_.turnStartBoard;
        g_.resolvedBoard = g_.turnStartBoard;
    }

    // The run from `start` as the trial lays it, stepping over occupied cells; -1 when it
    // does not fit on the board.
    int placementFor(int start, int direction, int length) {
        const int step = direction == 0 ? kBoardSide : 1;
        int column = columnOf(start), row = rowOf(start);
        std::array<int, kMaxSequenceLength> cells{};
        for (int i = 0; i < length; ++i) {
            while (onBoard(column, row) && g_.turnStartBoard[cellIndex(column, row)] != 0) {
                column += step == 1 ? 0 : 1;
                row += step == 1 ? 1 : 0;
            }
            if (!onBoard(column, row)) return -1;
            cells[i] = cellIndex(column, row);
            column += step == 1 ? 0 : 1;
            row += step == 1 ? 1 : 0;
        }
        int& id = placementOf_[(cells[0] * 2 + direction) * (kMaxSequenceLength + 1) + length];
        if (id >= 0) return id;
        id = static_cast<int>(placements_.size());
        Placement& p = placements_.emplace_back();
        p.firstCell = cells[0];
        p.direction = direction;
        p.length = length;
        p.cells = cells;
        describeLines(p);
        return id;
    }

    // Which lines the rules record for this run: they depend only on which cells are
    // laid, not on the tiles, so one check with stand-in tiles tells them.
    void describeLines(Placement& p) {
        for (int i = 0; i < p.length; ++i) g_.board[p.cells[i]] = kProbeOne;
        p.accepted = checkPlacement(g_);
        p.crossOf.fill(-1);
        if (p.accepted) {
            const PlacementResult& pr = g_.placementResult;
            p.eightTilesLaid = pr.eightTilesLaid;
            p.mainCount =
                lineCells(pr.eqStartColumn[0], pr.eqStartRow[0], pr.eqVertical[0], p.mainCells);
            int crosses = 0;
            for (int slot = 1; slot < kEquationSlots && pr.eqPresent[slot]; ++slot) {
                CrossLine& line = p.crosses[crosses];
                line.count = lineCells(pr.eqStartColumn[slot], pr.eqStartRow[slot],
                                       pr.eqVertical[slot], line.cells);
                for (int pos = 0; pos < line.count; ++pos) {
                    for (int d = 0; d < p.length; ++d) {
                        if (p.cells[d] != line.cells[pos]) continue;
                        line.newPosition = pos;
                        p.crossOf[d] = crosses;
                    }
                }
                ++crosses;
            }
        }
        for (int i = 0; i < p.length; ++i) g_.board[p.cells[i]] = 0;
    }

    int lineCells(int column, int row, int vertical, std::array<int, kLineLength>& cells) const {
        int count = 0;
        while (onBoard(column, row) && g_.board[cellIndex(column, row)] != 0 &&
               count < kLineLength) {
            cells[count++] = cellIndex(column, row);
            if (vertical)
                ++row;
            else
                ++column;
        }
        return count;
    }

    void listPlacement(Lister& lister, int id) {
        Placement& p = placements_[id];
        if (p.listed || !p.accepted) return;
        lister.list(p, stats_);
    }

    // Whether the literal trial would retain the candidate if it beat the best so far;
    // leaves the best and the spot multiplier as they were.
    bool safeToRetain(const Placement& p, const Candidate& c, int spotMultiplier) {
        const int bestScore = g_.bestScore, bestPenalty = g_.bestPenalty;
        const int multiplier = g_.spotMultiplier;
        const std::uint8_t bingo = g_.bestIsBingo;
        const Board bestBoard = g_.bestBoard;
        g_.bestScore = INT_MIN / 2;
        g_.bestPenalty = 0;
        const bool retained = retain(p, c, spotMultiplier);
        g_.bestScore = bestScore;
        g_.bestPenalty = bestPenalty;
        g_.spotMultiplier = multiplier;
        g_.bestIsBingo = bingo;
        g_.bestBoard = bestBoard;
        return retained;
    }

    // The literal trial of one candidate against the best so far.
    bool retain(const Placement& p, const Candidate& c, int spotMultiplier) {
        ++stats_.safetyTests;
        const TrialStart start{columnOf(p.firstCell), rowOf(p.firstCell), p.direction};
        if (!layCandidate(g_, start, c.tiles, p.length, laid_)) return false;
        return judgeCandidate(g_, context_, p.length, spotMultiplier);
    }

    bool premiumPhase() {
        Lister lister(g_, rack_);
        std::vector<char> seen(placements_.size(), 0);
        for (std::size_t s = 0; s < spots_.size(); ++s) {
            const PremiumSpot& spot = spots_[s];
            if (!searchRunning) return false;
            if (g_.bestIsBingo && spot.multiplier != g_.spotMultiplier) return true;
            if (rack_.hasBlank && g_.bestScore >= 70 && spot.multiplier != g_.spotMultiplier &&
                bagCount(g_) != 0)
                return true;
            if (time_.exceeded(threeQuarterRuleApplies())) return true;
            const int id = spotPlacements_[s];
            if (id < 0) continue;
            listPlacement(lister, id);
            const Placement& p = placements_[id];
            if (!p.candidates.empty()) lastLegalLength_ = p.length;
            // A run tried again gives the same values and the same safety: none can beat
            // the best that its first trial left.
            if (!seen[id]) {
                seen[id] = 1;
                spotTrials(p, spot.multiplier);
            }
            if (!searchRunning) return false;
            if (blankBingoInHand()) return true;
        }
        return true;
    }

    void spotTrials(const Placement& p, int multiplier) {
        const int best = g_.bestScore - g_.bestPenalty;
        // With a blank in hand an eight-tile candidate ends the phase at its retention, so
        // the first safe one in trial order is the one kept.
        const bool firstRetainEnds = rack_.hasBlank && p.eightTilesLaid &&
                                     g_.playerScore + g_.computerScore > 0 && bagCount(g_) != 0;
        if (firstRetainEnds) {
            for (const Candidate& c : p.candidates) {
                if (!searchRunning) return;
                if (c.value > best && retain(p, c, multiplier)) return;
            }
            return;
        }
        std::vector<const Candidate*> order;
        for (const Candidate& c : p.candidates)
            if (c.value > best) order.push_back(&c);
        std::stable_sort(order.begin(), order.end(), [](const Candidate* a, const Candidate* b) {
            return a->value > b->value;
        });
        for (const Candidate* c : order) {
            if (!searchRunning) return;
            if (safeToRetain(p, *c, multiplier)) {
                retain(p, *c, multiplier);
                return;
            }
        }
    }

    struct SweepEntry {
        std::int32_t value;
        int order;  // position of the length in the chosen order
        std::uint32_t rank;
        std::uint32_t resolution;
        int start;
        int placement;
        const Candidate* candidate;
    };

    bool fullSweep() {
        g_.spotMultiplier = 0;
        if ((g_.bestScore >= 50 && bagCount(g_) != 0) || g_.bestIsBingo) return finish();
        Lister lister(g_, rack_);
        for (int id : sweepPlacements_) {
            if (!searchRunning) return false;
            if (time_.exceeded(false)) break;
            listPlacement(lister, id);
        }
        std::array<int, kMaxSequenceLength + 1> orderOf{};
        for (int i = 0; i < kMaxSequenceLength; ++i) orderOf[lengthOrder_[i]] = i;
        const int best = g_.bestScore - g_.bestPenalty;
        std::vector<SweepEntry> entries;
        int lastOrder = -1;
        for (std::size_t id = 0; id < placements_.size(); ++id) {
            const Placement& p = placements_[id];
            if (p.sweepStart == INT_MAX || !p.listed) continue;
            if (!p.candidates.empty()) lastOrder = std::max(lastOrder, orderOf[p.length]);
            for (const Candidate& c : p.candidates)
                if (c.value > best)
                    entries.push_back({c.value, orderOf[p.length], c.rank, c.resolution,
                                       p.sweepStart, static_cast<int>(id), &c});
        }
        if (lastOrder >= 0) lastLegalLength_ = lengthOrder_[lastOrder];
        std::sort(entries.begin(), entries.end(), [](const SweepEntry& a, const SweepEntry& b) {
            if (a.value != b.value) return a.value > b.value;
            if (a.order != b.order) return a.order < b.order;
            if (a.rank != b.rank) return a.rank < b.rank;
            if (a.resolution != b.resolution) return a.resolution < b.resolution;
            return a.start < b.start;
        });
        for (const SweepEntry& e : entries) {
            if (!searchRunning) return false;
            const Placement& p = placements_[e.placement];
            if (safeToRetain(p, *e.candidate, 0)) {
                retain(p, *e.candidate, 0);
                break;
            }
        }
        if (!searchRunning) return false;
        return finish();
    }

    bool finish() {
        liftCandidate(g_, laid_);
        // The literal trials leave the flag of the last candidate that passed both checks.
        g_.emptiesRack = lastLegalLength_ > 0 && lastLegalLength_ == rack_.tilesHeld ? 1 : 0;
        return true;
    }

    GameState& g_;
    const SearchRack& rack_;
    TimeLimit& time_;
    FastSearchStats& stats_;
    TrialContext context_;
    LaidCells laid_;
    std::array<int, kMaxSequenceLength> lengthOrder_{};
    std::vector<PremiumSpot> spots_;
    std::vector<Placement> placements_;
    std::array<int, kCellCount * 2 * (kMaxSequenceLength + 1)> placementOf_{};
    std::vector<int> sweepPlacements_;  // in first-start order, repeats kept
    std::vector<int> spotPlacements_;   // one per spot
    int lastLegalLength_ = 0;
};

}  // namespace

bool runFastSearch(GameState& g, const SearchRack& rack, TimeLimit& time, FastSearchStats* stats) {
    FastSearchStats local;
    FastSearch search(g, rack, time, stats != nullptr ? *stats : local);
    return search.run();
}

}  // namespace zelqor
