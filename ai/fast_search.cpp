#include "ai/fast_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <memory>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "ai/board_analysis.h"
#include "ai/candidate_lister.h"
#include "ai/parallel_listing.h"
#include "ai/run_probe.h"
#include "ai/score_bound.h"
#include "ai/trial.h"
#include "ai/turn_policy.h"
#include "ai/vetting.h"

namespace zelqor {
namespace {

// A candidate of the full sweep with its place in the sweep's trial order.
struct SweepEntry {
    std::int32_t value;
    int lengthOrder;  // position of its length in the chosen order
    std::uint32_t rank;
    std::uint32_t resolution;
    int start;  // the first start of the sweep's walk that leads to its placement
    int placement;
    const Candidate* candidate;
};

bool sweepOrder(const SweepEntry& a, const SweepEntry& b) {
    if (a.lengthOrder != b.lengthOrder) return a.lengthOrder < b.lengthOrder;
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.resolution != b.resolution) return a.resolution < b.resolution;
    return a.start < b.start;
}

class FastSearch {
public:
    FastSearch(GameState& g, const SearchRack& rack, TimeLimit& time,
               const std::atomic<bool>& running, FastSearchStats& stats)
        : g_(g), rack_(rack), time_(time), running_(running), stats_(stats) {}

    bool run() {
        const auto started = std::chrono::steady_clock::now();
        prepare();
        stats_.prepareSeconds = secondsSince(started);
        if (!premiumPhase()) return false;
        return fullSweep();
    }

private:
    static double secondsSince(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    bool blankBingoInHand() const { return blankBingoStop(g_, rack_.hasBlank, g_.bestIsBingo); }

    void prepare() {
        lengthOrder_ = lengthOrder(g_);
        markClosedCells(g_);
        markSingleTileCells(g_);
        context_.tilesHeld = rack_.tilesHeld;
        context_.baseline = countPremiumLanes(g_);
        spots_ = probeRuns(g_, rack_.tilesHeld, running_).inTrialOrder();
        g_.board = g_.turnStartBoard;
        g_.resolvedBoard = g_.turnStartBoard;
        placementOf_.fill(-1);

        for (const PremiumSpot& spot : spots_)
            spotPlacements_.push_back(
                placementFor(cellIndex(spot.column, spot.row), spot.direction, spot.length));
        // The sweep walks cellRuns cell by cell, across before down, for each length; each
        // start leads to the placement it fills.
        for (int length = 1; length <= kMaxSequenceLength; ++length) {
            int start = 0;
            for (int cell = 0; cell < kCellCount; ++cell) {
                const CellRuns& runs = g_.cellRuns[cell];
                for (int direction = 0; direction < 2; ++direction) {
                    const auto& lengths = direction == 0 ? runs.acrossLengths : runs.downLengths;
                    if (std::find(lengths.begin(), lengths.end(), length) == lengths.end())
                        continue;
                    const int id = placementFor(cell, direction, length);
                    if (id >= 0) sweepStart_[id] = std::min(sweepStart_[id], start);
                    ++start;
                }
            }
        }
        g_.board = g_.turnStartBoard;
        g_.resolvedBoard = g_.turnStartBoard;
    }

    // The placement a trial from `start` fills, stepping over occupied cells; -1 when it
    // does not fit on the board.
    int placementFor(int start, int direction, int length) {
        const int dc = direction == 0 ? 1 : 0;
        const int dr = direction == 0 ? 0 : 1;
        int column = columnOf(start), row = rowOf(start);
        std::array<int, kMaxSequenceLength> cells{};
        for (int i = 0; i < length; ++i) {
            while (onBoard(column, row) && g_.turnStartBoard[cellIndex(column, row)] != 0) {
                column += dc;
                row += dr;
            }
            if (!onBoard(column, row)) return -1;
            cells[i] = cellIndex(column, row);
            column += dc;
            row += dr;
        }
        int& id = placementOf_[(cells[0] * 2 + direction) * (kMaxSequenceLength + 1) + length];
        if (id >= 0) return id;
        id = static_cast<int>(placements_.size());
        Placement& p = placements_.emplace_back();
        p.firstCell = cells[0];
        p.direction = direction;
        p.length = length;
        p.cells = cells;
        describePlacement(g_, p);
        sweepStart_.push_back(INT_MAX);
        return id;
    }

    // A candidate to judge, with the premium spot's multiplier (0 in the full sweep).
    struct Trial {
        const Placement* placement;
        const Candidate* candidate;
        int multiplier;
    };

    // The literal trial of one candidate on `g` against the best so far there.
    bool retainOn(GameState& g, LaidCells& laid, const Trial& t) {
        const Placement& p = *t.placement;
        const TrialStart start{columnOf(p.firstCell), rowOf(p.firstCell), p.direction};
        if (!layCandidate(g, start, t.candidate->tiles, p.length, laid)) return false;
        return judgeCandidate(g, context_, p.length, t.multiplier);
    }

    bool retain(const Trial& t) {
        ++stats_.safetyTests;
        return retainOn(g_, laid_, t);
    }

    // Whether the literal trial on `g` would retain the candidate if it beat the best so
    // far. The record's best is left as it was when `restore` is set.
    bool safeOn(GameState& g, LaidCells& laid, const Trial& t, bool restore) {
        const int bestScore = g.bestScore, bestPenalty = g.bestPenalty;
        const int multiplier = g.spotMultiplier;
        const std::uint8_t bingo = g.bestIsBingo;
        g.bestScore = INT_MIN / 2;
        g.bestPenalty = 0;
        if (!restore) return retainOn(g, laid, t);
        const Board bestBoard = g.bestBoard;
        const bool retained = retainOn(g, laid, t);
        g.bestScore = bestScore;
        g.bestPenalty = bestPenalty;
        g.spotMultiplier = multiplier;
        g.bestIsBingo = bingo;
        g.bestBoard = bestBoard;
        return retained;
    }

    // The first of `trials` that the literal trial would retain, or -1 (also when
    // cancelled). The safety judgements are costly, so both cores take them in order, the
    // second on its own copy of the record; every trial before the one found is judged.
    int firstSafe(const std::vector<Trial>& trials) {
        const std::size_t n = trials.size();
        std::unique_ptr<std::atomic<std::int8_t>[]> safe(new std::atomic<std::int8_t>[n]);
        for (std::size_t i = 0; i < n; ++i) safe[i] = -1;
        std::atomic<std::size_t> next{0}, limit{n};
        const auto work = [&](GameState& g, LaidCells& laid, bool restore, std::int64_t& tests) {
            for (std::size_t i = next++; i < limit && running_; i = next++) {
                ++tests;
                const bool yes = safeOn(g, laid, trials[i], restore);
                safe[i] = yes ? 1 : 0;
                if (!yes) continue;
                for (std::size_t seen = limit; i < seen && !limit.compare_exchange_weak(seen, i);) {
                }
            }
        };
        std::int64_t helperTests = 0;
        std::thread helper;
        std::unique_ptr<GameState> copy;
        if (n >= 3) {
            liftCandidate(g_, laid_);
            copy = std::make_unique<GameState>(workerCopy(g_));
            try {
                helper = std::thread([&] {
                    LaidCells laid;
                    work(*copy, laid, false, helperTests);
                });
            } catch (const std::system_error&) {
                // Judged here alone.
            }
        }
        work(g_, laid_, true, stats_.safetyTests);
        if (helper.joinable()) helper.join();
        stats_.safetyTests += helperTests;
        for (std::size_t i = 0; i < n; ++i) {
            if (safe[i] != 0) return safe[i] == 1 ? static_cast<int>(i) : -1;
        }
        return -1;
    }

    bool premiumPhase() {
        using End = FastSearchStats::PremiumEnd;
        const auto end = [&](End how) {
            stats_.premiumEnd = how;
            return how != End::Cancelled;
        };
        // Spots that end the phase at their first retained candidate are listed here, a
        // first tile at a time, as the trials reach them; the others on both cores ahead.
        std::vector<int> ahead;
        for (int id : spotPlacements_)
            if (id >= 0 && !endsAtFirstRetain(placements_[id])) ahead.push_back(id);
        ParallelListing listing(placements_, ahead, g_, rack_, time_, running_, stats_);
        std::vector<char> tried(placements_.size(), 0);
        for (std::size_t s = 0; s < spots_.size(); ++s) {
            const PremiumSpot& spot = spots_[s];
            if (!running_) return end(End::Cancelled);
            switch (premiumPhaseStopsBefore(g_, rack_.hasBlank, spot.multiplier)) {
                case SpotStop::BingoElsewhere:
                    return end(End::BingoElsewhere);
                case SpotStop::BlankAndSeventy:
                    return end(End::BlankAndSeventy);
                case SpotStop::None:
                    break;
            }
            if (time_.exceeded(threeQuarterRuleApplies(g_))) return end(End::Time);
            const int id = spotPlacements_[s];
            if (id < 0) continue;
            // Out of time while listing: the phase ends as at its own time test.
            if (!listing.await(id)) return end(running_ ? End::Time : End::Cancelled);
            Placement& p = placements_[id];
            // A placement tried again gives the same values and the same safety: none of
            // its candidates can beat the best that its first trials left.
            if (!tried[id]) tried[id] = spotTrials(p, spot.multiplier) ? 2 : 1;
            // The literal trials leave the flag of the last candidate that passed both
            // checks; every copy of a placement has the same candidates.
            if (tried[id] == 2) lastLegalLength_ = p.length;
            if (!running_) return end(End::Cancelled);
            if (blankBingoInHand()) return end(End::BlankBingo);
        }
        return end(End::AllSpots);
    }

    // With a blank in hand, a retained eight-tile candidate ends the phase.
    bool endsAtFirstRetain(const Placement& p) const {
        return blankBingoStop(g_, rack_.hasBlank, p.eightTilesLaid != 0);
    }

    // The trials of one premium spot: the literal search ends them with the first safe
    // candidate of the greatest value above the best, or, when a retained eight-tile
    // candidate ends the phase, with the first safe one above the best. Returns whether
    // the placement has any legal candidate.
    bool spotTrials(Placement& p, int multiplier) {
        if (!p.accepted) return false;
        const int best = g_.bestScore - g_.bestPenalty;
        if (endsAtFirstRetain(p)) {
            if (p.listed) {
                firstRetained(p, 0, multiplier, best);
                return !p.candidates.empty();
            }
            const int outcome = listUntilRetained(p, multiplier, best);
            return outcome > 0 || (outcome == 0 && !p.candidates.empty());
        }
        std::vector<Trial> order;
        for (const Candidate& c : p.candidates)
            if (c.value > best) order.push_back({&p, &c, multiplier});
        std::stable_sort(order.begin(), order.end(), [](const Trial& a, const Trial& b) {
            return a.candidate->value > b.candidate->value;
        });
        const int found = firstSafe(order);
        if (found >= 0 && running_) retain(order[found]);
        return !p.candidates.empty();
    }

    // Sequences are tried in listing order, so those that begin with the first picks come
    // first: the placement is listed a few leading picks at a time, on both cores, and the
    // candidates of each part are tried as it comes in, until one is retained (1). Listed
    // whole with none retained: 0; cancelled: -1.
    int listUntilRetained(Placement& p, int multiplier, int best) {
        constexpr int kMaxDepth = 3;
        const int depth = std::min(kMaxDepth, p.length);
        std::vector<std::array<int, kMaxDepth>> prefixes;
        for (std::array<int, kMaxDepth> prefix{};;) {
            prefixes.push_back(prefix);
            // The next prefix in listing order: at depth d there are tilesHeld - d picks.
            int d = depth - 1;
            while (d >= 0 && ++prefix[d] == rack_.tilesHeld - d) prefix[d--] = 0;
            if (d < 0) break;
        }
        const std::size_t n = prefixes.size();
        std::vector<std::vector<Candidate>> parts(n);
        std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[n]);
        for (std::size_t i = 0; i < n; ++i) done[i] = false;
        std::atomic<std::size_t> next{0};
        std::atomic<bool> stop{false};
        const auto listNext = [&](CandidateLister& lister, FastSearchStats& stats) {
            const std::size_t i = next++;
            if (i >= n) return false;
            if (lister.listPrefix(p, parts[i], stats, stop,
                                  std::span<const int>(prefixes[i].data(), depth)))
                done[i] = true;
            return true;
        };

        if (!chunkLister_) chunkLister_ = std::make_unique<CandidateLister>(g_, rack_, running_);
        // The first parts are listed here alone: a candidate retained among them ends the
        // phase before a second core would pay off.
        constexpr std::size_t kAloneParts = 8;
        std::unique_ptr<CandidateLister> helperLister;
        FastSearchStats helperStats;
        std::thread helper;
        int outcome = 0;
        for (std::size_t i = 0; i < n && outcome == 0; ++i) {
            if (i == kAloneParts) {
                liftCandidate(g_, laid_);
                helperLister = std::make_unique<CandidateLister>(g_, rack_, running_);
                try {
                    helper = std::thread([&] {
                        while (!stop && listNext(*helperLister, helperStats)) {
                        }
                    });
                } catch (const std::system_error&) {
                    // Listed here alone.
                }
            }
            while (!done[i] && outcome == 0) {
                if (!running_)
                    outcome = -1;
                else if (!listNext(*chunkLister_, stats_))
                    std::this_thread::yield();
            }
            for (const Candidate& c : parts[i]) {
                if (outcome != 0) break;
                if (!running_)
                    outcome = -1;
                else if (c.value > best && retain({&p, &c, multiplier}))
                    outcome = 1;
            }
        }
        stop = true;
        if (helper.joinable()) helper.join();
        stats_.nodes += helperStats.nodes;
        stats_.leaves += helperStats.leaves;
        stats_.legal += helperStats.legal;
        if (outcome == 0) {
            p.candidates.clear();
            for (const auto& part : parts)
                p.candidates.insert(p.candidates.end(), part.begin(), part.end());
            p.listed = true;
            ++stats_.placements;
        }
        return outcome;
    }

