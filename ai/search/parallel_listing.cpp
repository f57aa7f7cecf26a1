#include "ai/search/parallel_listing.h"

#include <algorithm>
#include <thread>

namespace zelqor {
namespace {

// How long a listing runs on the search's core alone.
constexpr std::chrono::microseconds kAloneFor{200};

// Placements of this many tiles or more are listed in parts, one per first tile.
constexpr int kSplitFrom = 6;

}  // namespace

ParallelListing::ParallelListing(std::vector<Placement>& placements,
                                 const std::vector<Placement>& leads, const std::vector<int>& order,
                                 const ListingContext& context, const std::atomic<int>& minValue,
                                 CandidateLister& lister, CandidateLister& spareLister,
                                 const std::atomic<bool>& running, FastSearchStats& stats,
                                 std::function<bool(int)> dropped)
    : placements_(placements),
      context_(context),
      unitOf_(placements.size(), -1),
      minValue_(minValue),
      running_(running),
      dropped_(std::move(dropped)),
      stats_(stats),
      lister_(lister),
      spareLister_(spareLister) {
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
        unit.done = tiles == 0;
        for (int part = 0; part < parts; ++part)
            parts_.push_back({static_cast<int>(u), parts == 1 ? -1 : part});
    }
    found_.resize(parts_.size());
    // Without the spare core the search lists everything itself.
    if (parts_.size() > 1) {
        helper_ = std::make_unique<SpareJob>([this] {
            while (listNext(spareLister_, helperStats_)) {
            }
        });
    }
}

ParallelListing::~ParallelListing() { stop(); }

bool ParallelListing::listNext(CandidateLister& lister, FastSearchStats& stats) {
    if (stop_) return false;
    const std::size_t i = next_++;
    if (i >= parts_.size()) return false;
    const Part part = parts_[i];
    Unit& unit = units_[part.unit];
    // A placement listed in parts costs more to list than to judge; a short one is judged
    // only if it has candidates.
    if (part.first == 0) judgeMembers(unit);
    // An abandoned part leaves its placements unlisted.
    if (!unit.allDropped.load(std::memory_order_acquire) &&
        !lister.list(*unit.listed, found_[i], stats, stop_, part.first, minValue_))
        return true;
    if (--unit.partsLeft == 0) finishUnit(unit, stats);
    return true;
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
void ParallelListing::finishUnit(Unit& unit, FastSearchStats& stats) {
    std::vector<Candidate> all;
    for (int part = unit.firstPart; part < unit.firstPart + unit.partCount; ++part) {
        all.insert(all.end(), found_[part].begin(), found_[part].end());
        std::vector<Candidate>().swap(found_[part]);
    }
    for (int m = unit.firstMember; m < unit.firstMember + unit.memberCount; ++m) {
        const int id = members_[m];
        Placement& p = placements_[id];
        if (unit.judged && droppedMembers_[m] != 0) {
            p.candidates.clear();
        } else {
            p.candidates = &p == unit.listed ? all : revalue(p, all, context_, minValue_);
            if (!p.candidates.empty() && !unit.judged && dropped_ && dropped_(id))
                p.candidates.clear();
        }
        p.listed = true;
        ++stats.placements;
    }
    unit.done = true;
}

void ParallelListing::halt() {
    halted_ = true;
    stop_ = true;
}

bool ParallelListing::await(int id) {
    const int u = id >= 0 ? unitOf_[id] : -1;
    if (halted_ || !running_) {
        halt();
        return false;
    }
    if (u < 0) return true;
    while (!units_[u].done) {
        if (!running_) {
            halt();
            return false;
        }
        if (next_ < parts_.size()) {
            // Waking the spare core costs more than a short listing; one still awake is
            // asked at once. A spare core busy with other work is asked again at the next
            // part.
            if (!shared_ && helper_ != nullptr)
                shared_ =
                    helper_->offerIfAwake() ||
                    (std::chrono::steady_clock::now() - started_ > kAloneFor && helper_->offer());
            listNext(lister_, stats_);
        } else {
            std::this_thread::yield();
        }
    }
    return true;
}

void ParallelListing::stop() {
    stop_ = true;
    if (helper_ == nullptr) return;
    helper_->finish();
    helper_.reset();
    stats_.placements += helperStats_.placements;
    stats_.nodes += helperStats_.nodes;
    stats_.leaves += helperStats_.leaves;
    stats_.legal += helperStats_.legal;
}

}  // namespace zelqor
