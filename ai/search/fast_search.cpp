#include "ai/search/fast_search.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <span>
#include <vector>

#include "ai/analysis/board_analysis.h"
#include "ai/analysis/run_probe.h"
#include "ai/analysis/turn_board.h"
#include "ai/listing/shared_listings.h"
#include "ai/search/candidate_trials.h"
#include "ai/search/lane_judge.h"
#include "ai/search/parallel_listing.h"
#include "ai/search/placement_finder.h"
#include "ai/search/workspace.h"
#include "ai/vetting/extension_probe.h"
#include "ai/vetting/premium_lanes.h"
#include "game/bag.h"

namespace zelqor {
namespace {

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

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class FastSearch {
public:
    FastSearch(GameState& g, const RackFigures& rack, TimeLimit& time,
               const std::atomic<bool>& running, SearchWorkspace& workspace, HelperThread* helper,
               FastSearchStats& stats)
        : g_(g),
          rack_(rack),
          time_(time),
          running_(running),
          ws_(workspace),
          helper_(helper),
          stats_(stats),
          trials_(g, context_),
          placements_(workspace.placements),
          leads_(workspace.leads),
          laneFloor_(workspace.laneFloor) {}

    // Whatever the sweep's placements were left at, their describing has ended before
    // anything it reads goes.
    ~FastSearch() {
        sweepWanted_ = false;
        if (sweepJob_) sweepJob_->finish(false);
        stats_.listing += threads_.counts[0];
        stats_.listing += threads_.counts[1];
        stats_.safetyTests += trials_.judged();
    }

    bool run() {
        const auto started = std::chrono::steady_clock::now();
        prepare();
        stats_.prepareSeconds = secondsSince(started);
        if (!premiumPhase()) return false;
        return fullSweep();
    }

private:
    bool blankBingoInHand() const { return blankBingoStop(g_, rack_.hasBlank, g_.bestIsBingo); }
    int bestValue() const { return g_.bestScore - g_.bestPenalty; }

    LaneJudge laneJudge() const {
        return LaneJudge(turnBoard_, context_.committedLanes, context_.baseline, bagEmpty_,
                         rack_.tilesHeld, laneFloor_);
    }

    void prepare() {
        bagEmpty_ = bagCount(g_) == 0;
        // The listing's context is made on the helper while the search reads the board.
        const ListingInputs inputs = listingInputs(g_, rack_);
        std::optional<ListingContext>& listing = ws_.listing;
        SharedTask makeContext(helper_, [&](Worker) { listing.emplace(inputs); });
        lengthOrder_ = lengthOrder(g_);
        markClosedCells(g_);
        g_.singleTileCells = ws_.singleTiles.mapFor(g_.board, isOpeningMove(g_, g_.board));
        context_.tilesHeld = rack_.tilesHeld;
        context_.baseline = countPremiumLanes(g_);
        turnBoard_ = readTurnBoard(g_);
        context_.committedLanes = committedLanes(turnBoard_);
        spots_ = probeRuns(g_, rack_.tilesHeld, running_).inTrialOrder();
        runLengths_ = runLengths(g_);
        g_.board = g_.turnStartBoard;
        g_.resolvedBoard = g_.turnStartBoard;
        makeContext.runOrWait();

        for (int w = 0; w < (helper_ != nullptr ? 2 : 1); ++w) {
            ws_.listers[w].startTurn(*listing, turnBoard_.committed, running_);
            ws_.describers[w].startTurn(turnBoard_, *listing);
            threads_.listers[w] = &ws_.listers[w];
        }
        placements_.clear();
        leads_.clear();
        ws_.spotPlacements.clear();
        ws_.spotCells.clear();
        ws_.finder.startTurn(turnBoard_.committed);
        for (const PremiumSpot& spot : spots_)
            ws_.spotPlacements.push_back(ws_.finder.placementFor(
                cellIndex(spot.column, spot.row), spot.direction, spot.length, ws_.spotCells));
        laneFloor_.assign(ws_.spotCells.size(), -1);
        // The sweep's placements are found and described beside the premium phase; the
        // finder and the sweep's stores are the job's until it has ended.
        sweepWanted_ = true;
        sweepJob_.emplace(helper_, [this](Worker worker) { describeSweepPlacements(worker); });
        PlacementDescriber& describer = ws_.describers[static_cast<int>(Worker::Search)];
        placements_.reserve(ws_.spotCells.size());
        for (const PlacementCells& cells : ws_.spotCells)
            describer.describe(placements_.emplace_back(placementOf(cells)));
        shareListings(placements_, leads_, *listing);
    }

    // Finds and describes the sweep's placements on whichever thread comes first: the
    // helper, or the search when the premium phase is over. The spots' placements keep their
    // ids, and slots are left for them.
    void describeSweepPlacements(Worker worker) {
        std::vector<PlacementCells>& found = ws_.sweepCells;
        found = ws_.spotCells;
        const std::size_t spots = found.size();
        findSweepPlacements(ws_.finder, runLengths_, found, ws_.sweepStarts);
        // Each placement is made just before it is described, while its memory is at hand.
        std::vector<Placement>& all = ws_.sweepPlacements;
        all.clear();
        all.reserve(found.size());
        all.resize(spots);
        PlacementDescriber& describer = ws_.describers[static_cast<int>(worker)];
        for (std::size_t id = spots; id < found.size(); ++id) {
            if (!sweepWanted_.load(std::memory_order_relaxed)) return;
            describer.describe(all.emplace_back(placementOf(found[id])));
        }
    }

    // The sweep's placements join the spots' once the premium phase is over.
    void takeSweepPlacements() {
        sweepJob_->finish(true);
        std::vector<Placement>& all = ws_.sweepPlacements;
        for (std::size_t id = 0; id < placements_.size(); ++id) std::swap(all[id], placements_[id]);
        placements_.swap(all);
        all.clear();
        laneFloor_.resize(placements_.size(), -1);
        shareListings(placements_, leads_, *ws_.listing);
    }

    bool premiumPhase() {
        using End = FastSearchStats::PremiumEnd;
        const auto end = [&](End how) {
            stats_.premiumEnd = how;
            return how != End::Cancelled;
        };
        // The spots' placements are listed in the order of the spots, each against the best
        // that the spots before it left: the helper lists ahead of the search against the
        // best as it stands, which lists no fewer candidates.
        // A placement tried again gives the same values and the same safety: none of its
        // candidates can beat the best that its first trials left. So each is tried at the
        // first spot that can retain one of its candidates.
        const std::vector<int>& spotPlacements = ws_.spotPlacements;
        std::vector<int> order;
        std::vector<char> firstTry(spots_.size(), 0);
        std::vector<char> tried(placements_.size(), 0);
        // Nor is one tried that has no candidate worth more than the best: the best only rises.
        const int best = bestValue();
        for (std::size_t s = 0; s < spots_.size(); ++s) {
            const int id = spotPlacements[s];
            if (id < 0 || tried[id] || !placements_[id].accepted ||
                placements_[id].valueBound <= best || surelyUnsafe(id, spots_[s].multiplier))
                continue;
            tried[id] = 1;
            firstTry[s] = 1;
            order.push_back(id);
        }
        minValue_ = bestValue() + 1;
        ParallelListing listing(placements_, leads_, order, *ws_.listing, minValue_, threads_,
                                helper_, running_);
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
            const int id = spotPlacements[s];
            const Placement& p = placements_[id];
            const auto enough = [&](std::span<const Candidate> part, int othersBound) {
                return firstRetainIn(p, part, spot.multiplier, othersBound);
            };
            // Cut short exactly when a part's trials retained a candidate.
            bool cut = false;
            if (!listing.awaitParts(id, enough, cut)) return end(End::Cancelled);
            if (!cut) spotTrials(p, spot.multiplier);
            if (cut) ++stats_.spotsEndedEarly;
            // A placement short of its later parts' candidates is listed again if it can
            // still beat the best.
            if (cut && p.valueBound > bestValue()) placements_[id].listed = false;
            minValue_ = bestValue() + 1;  // at once, for what the helper lists ahead
            if (!running_) return end(End::Cancelled);
            if (blankBingoInHand()) return end(End::BlankBingo);
        }
        return end(End::AllSpots);
    }

