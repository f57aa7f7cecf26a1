#include "ai/search/fast_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "ai/analysis/board_analysis.h"
#include "ai/analysis/run_probe.h"
#include "ai/listing/candidate_lister.h"
#include "ai/policy/turn_policy.h"
#include "ai/search/parallel_listing.h"
#include "ai/search/spare_core.h"
#include "ai/search/workspace.h"
#include "ai/vetting/extension_probe.h"
#include "ai/vetting/leave_penalty.h"
#include "ai/vetting/premium_lanes.h"
#include "ai/vetting/trial.h"
#include "game/bag.h"

namespace zelqor {
namespace {

// Shorter placements are listed without first counting the premium lanes they open.
constexpr int kLanesJudgedFrom = 4;

// A candidate to judge, with the premium spot's multiplier (0 in the full sweep).
struct Trial {
    const Placement* placement;
    const Candidate* candidate;
    int multiplier;
};

// A candidate of the full sweep with its place in the sweep's trial order.
struct SweepEntry {
    std::int32_t value;
    int lengthOrder;  // position of its length in the chosen order
    std::uint32_t rank;
    std::uint32_t resolution;
    int start;  // the first start of the sweep's walk that leads to its placement
    Trial trial;
};

bool sweepOrder(const SweepEntry& a, const SweepEntry& b) {
    if (a.value != b.value) return a.value > b.value;
    if (a.lengthOrder != b.lengthOrder) return a.lengthOrder < b.lengthOrder;
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.resolution != b.resolution) return a.resolution < b.resolution;
    return a.start < b.start;
}

class FastSearch {
public:
    FastSearch(GameState& g, const RackFigures& rack, TimeLimit& time,
               const std::atomic<bool>& running, FastSearchStats& stats, SearchWorkspace& workspace)
        : g_(g),
          rack_(rack),
          time_(time),
          running_(running),
          stats_(stats),
          workspace_(workspace),
          placements_(workspace.placements),
          leads_(workspace.leads),
          sweepStart_(workspace.sweepStart),
          laneFloor_(workspace.laneFloor),
          spotPlacements_(workspace.spotPlacements) {}

    // A search that ends before its sweep tells the spare core to stop describing for it.
    ~FastSearch() { sweepWanted_ = false; }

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
    int bestValue() const { return g_.bestScore - g_.bestPenalty; }

    void prepare() {
        // The listing's context is made afresh in the same place, where the listers find
        // it: on the spare core while the search reads the board, if that core is awake.
        bagEmpty_ = bagCount(g_) == 0;
        const RackOut rackOut = rackOutBonuses(g_);
        bool contextMade = false;
        {
            SpareJob makeContext([&] {
                workspace_.listing.emplace(g_, rack_, rackOut);
                contextMade = true;
            });
            makeContext.offerIfAwake();
            lengthOrder_ = lengthOrder(g_);
            markClosedCells(g_);
            markSingleTileCells(g_);
            context_.tilesHeld = rack_.tilesHeld;
            context_.baseline = countPremiumLanes(g_);
            turnBoard_ = readTurnBoard(g_);
            committedLanes_ = committedLanes(turnBoard_);
            spots_ = probeRuns(g_, rack_.tilesHeld, running_).inTrialOrder();
            g_.board = g_.turnStartBoard;
            g_.resolvedBoard = g_.turnStartBoard;
        }
        if (!contextMade) workspace_.listing.emplace(g_, rack_, rackOut);
        if (!workspace_.lister) {
            workspace_.lister.emplace(*workspace_.listing);
            workspace_.spareLister.emplace(*workspace_.listing);
        }
        listing_ = &*workspace_.listing;
        lister_ = &*workspace_.lister;
        spareLister_ = &*workspace_.spareLister;
        lister_->startTurn(running_);
        spareLister_->startTurn(running_);
        placements_.clear();
        leads_.clear();
        sweepStart_.clear();
        laneFloor_.clear();
        spotPlacements_.clear();
        placementOf_.fill(-1);

        std::vector<PlacementCells>& found = workspace_.spotCells;
        found.clear();
        for (const PremiumSpot& spot : spots_)
            spotPlacements_.push_back(
                placementFor(cellIndex(spot.column, spot.row), spot.direction, spot.length, found));
        laneFloor_.assign(found.size(), -1);
        // The spare core describes the sweep's placements while the search describes the
        // spots' and runs the premium phase; the record's fields that describing reads do
        // not change during the search.
        spotCount_ = static_cast<int>(found.size());
        sweepClaimed_ = false;
        sweepWanted_ = true;
        sweepJob_.emplace([this] { describeSweepPlacements(); });
        sweepJob_->offer();
        for (const PlacementCells& cells : found)
            describePlacement(g_, g_.board, *listing_, makePlacement(cells, placements_));
        shareListings(placements_, leads_);
    }