    // Tries the candidates from `from` on in trial order; true at the first retained.
    bool firstRetained(const Placement& p, std::size_t from, int multiplier, int best) {
        for (std::size_t i = from; i < p.candidates.size(); ++i) {
            if (!running_) return false;
            if (p.candidates[i].value > best && retain({&p, &p.candidates[i], multiplier}))
                return true;
        }
        return false;
    }

    // The sweep ends with the first safe candidate, in its trial order, of the greatest
    // value above the best of the premium phase.
    bool fullSweep() {
        g_.spotMultiplier = 0;
        if (sweepSkipped(g_)) return finish();
        stats_.sweepRan = true;
        const int best = g_.bestScore - g_.bestPenalty;
        // A placement none of whose candidates can beat the best needs no listing.
        std::vector<int> ids, promising;
        for (std::size_t id = 0; id < placements_.size(); ++id) {
            if (sweepStart_[id] == INT_MAX) continue;
            ids.push_back(static_cast<int>(id));
            const Placement& p = placements_[id];
            if (p.listed || scoreBound(g_, p, rack_) > best) promising.push_back(ids.back());
        }
        if (!listLongestFirst(promising)) return running_ ? finish() : false;
        if (!findLastLegalLength(ids)) return running_ ? finish() : false;

        std::array<int, kMaxSequenceLength + 1> orderOf{};
        for (int i = 0; i < kMaxSequenceLength; ++i) orderOf[lengthOrder_[i]] = i;
        std::vector<SweepEntry> entries;
        for (int id : promising)
            for (const Candidate& c : placements_[id].candidates)
                if (c.value > best)
                    entries.push_back({c.value, orderOf[placements_[id].length], c.rank,
                                       c.resolution, sweepStart_[id], id, &c});
        std::sort(entries.begin(), entries.end(), [](const SweepEntry& a, const SweepEntry& b) {
            return a.value != b.value ? a.value > b.value : sweepOrder(a, b);
        });
        std::vector<Trial> order;
        for (const SweepEntry& e : entries)
            order.push_back({&placements_[e.placement], e.candidate, 0});
        const int found = firstSafe(order);
        if (!running_) return false;
        if (found >= 0) retain(order[found]);
        return finish();
    }

