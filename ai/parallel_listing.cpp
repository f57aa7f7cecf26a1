/*
 * Splits the unlisted placements of an order into parts by first rack tile, which two threads
 * claim from one shared counter, so no part is listed twice. Each part fills its own candidate
 * list; whichever thread finishes a placement's last part joins the lists and raises its done
 * flag. The waiting side polls that flag and lists parts itself meanwhile. The helper's counts
 * stay apart until its thread has been joined.
 */
#include "ai/parallel_listing.h"

#include <system_error>

namespace zelqor {

ParallelListing::ParallelListing(std::vector<Placement>& placements, const std::vector<int>& order,
                                 const GameState& prepared, const SearchRack& rack, TimeLimit& time,
                                 const std::atomic<bool>& running, FastSearchStats& stats)
    : placements_(placements),
      position_(placements.size(), -1),
      time_(time),
      running_(running),
      stats_(stats),
      lister_(prepared, rack, running) {
    for (int id : order) {
        // An id given twice keeps its first place. Ids left out stay at -1, so await has nothing
        // to wait for.
        if (id < 0 || position_[id] >= 0 || placements[id].listed || !placements[id].accepted)
            continue;
        position_[id] = static_cast<int>(order_.size());
        order_.push_back(id);
    }
    const int tiles = rack.tilesHeld;
    found_.resize(order_.size(), std::vector<std::vector<Candidate>>(tiles));
    partsLeft_ = std::make_unique<std::atomic<int>[]>(order_.size());
    done_ = std::make_unique<std::atomic<bool>[]>(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        partsLeft_[i] = tiles;
        done_[i] = tiles == 0;
        for (int first = 0; first < tiles; ++first) parts_.push_back({static_cast<int>(i), first});
    }
    if (parts_.size() > 1) {
        // The copy is taken here: the search changes its record while the helper runs.
        helperLister_ = std::make_unique<CandidateLister>(prepared, rack, running);
        // The helper starts last, once every table it reads is filled.
        try {
            helper_ = std::thread([this] {
                while (listNext(*helperLister_, helperStats_)) {
                }
            });
        } catch (const std::system_error&) {
            // No second thread to be had: the search lists everything itself.
        }
    }
}

ParallelListing::~ParallelListing() { stop(); }

bool ParallelListing::listNext(CandidateLister& lister, FastSearchStats& stats) {
    if (stop_) return false;
    // The atomic increment is the claim: two threads can't get the same index.
    const std::size_t i = next_++;
    if (i >= parts_.size()) return false;
    const Part part = parts_[i];
    Placement& p = placements_[order_[part.placement]];
    auto& found = found_[part.placement];
    // An abandoned part leaves its placement unlisted.
    const int prefix[1] = {part.first};
    if (!lister.listPrefix(p, found[part.first], stats, stop_, prefix)) return true;
    // With 3 tiles the count goes 3, 2, 1, 0, and the thread that brings it to 0 knows that no
    // other still writes to these lists.
    if (--partsLeft_[part.placement] == 0) {
        // The last part joins them all: a lower first tile comes first in trial order.
        p.candidates.clear();
        for (auto& candidates : found) {
            p.candidates.insert(p.candidates.end(), candidates.begin(), candidates.end());
            std::vector<Candidate>().swap(candidates);
        }
        p.listed = true;
        ++stats.placements;
        // Raised last, since the waiting thread may read the candidates as soon as it sees the
        // flag.
        done_[part.placement] = true;
    }
    return true;
}

// Only raises the flags, without joining; a listing under way sees stop_ and gives up.
void ParallelListing::halt() {
    halted_ = true;
    stop_ = true;
}

bool ParallelListing::await(int id) {
    const int i = id >= 0 ? position_[id] : -1;
    if (halted_ || !running_) {
        halt();
        return false;
    }
    if (i < 0) return true;
    while (!done_[i]) {
        if (!running_) {
            halt();
            return false;
        }
        // The clock is read once for each part listed here, not while waiting.
        if (next_ < parts_.size()) {
            if (time_.exceeded(false)) {
                halt();
                return false;
            }
            listNext(lister_, stats_);
        } else {
            // Every part is claimed by now, so the helper holds what is missing.
            std::this_thread::yield();
        }
    }
    return true;
}

bool ParallelListing::awaitAll() {
    for (int id : order_)
        if (!await(id)) return false;
    return true;
}

void ParallelListing::stop() {
    stop_ = true;
    if (helper_.joinable()) {
        // The helper's counts are read only after the join, when it can't write them any more. A
        // second call finds nothing to join, so they are added once.
        helper_.join();
        stats_.placements += helperStats_.placements;
        stats_.nodes += helperStats_.nodes;
        stats_.leaves += helperStats_.leaves;
        stats_.legal += helperStats_.legal;
    }
}

}  // namespace zelqor