    // Finds every placement of the sweep's walk that the spots have not: the sweep walks
    // cellRuns cell by cell, across before down, for each length, and each start leads to
    // the placement it fills. The spots' placements keep their ids, and slots are left for
    // them.
    void findSweepPlacements() {
        const int spots = spotCount_;
        std::vector<PlacementCells>& found = workspace_.sweepCells;
        std::vector<int>& starts = workspace_.sweepStarts;
        found.resize(spots);
        starts.assign(spots, INT_MAX);
        std::array<std::array<unsigned, 2>, kCellCount> lengthsFrom{};  // by bit
        for (int cell = 0; cell < kCellCount; ++cell) {
            for (int length : g_.cellRuns[cell].acrossLengths) lengthsFrom[cell][0] |= 1u << length;
            for (int length : g_.cellRuns[cell].downLengths) lengthsFrom[cell][1] |= 1u << length;
        }
        for (int length = 1; length <= kMaxSequenceLength; ++length) {
            int start = 0;
            for (int cell = 0; cell < kCellCount; ++cell) {
                for (int direction = 0; direction < 2; ++direction) {
                    if ((lengthsFrom[cell][direction] >> length & 1) == 0) continue;
                    const int id = placementFor(cell, direction, length, found);
                    if (id >= static_cast<int>(starts.size())) starts.push_back(INT_MAX);
                    if (id >= 0) starts[id] = std::min(starts[id], start);
                    ++start;
                }
            }
        }
    }

    // Finds and describes the sweep's placements, on whichever core comes first: the spare
    // core, or the search when the premium phase is over. Both at once would cost more
    // than one alone, as they would share the memory they write.
    void describeSweepPlacements() {
        if (sweepClaimed_.exchange(true)) return;
        findSweepPlacements();
        // Each placement is made just before it is described, while its memory is at hand.
        std::vector<Placement>& all = workspace_.sweepPlacements;
        const std::vector<PlacementCells>& found = workspace_.sweepCells;
        all.clear();
        all.resize(spotCount_);
        Board scratch = g_.turnStartBoard;
        for (std::size_t id = spotCount_; id < found.size(); ++id) {
            if (!sweepWanted_.load(std::memory_order_relaxed)) return;
            describePlacement(g_, scratch, *listing_, makePlacement(found[id], all));
        }
    }

    // The sweep's placements join the spots' once the premium phase is over.
    void takeSweepPlacements() {
        describeSweepPlacements();
        sweepJob_->finish();
        std::vector<Placement>& all = workspace_.sweepPlacements;
        for (std::size_t id = 0; id < placements_.size(); ++id) std::swap(all[id], placements_[id]);
        placements_.swap(all);
        // The two swap places every turn: each keeps room for the larger.
        all.clear();
        all.reserve(placements_.capacity());
        sweepStart_.swap(workspace_.sweepStarts);
        laneFloor_.resize(placements_.size(), -1);
        shareListings(placements_, leads_);
    }

    // The placement a trial from `start` fills, stepping over occupied cells, added to
    // `found` when new; -1 when it does not fit on the board.
    int placementFor(int start, int direction, int length, std::vector<PlacementCells>& found) {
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
        id = static_cast<int>(found.size());
        found.push_back({direction, length, cells});
        return id;
    }

    static Placement& makePlacement(const PlacementCells& cells, std::vector<Placement>& to) {
        Placement& p = to.emplace_back();
        p.firstCell = cells.cells[0];
        p.direction = cells.direction;
        p.length = cells.length;
        p.cells = cells.cells;
        return p;
    }

    // The literal trial of one candidate against the best so far.
    bool retain(const Trial& t) {
        ++stats_.safetyTests;
        const Placement& p = *t.placement;
        const TrialStart start{columnOf(p.firstCell), rowOf(p.firstCell), p.direction};
        if (!layCandidate(g_, start, t.candidate->tiles, p.length, laid_)) return false;
        return judgeCandidate(g_, context_, p.length, t.multiplier, laid_);
    }

    // Whether the literal trial would retain the candidate if it beat the best so far; the
    // record's best is left as it was.
    bool safe(const Trial& t) {
        const int bestScore = g_.bestScore, bestPenalty = g_.bestPenalty;
        const int multiplier = g_.spotMultiplier;
        const std::uint8_t bingo = g_.bestIsBingo;
        const Board bestBoard = g_.bestBoard;
        g_.bestScore = INT_MIN / 2;
        g_.bestPenalty = 0;
        const bool retained = retain(t);
        g_.bestScore = bestScore;
        g_.bestPenalty = bestPenalty;
        g_.spotMultiplier = multiplier;
        g_.bestIsBingo = bingo;
        g_.bestBoard = bestBoard;
        return retained;
    }

