#include "ai/search/parallel_listing.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "ai/listing/shared_listings.h"

namespace zelqor {
namespace {

// Placements of this many tiles or more are listed in parts, one per first tile: a shorter
// one costs less to list whole than to share out.
constexpr int kSplitFrom = 6;

}  // namespace

ParallelListing::ParallelListing(std::vector<Placement>& placements,
                                 const std::vector<Placement>& leads, const std::vector<int>& order,
                                 const ListingContext& context, const std::atomic<int>& minValue,
                                 ListingThreads& threads, HelperThread* helper,
                                 const std::atomic<bool>& running, Dropped dropped)
    : SharedJob(0),
      placements_(placements),
      context_(context),
      unitOf_(placements.size(), -1),
      minValue_(minValue),
      running_(running),
      dropped_(std::move(dropped)),
      threads_(threads),
      helper_(helper) {
    std::vector<int> unitOfLead(leads.size(), -1);
    std::vector<int> single;  // per unit: its one placement, or -1 for a lead's unit
    const auto addUnit = [&](const Placement& listed, int id) {
        units_.emplace_back().listed = &listed;
        single.push_back(id);
        return static_cast<int>(units_.size()) - 1;
    };
    for (int id : order) {
        if (id < 0 || unitOf_[id] >= 0 || placements[id].listed || !placements[id].accepted)
            continue;
        const int lead = placements[id].shared;
        if (lead < 0) {
            unitOf_[id] = addUnit(placements[id], id);
            units_[unitOf_[id]].memberCount = 1;
        } else if (unitOfLead[lead] < 0) {
            unitOfLead[lead] = addUnit(leads[lead], -1);
        }
    }
    // A lead's unit lists every placement that shares it, in placement order.
    for (std::size_t other = 0; other < placements.size(); ++other) {
        const int lead = placements[other].shared;
        if (lead < 0 || unitOfLead[lead] < 0 || placements[other].listed) continue;
        unitOf_[other] = unitOfLead[lead];
        ++units_[unitOfLead[lead]].memberCount;
    }
    int members = 0;
    for (Unit& unit : units_) {
        unit.firstMember = members;
        members += unit.memberCount;
        unit.memberCount = 0;
    }
    members_.resize(static_cast<std::size_t>(members));
    droppedMembers_.resize(static_cast<std::size_t>(members));
    const auto addMember = [&](int u, int id) {
        Unit& unit = units_[u];
        members_[unit.firstMember + unit.memberCount++] = id;
    };
    for (std::size_t u = 0; u < units_.size(); ++u)
        if (single[u] >= 0) addMember(static_cast<int>(u), single[u]);
    for (std::size_t other = 0; other < placements.size(); ++other) {
        const int lead = placements[other].shared;
        if (lead >= 0 && unitOfLead[lead] >= 0 && unitOf_[other] == unitOfLead[lead])
            addMember(unitOfLead[lead], static_cast<int>(other));
    }
    const int tiles = context.rack.tilesHeld;
    for (std::size_t u = 0; u < units_.size(); ++u) {
        Unit& unit = units_[u];
        // A short placement is listed whole: its parts would cost more to share out than
        // to list.
        const int parts = unit.listed->length >= kSplitFrom ? tiles : 1;
        unit.firstPart = static_cast<int>(parts_.size());
        unit.partCount = parts;
        unit.partsLeft = parts;
        unit.done = parts == 0;
        for (int part = 0; part < parts; ++part)
            parts_.push_back({static_cast<int>(u), parts == 1 ? -1 : part});
    }
    found_.resize(parts_.size());
    partDone_ = std::make_unique<std::atomic<bool>[]>(parts_.size());
    setTaskCount(static_cast<int>(parts_.size()));
    // A single part is the search's own.
    if (parts_.size() < 2) helper_ = nullptr;
    if (helper_ != nullptr) helper_->offer(*this);
}

ParallelListing::~ParallelListing() {
    stop_ = true;
    if (helper_ != nullptr) helper_->withdraw(*this);
}

void ParallelListing::run(int task, Worker worker) {
    const Part part = parts_[task];
    Unit& unit = units_[part.unit];
    ListingCounts& counts = threads_.counts[static_cast<int>(worker)];
    bool listed = !stop_;
    if (listed && !unit.cut.load(std::memory_order_acquire)) {
        CandidateLister& lister = *threads_.listers[static_cast<int>(worker)];
        // A placement listed in parts costs more to list than to judge, unless its listing
        // finds nothing at once; a short one is judged only if it has candidates.
        if (part.first == 0 && !lister.findsNothing(*unit.listed, minValue_)) judgeMembers(unit);
        if (!unit.allDropped.load(std::memory_order_acquire))
            listed = lister.list(*unit.listed, found_[task], counts, stop_, part.first, minValue_);
    }
    // An abandoned part leaves its placements unlisted.
    if (!listed) unit.abandoned = true;
    markDone(partDone_[task]);
    if (--unit.partsLeft > 0) return;
    if (!unit.abandoned && !unit.taken.exchange(true)) {
        finishUnit(unit, unit.partCount, counts);
        return;
    }
    markDone(unit.done);
}

void ParallelListing::markDone(std::atomic<bool>& flag) {
    // Without a helper the search runs every task itself and never waits for one.
    if (helper_ == nullptr)
        flag.store(true, std::memory_order_release);
    else
        unitDone_.set(flag);
}

// Judged where the listing reaches them, so that placements it never reaches cost nothing,
// and on whichever core gets there.
void ParallelListing::judgeMembers(Unit& unit) {
    if (!dropped_) return;
    bool all = true;
    for (int m = unit.firstMember; m < unit.firstMember + unit.memberCount; ++m) {
        droppedMembers_[m] = dropped_(members_[m]) ? 1 : 0;
        all = all && droppedMembers_[m] != 0;
    }
    unit.judged = true;
    unit.allDropped.store(all, std::memory_order_release);
}

// The last part joins them all: a lower first tile comes first in trial order.
void ParallelListing::finishUnit(Unit& unit, int parts, ListingCounts& counts) {
    // The parts' candidates in one list, each part's memory given back as it joins.
    std::vector<Candidate> all;
    std::size_t total = 0;
    for (int part = unit.firstPart; part < unit.firstPart + parts; ++part)
        total += found_[part].size();
    if (parts == 1) {
        all.swap(found_[unit.firstPart]);
    } else {
        all.reserve(total);
        for (int part = unit.firstPart; part < unit.firstPart + parts; ++part) {
            all.insert(all.end(), found_[part].begin(), found_[part].end());
            std::vector<Candidate>().swap(found_[part]);
        }
    }
    for (int m = unit.firstMember; m < unit.firstMember + unit.memberCount; ++m) {
        const int id = members_[m];
        Placement& p = placements_[id];
        if (unit.judged && droppedMembers_[m] != 0) {
            p.candidates.clear();
        } else {
            p.candidates =
                &p == unit.listed ? std::move(all) : revalue(p, all, context_, minValue_);
            if (!p.candidates.empty() && !unit.judged && dropped_ && dropped_(id))
                p.candidates.clear();
        }
        p.listed = true;
        ++counts.placements;
    }
    markDone(unit.done);
}

bool ParallelListing::await(int id) {
    const int u = id >= 0 ? unitOf_[id] : -1;
    if (stop_ || !running_) {
        stop_ = true;
        return false;
    }
    if (u < 0) return true;
    Unit& unit = units_[u];
    // The search lists the next parts itself until none is left to take; then the helper
    // has the rest of this placement's in hand.
    while (!unit.done.load(std::memory_order_acquire))
        if (!runNext(Worker::Search)) unitDone_.waitFor(unit.done);
    if (unit.abandoned || !running_) {
        stop_ = true;
        return false;
    }
    return true;
}

bool ParallelListing::awaitParts(int id, const PartCheck& enough, bool& cut) {
    cut = false;
    const int u = id >= 0 ? unitOf_[id] : -1;
    // Only while its parts have not all ended.
    if (u < 0 || dropped_ || units_[u].partCount < 2 || units_[u].taken.exchange(true))
        return await(id);
    Unit& unit = units_[u];
    const Placement& awaited = placements_[id];
    int othersBound = INT_MIN;
    for (int m = unit.firstMember; m < unit.firstMember + unit.memberCount; ++m)
        if (members_[m] != id)
            othersBound = std::max(othersBound, placements_[members_[m]].valueBound);
    const int end = unit.firstPart + unit.partCount;
    int part = unit.firstPart;
    for (; part < end; ++part) {
        while (!partDone_[part].load(std::memory_order_acquire))
            if (!runNext(Worker::Search)) unitDone_.waitFor(partDone_[part]);
        if (unit.abandoned || stop_ || !running_) {
            stop_ = true;
            return false;
        }
        // A shared listing is valued for the lead; the placement's own values are its own.
        const bool settled =
            unit.listed == &awaited
                ? enough(found_[part], othersBound)
                : enough(revalue(awaited, found_[part], context_, minValue_), othersBound);
        if (settled) {
            cut = true;
            unit.cut.store(true, std::memory_order_release);
            ++part;
            break;
        }
    }
    finishUnit(unit, part - unit.firstPart, threads_.counts[static_cast<int>(Worker::Search)]);
    return true;
}

}  // namespace zelqor
