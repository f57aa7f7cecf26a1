#pragma once
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ai/candidate_lister.h"
#include "ai/time_limit.h"

namespace zelqor {

// Lists placements on both cores in a given order, each in parts by its first tile: a
// helper thread works through the parts from the front while the search waits for the
// placement it needs next, listing the next parts itself meanwhile. The placements must not
// move while it runs.
class ParallelListing {
public:
    ParallelListing(std::vector<Placement>& placements, const std::vector<int>& order,
                    const GameState& prepared, const SearchRack& rack, TimeLimit& time,
                    const std::atomic<bool>& running, FastSearchStats& stats);
    ~ParallelListing();
    ParallelListing(const ParallelListing&) = delete;
    ParallelListing& operator=(const ParallelListing&) = delete;

    // Waits until placement `id` is listed (at once for one outside the order). False when
    // the search was cancelled (`running` cleared) or ran out of time; nothing more is
    // listed after that.
    bool await(int id);
    // Waits for every placement of the order.
    bool awaitAll();
    // Stops the helper, abandoning what it lists, and adds its counts to the stats.
    void stop();

private:
    struct Part {
        int placement;  // index into order_
        int first;      // the rack tile the part's sequences begin with
    };

    bool listNext(CandidateLister& lister, FastSearchStats& stats);
    void halt();

    std::vector<Placement>& placements_;
    std::vector<int> order_;
    std::vector<int> position_;  // per placement: its index in the order, or -1
    std::vector<Part> parts_;
    std::vector<std::vector<std::vector<Candidate>>> found_;  // [order index][first]
    std::unique_ptr<std::atomic<int>[]> partsLeft_;
    std::unique_ptr<std::atomic<bool>[]> done_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    bool halted_ = false;
    TimeLimit& time_;
    const std::atomic<bool>& running_;
    FastSearchStats& stats_;
    FastSearchStats helperStats_;
    CandidateLister lister_;
    std::unique_ptr<CandidateLister> helperLister_;
    std::thread helper_;
};

}  // namespace zelqor