    bool premiumPhase() {
        using End = FastSearchStats::PremiumEnd;
        const auto end = [&](End how) {
            stats_.premiumEnd = how;
            return how != End::Cancelled;
        };
        // The spots' placements are listed in the order of the spots, each against the best
        // that the spots before it left: the spare core, once free, lists ahead of the search
        // against the best as it stands, which lists no fewer candidates.
        // A placement tried again gives the same values and the same safety: none of its
        // candidates can beat the best that its first trials left. So each is tried at the
        // first spot that can retain one of its candidates.
        std::vector<int> order;
        std::vector<char> firstTry(spots_.size(), 0);
        std::vector<char> tried(placements_.size(), 0);
        for (std::size_t s = 0; s < spots_.size(); ++s) {
            const int id = spotPlacements_[s];
            if (id < 0 || tried[id] || !placements_[id].accepted ||
                surelyUnsafe(placements_[id], spots_[s].multiplier))
                continue;
            tried[id] = 1;
            firstTry[s] = 1;
            order.push_back(id);
        }
        minValue_ = bestValue() + 1;
        ParallelListing listing(placements_, leads_, order, *listing_, minValue_, *lister_,
                                *spareLister_, running_, stats_);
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
            if (!firstTry[s]) continue;
            const int id = spotPlacements_[s];
            if (!listing.await(id)) return end(End::Cancelled);
            spotTrials(placements_[id], spot.multiplier);
            minValue_ = bestValue() + 1;  // at once, for what the spare core lists ahead
            if (!running_) return end(End::Cancelled);
            if (blankBingoInHand()) return end(End::BlankBingo);
        }
        return end(End::AllSpots);
    }

    // No candidate of the placement can be retained with this spot multiplier (0 in the full
    // sweep): the extension probe exposes every one, or it opens more premium lanes than the
    // board has; and the bag-empty rack-out spares none.
    bool surelyUnsafe(const Placement& p, int multiplier) {
        return surelyExposed(p, multiplier) || opensTooManyLanes(p, true);
    }

    bool surelyExposed(const Placement& p, int multiplier) const {
        if (spared(p)) return false;
        return multiplier < 4 &&
               extensionSurelyExposed(turnBoard_, p.mainCells[0], p.mainCells[p.mainCount - 1],
                                      p.mainVertical, p.eightTilesLaid != 0, multiplier);
    }

    bool spared(const Placement& p) const { return bagEmpty_ && p.length == rack_.tilesHeld; }

    // Judged once per placement, where listing it costs more than judging it; remembered
    // when `remember`, which only the search's own core may ask for.
    bool opensTooManyLanes(const Placement& p, bool remember) {
        if (spared(p) || p.length < kLanesJudgedFrom) return false;
        const int id = static_cast<int>(&p - placements_.data());
        int floor = laneFloor_[id];
        if (floor < 0) {
            floor = premiumLanesAtLeast(
                turnBoard_,
                std::span<const int>(p.cells.data(), static_cast<std::size_t>(p.length)),
                committedLanes_);
            if (remember) laneFloor_[id] = floor;
        }
        return floor > context_.baseline;
    }

    // With a blank in hand, a retained eight-tile candidate ends the phase.
    bool endsAtFirstRetain(const Placement& p) const {
        return blankBingoStop(g_, rack_.hasBlank, p.eightTilesLaid != 0);
    }

    // The trials of one premium spot: the literal search ends them with the first safe
    // candidate of the greatest value above the best, or, when a retained eight-tile
    // candidate ends the phase, with the first safe one above the best in trial order.
    void spotTrials(const Placement& p, int multiplier) {
        const int best = bestValue();
        std::vector<Trial> order;
        for (const Candidate& c : p.candidates)
            if (c.value > best) order.push_back({&p, &c, multiplier});
        if (!endsAtFirstRetain(p)) {
            std::stable_sort(order.begin(), order.end(), [](const Trial& a, const Trial& b) {
                return a.candidate->value > b.candidate->value;
            });
        }
        for (const Trial& t : order) {
            if (!running_) return;
            if (safe(t)) {
                retain(t);
                return;
            }
        }
    }