    // No candidate of the placement can be retained with this spot multiplier (0 in the full
    // sweep): the extension probe exposes every one, or it opens more premium lanes than the
    // board has; and the bag-empty rack-out spares none.
    bool surelyUnsafe(int id, int multiplier) {
        return surelyExposed(placements_[id], multiplier) || opensTooManyLanes(id);
    }

    bool surelyExposed(const Placement& p, int multiplier) const {
        if (laneJudge().spared(p)) return false;
        return multiplier < 4 &&
               extensionSurelyExposed(turnBoard_, p.mainCell(0), p.mainCell(p.mainCount - 1),
                                      p.mainVertical, p.eightTilesLaid != 0, multiplier);
    }

    // The lane judgement, remembered for the rest of the turn.
    bool opensTooManyLanes(int id) {
        const int floor = laneJudge().judged(placements_[id], id);
        if (floor >= 0) laneFloor_[id] = floor;
        return floor > context_.baseline;
    }

    // With a blank in hand, a retained eight-tile candidate ends the phase.
    bool endsAtFirstRetain(const Placement& p) const {
        return blankBingoStop(g_, rack_.hasBlank, p.eightTilesLaid != 0);
    }

    // The spot's trials, from one part of its placement's listing while the parts after it
    // are still to come: true when they end in this part. They end with the first safe
    // candidate that no candidate of a later part can come before: any one above the best
    // when a retained eight-tile candidate ends the phase; else one worth the most the
    // placement can be worth, if no other placement of its listing can be worth more, so
    // that none of them can beat the best it leaves. A part's candidates come before the next
    // part's in trial order.
    bool firstRetainIn(const Placement& p, std::span<const Candidate> part, int multiplier,
                       int othersBound) {
        const int best = bestValue();
        const bool byValue = !endsAtFirstRetain(p);
        if (byValue && othersBound > p.valueBound) return false;
        for (const Candidate& c : part) {
            if (c.value <= best || (byValue && c.value < p.valueBound)) continue;
            if (!running_) return false;
            const Trial t{&p, &c, multiplier};
            if (trials_.safe(t)) {
                trials_.retain(t);
                return true;
            }
        }
        return false;
    }