    // Lists the placements on both cores, the longest first so that neither core is left
    // with a long one at the end. False when cancelled or out of time.
    bool listLongestFirst(std::vector<int> ids) {
        std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
            return placements_[a].length > placements_[b].length;
        });
        ParallelListing listing(placements_, ids, g_, rack_, time_, running_, stats_);
        return listing.awaitAll();
    }

    // The sweep's last trial that passes both checks is in the last length, in the chosen
    // order, that has a legal candidate; placements not listed are listed to find it.
    bool findLastLegalLength(const std::vector<int>& ids) {
        for (int i = kMaxSequenceLength - 1; i >= 0; --i) {
            const int length = lengthOrder_[i];
            std::vector<int> unlisted;
            for (int id : ids) {
                const Placement& p = placements_[id];
                if (p.length != length || !p.accepted) continue;
                if (!p.candidates.empty()) {
                    lastLegalLength_ = length;
                    return true;
                }
                if (!p.listed) unlisted.push_back(id);
            }
            if (unlisted.empty()) continue;
            if (!listLongestFirst(unlisted)) return false;
            for (int id : unlisted) {
                if (!placements_[id].candidates.empty()) {
                    lastLegalLength_ = length;
                    return true;
                }
            }
        }
        return true;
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
    const std::atomic<bool>& running_;
    FastSearchStats& stats_;
    TrialContext context_;
    LaidCells laid_;
    LengthOrder lengthOrder_{};
    std::vector<PremiumSpot> spots_;
    std::vector<Placement> placements_;
    std::vector<int> sweepStart_;  // per placement: its first start in the sweep's walk
    std::array<int, kCellCount * 2 * (kMaxSequenceLength + 1)> placementOf_{};
    std::vector<int> spotPlacements_;  // one per spot
    std::unique_ptr<CandidateLister> chunkLister_;
    int lastLegalLength_ = 0;
};

}  // namespace

bool runFastSearch(GameState& g, const SearchRack& rack, TimeLimit& time,
                   const std::atomic<bool>& running, FastSearchStats* stats) {
    FastSearchStats local;
    FastSearch search(g, rack, time, running, stats != nullptr ? *stats : local);
    return search.run();
}

}  // namespace zelqor
