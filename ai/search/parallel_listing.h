#pragma once
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "ai/listing/candidate_lister.h"
#include "ai/listing/listing_context.h"
#include "ai/listing/placement.h"
#include "ai/search/helper_thread.h"

namespace zelqor {

// What each thread lists with: its own lister, and its counts.
struct ListingThreads {
    std::array<CandidateLister*, 2> listers{};  // by Worker
    std::array<ListingCounts, 2> counts{};
};

// Lists placements in a given order, each long one in parts by its first tile, sharing the
// parts with the helper thread: it works through them from the front while the search waits
// for the placement it needs next, listing the next parts itself meanwhile. A placement that
// shares its listing is listed through its lead, with every other placement of the lead. The
// placements must not move while it runs.
class ParallelListing final : public SharedJob {
public:
    // Whether the search has no use for a placement's candidates: such a placement is left with
    // none. It is asked on whichever thread gets there, so it may only read what stays as it is:
    // for a placement listed in parts, before listing it; for a short one, only once its
    // listing has found candidates.
    using Dropped = std::function<bool(int id)>;

    // Candidates worth less than `minValue`, as it stands while a part is listed, are left out.
    // Offered to `helper` when there is one.
    ParallelListing(std::vector<Placement>& placements, const std::vector<Placement>& leads,
                    const std::vector<int>& order, const ListingContext& context,
                    const std::atomic<int>& minValue, ListingThreads& threads, HelperThread* helper,
                    const std::atomic<bool>& running, Dropped dropped = {});
    // Stops the helper's listing, abandoning what it lists.
    ~ParallelListing() override;

    // Waits until placement `id` is listed (at once for one outside the order). False when
    // the search was cancelled (`running` cleared); nothing more is listed after that.
    bool await(int id);

    // Sees a listed part's candidates in trial order, valued for the placement awaited, with
    // the most that any other placement of its listing can be worth (INT_MIN for none); true
    // when no later part can matter.
    using PartCheck = std::function<bool(std::span<const Candidate> part, int othersBound)>;
    // As await, but a placement listed in parts, with no judgement of its own, is handed to
    // `enough` part by part, in trial order, as each is listed: when it says so, the
    // placements of its listing keep the candidates of the parts handed so far, their later
    // parts are not listed, and `cut` is set.
    bool awaitParts(int id, const PartCheck& enough, bool& cut);

private:
    // What one listing lists: a placement, or a lead and the placements that share it. Its
    // placements and parts lie side by side in members_ and parts_, so that a listing of
    // many small units allocates little.
    struct Unit {
        const Placement* listed = nullptr;
        int firstMember = 0, memberCount = 0;
        int firstPart = 0, partCount = 0;
        std::atomic<int> partsLeft{0};
        std::atomic<bool> abandoned{false};  // a part gave up: its placements stay unlisted
        std::atomic<bool> done{false};       // every part has ended
        // Whether `dropped` has been asked about its placements (into droppedMembers_), by
        // the thread that takes the first part, before that part counts as ended.
        bool judged = false;
        std::atomic<bool> allDropped{false};
        // Taken by the search before it sees the parts one by one (then the last part to end
        // joins nothing), or by the last part to end; whoever takes it joins the parts.
        std::atomic<bool> taken{false};
        std::atomic<bool> cut{false};  // the parts not yet begun are not listed
    };
    struct Part {
        int unit;
        int first;  // the rack tile the part's sequences begin with, -1 for any
    };

    void run(int task, Worker worker) override;
    // Sets a part's or a unit's done flag, waking the search if it may be waiting for it.
    void markDone(std::atomic<bool>& flag);
    void judgeMembers(Unit& unit);
    // Joins the unit's first `parts` parts into its placements' candidates.
    void finishUnit(Unit& unit, int parts, ListingCounts& counts);

    std::vector<Placement>& placements_;
    const ListingContext& context_;
    std::deque<Unit> units_;
    std::vector<int> members_;          // the units' placements
    std::vector<char> droppedMembers_;  // beside them, once judged
    std::vector<int> unitOf_;           // per placement: its unit, or -1
    std::vector<Part> parts_;
    std::vector<std::vector<Candidate>> found_;      // per part
    std::unique_ptr<std::atomic<bool>[]> partDone_;  // per part: listed, or given up
    std::atomic<bool> stop_{false};
    FlagSignal unitDone_;  // for the units' done flags
    const std::atomic<int>& minValue_;
    const std::atomic<bool>& running_;
    Dropped dropped_;
    ListingThreads& threads_;
    HelperThread* helper_;
};

}  // namespace zelqor