    // The trials of one premium spot: the literal search ends them with the first safe
    // candidate of the greatest value above the best, or, when a retained eight-tile
    // candidate ends the phase, with the first safe one above the best in trial order.
    void spotTrials(const Placement& p, int multiplier) {
        const int best = bestValue();
        const std::vector<Candidate>& candidates = p.candidates;
        // Some placements have tens of thousands: each is named by its value, highest first,
        // and its place in trial order, in one word.
        const bool byValue = !endsAtFirstRetain(p);
        std::vector<std::uint64_t> order;
        for (std::uint32_t i = 0; i < candidates.size(); ++i) {
            const std::int64_t value = candidates[i].value;
            if (value <= best) continue;
            const auto rank = static_cast<std::uint64_t>(byValue ? INT32_MAX - value : 0);
            order.push_back(rank << 32 | i);
        }
        std::sort(order.begin(), order.end());
        for (const std::uint64_t key : order) {
            if (!running_) return;
            const Trial t{&p, &candidates[static_cast<std::uint32_t>(key)], multiplier};
            if (trials_.safe(t)) {
                trials_.retain(t);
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
        const std::vector<int>& sweepStart = ws_.sweepStarts;
        const int best = bestValue();
        minValue_ = best + 1;
        // The premium lanes of a placement still to be listed are judged only if the
        // listing reaches it, on the thread that lists it.
        std::vector<int> ids;
        for (std::size_t id = 0; id < placements_.size(); ++id) {
            const Placement& p = placements_[id];
            if (sweepStart[id] != INT_MAX && p.accepted && p.valueBound > best &&
                !surelyExposed(p, 0) && !(p.listed && opensTooManyLanes(static_cast<int>(id))))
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
            const LaneJudge lanes = laneJudge();
            const std::vector<Placement>& placements = placements_;
            ParallelListing listing(
                placements_, leads_, ids, *ws_.listing, minValue_, threads_, helper_, running_,
                [lanes, &placements](int id) { return lanes.opensTooMany(placements[id], id); });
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
                                           sweepStart[id],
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
                    safety[e] = trials_.safe(entries[e].trial) ? 1 : 0;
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
            if (safety[e] < 0) safety[e] = trials_.safe(entries[e].trial) ? 1 : 0;
            if (safety[e] == 1) {
                trials_.retain(entries[e].trial);
                break;
            }
        }
        return finish();
    }

    bool finish() {
        trials_.finish();
        return true;
    }

    GameState& g_;
    const RackFigures& rack_;
    TimeLimit& time_;
    const std::atomic<bool>& running_;
    SearchWorkspace& ws_;
    HelperThread* const helper_;
    FastSearchStats& stats_;
    TrialContext context_;
    CandidateTrials trials_;
    LengthOrder lengthOrder_{};
    std::vector<PremiumSpot> spots_;
    TurnBoard turnBoard_;  // what work beside the search reads of the board
    RunLengths runLengths_{};
    bool bagEmpty_ = false;
    std::vector<Placement>& placements_;
    std::vector<Placement>& leads_;  // listed for the placements that share their lines
    std::vector<int>& laneFloor_;    // per placement: its lane floor, -1 until judged
    ListingThreads threads_;
    std::atomic<int> minValue_{0};  // what a candidate must be worth to be listed
    std::atomic<bool> sweepWanted_{false};
    std::optional<SharedTask> sweepJob_;
};

}  // namespace

bool runFastSearch(GameState& g, const RackFigures& rack, TimeLimit& time,
                   const std::atomic<bool>& running, SearchWorkspace& workspace,
                   HelperThread* helper, FastSearchStats* stats) {
    FastSearchStats local;
    bool finished = false;
    {
        FastSearch search(g, rack, time, running, workspace, helper,
                          stats != nullptr ? *stats : local);
        finished = search.run();
    }
    workspace.endTurn();
    return finished;
}

}  // namespace zelqor
