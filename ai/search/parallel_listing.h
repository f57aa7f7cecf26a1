#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "ai/listing/candidate_lister.h"
#include "ai/search/spare_core.h"

namespace zelqor {

// Lists placements in a given order, each long one in parts by its first tile. A listing that is
// not over in a moment is shared with the spare core: it works through the parts from the
// front while the search waits for the placement it needs next, listing the next parts
// itself meanwhile. A placement that shares its listing is listed through its lead, with
// every other placement of the lead. The placements must not move while it runs.
class ParallelListing {
public:
    // Candidates worth less than `minValue`, as it stands while a part is listed, are left out.
    // The search lists with `lister`, the spare core with `spareLister`: they keep what
    // they learn of the lines from one listing to the next.
    // `dropped`, when given, names placements whose candidates the search has no use for;
    // such a placement is left with none. It is asked on whichever core gets there, so it
    // must be safe to call from either: for a placement listed in parts, before listing it;
    // for a short one, only once its listing has found candidates.
    ParallelListing(std::vector<Placement>& placements, const std::vector<Placement>& leads,
                    const std::vector<int>& order, const ListingContext& context,
                    const std::atomic<int>& minValue, CandidateLister& lister,
                    CandidateLister& spareLister, const std::atomic<bool>& running,
                    FastSearchStats& stats, std::function<bool(int)> dropped = {});
    ~ParallelListing();
    ParallelListing(const ParallelListing&) = delete;
    ParallelListing& operator=(const ParallelListing&) = delete;

    // Waits until placement `id` is listed (at once for one outside the order). False when
    // the search was cancelled (`running` cleared); nothing more is listed after that.
    bool await(int id);
    // Stops the spare core, abandoning what it lists, and adds its counts to the stats.
    void stop();

private:
    // What one listing lists: a placement, or a lead and the placements that share it. Its
    // placements and parts lie side by side in members_ and parts_, so that a listing of
    // many small units allocates little.
    struct Unit {
        const Placement* listed = nullptr;
        int firstMember = 0, memberCount = 0;
        int firstPart = 0, partCount = 0;
        std::atomic<int> partsLeft{0};
        std::atomic<bool> done{false};
        // Whether `dropped` has been asked about its placements (into droppedMembers_), by
        // the core that takes the first part, before that part counts as done.
        bool judged = false;
        std::atomic<bool> allDropped{false};
    };
    struct Part {
        int unit;
        int first;  // the rack tile the part's sequences begin with, -1 for any
    };

    bool listNext(CandidateLister& lister, FastSearchStats& stats);
    void judgeMembers(Unit& unit);
    void finishUnit(Unit& unit, FastSearchStats& stats);
    void halt();

    std::vector<Placement>& placements_;
    const ListingContext& context_;
    std::deque<Unit> units_;
    std::vector<int> members_;          // the units' placements
    std::vector<char> droppedMembers_;  // beside them, once judged
    std::vector<int> unitOf_;           // per placement: its unit, or -1
    std::vector<Part> parts_;
    std::vector<std::vector<Candidate>> found_;  // per part
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    const std::atomic<int>& minValue_;
    const std::atomic<bool>& running_;
    std::function<bool(int)> dropped_;
    bool halted_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool shared_ = false;  // the spare core has taken the listing
    FastSearchStats& stats_;
    FastSearchStats helperStats_;
    CandidateLister& lister_;
    CandidateLister& spareLister_;
    std::unique_ptr<SpareJob> helper_;
};

}  // namespace zelqor