    // The sweep ends with the first safe candidate, in its trial order, of the greatest
    // value above the best of the premium phase. Placements are listed in the order of what
    // they may be worth; once a safe candidate is found, only candidates worth as much can
    // still matter.
    bool fullSweep() {
        g_.spotMultiplier = 0;
        if (sweepSkipped(g_)) return finish();
        stats_.sweepRan = true;
        takeSweepPlacements();
        const int best = bestValue();
        minValue_ = best + 1;
        // The premium lanes of a placement still to be listed are judged only if the
        // listing reaches it, on the core that lists it.
        std::vector<int> ids;
        for (std::size_t id = 0; id < placements_.size(); ++id) {
            const Placement& p = placements_[id];
            if (sweepStart_[id] != INT_MAX && p.accepted && p.valueBound > best &&
                !surelyExposed(p, 0) && !(p.listed && opensTooManyLanes(p, true)))
                ids.push_back(static_cast<int>(id));
        }
        std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
            return placements_[a].valueBound > placements_[b].valueBound;
        });

        std::array<int, kMaxSequenceLength + 1> orderOf{};
        for (int i = 0; i < kMaxSequenceLength; ++i) orderOf[lengthOrder_[i]] = i;
        std::vector<SweepEntry> entries;
        std::vector<std::int8_t> safety;  // per entry: -1 not judged yet, 0 unsafe, 1 safe
        {
            ParallelListing listing(
                placements_, leads_, ids, *listing_, minValue_, *lister_, *spareLister_, running_,
                stats_, [this](int id) { return opensTooManyLanes(placements_[id], false); });
            for (int id : ids) {
                if (placements_[id].valueBound < minValue_) break;
                // The sweep ends when time runs out, as the literal one does at its next
                // sequence, whatever the helper has listed meanwhile.
                if (time_.exceeded(false) || !listing.await(id)) return running_ ? finish() : false;
                const Placement& p = placements_[id];
                const std::size_t from = entries.size();
                for (const Candidate& c : p.candidates)
                    if (c.value >= minValue_)
                        entries.push_back({c.value,
                                           orderOf[p.length],
                                           c.rank,
                                           c.resolution,
                                           sweepStart_[id],
                                           {&p, &c, 0}});
                safety.resize(entries.size(), -1);
                // The placement's own best safe candidate raises the bar for the rest.
                std::vector<std::size_t> mine;
                for (std::size_t e = from; e < entries.size(); ++e) mine.push_back(e);
                std::stable_sort(mine.begin(), mine.end(), [&](std::size_t a, std::size_t b) {
                    return entries[a].value > entries[b].value;
                });
                for (std::size_t e : mine) {
                    if (!running_) return false;
                    safety[e] = safe(entries[e].trial) ? 1 : 0;
                    if (safety[e] == 1) {
                        minValue_ = std::max(minValue_.load(), entries[e].value);
                        break;
                    }
                }
            }
        }
        std::vector<std::size_t> order;
        for (std::size_t e = 0; e < entries.size(); ++e)
            if (entries[e].value >= minValue_) order.push_back(e);
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return sweepOrder(entries[a], entries[b]); });
        for (std::size_t e : order) {
            if (!running_) return false;
            if (safety[e] < 0) safety[e] = safe(entries[e].trial) ? 1 : 0;
            if (safety[e] == 1) {
                retain(entries[e].trial);
                break;
            }
        }
        return finish();
    }

    bool finish() {
        liftCandidate(g_, laid_);
        return true;
    }

    GameState& g_;
    const RackFigures& rack_;
    TimeLimit& time_;
    const std::atomic<bool>& running_;
    FastSearchStats& stats_;
    TrialContext context_;
    LaidCells laid_;
    LengthOrder lengthOrder_{};
    std::vector<PremiumSpot> spots_;
    SearchWorkspace& workspace_;
    ListingContext* listing_ = nullptr;
    CandidateLister* lister_ = nullptr;       // for the search
    CandidateLister* spareLister_ = nullptr;  // for the spare core
    std::vector<Placement>& placements_;
    std::vector<Placement>& leads_;     // listed for the placements that share their lines
    std::vector<int>& sweepStart_;      // per placement: its first start in the sweep's walk
    std::vector<int>& laneFloor_;       // per placement: premiumLanesAtLeast, -1 until judged
    std::vector<int>& spotPlacements_;  // one per spot
    TurnBoard turnBoard_;               // read by the spare core while the search runs its trials
    LaneCounts committedLanes_{};
    bool bagEmpty_ = false;
    std::array<int, kCellCount * 2 * (kMaxSequenceLength + 1)> placementOf_{};
    std::atomic<int> minValue_{0};  // what a candidate must be worth to be listed
    // Describing the sweep's placements; last, so that it ends before anything it reads.
    std::atomic<bool> sweepWanted_{false};
    int spotCount_ = 0;
    std::atomic<bool> sweepClaimed_{false};  // a core has begun describing them
    std::optional<SpareJob> sweepJob_;
};

}  // namespace

bool runFastSearch(GameState& g, const RackFigures& rack, TimeLimit& time,
                   const std::atomic<bool>& running, SearchWorkspace& workspace,
                   FastSearchStats* stats) {
    FastSearchStats local;
    return FastSearch(g, rack, time, running, stats != nullptr ? *stats : local, workspace).run();
}

}  // namespace zelqor
