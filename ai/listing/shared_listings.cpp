#include "ai/listing/shared_listings.h"

#include <algorithm>
#include <utility>

#include "rules/scoring.h"

namespace zelqor {
namespace {

// A placement's line, slot by slot.
struct LineSlots {
    int count = 0;
    std::array<std::uint64_t, kLineLength> slots{};
    bool operator==(const LineSlots&) const = default;
};

}  // namespace

void shareListings(std::vector<Placement>& placements, std::vector<Placement>& leads,
                   const ListingContext& context) {
    // (line key, placement), sorted: each line's placements side by side, in placement order.
    std::vector<std::pair<std::uint64_t, int>> byLine;
    for (std::size_t id = 0; id < placements.size(); ++id) {
        Placement& p = placements[id];
        p.shared = -1;
        if (!p.accepted || p.lineKey == 0 || p.listed) continue;
        byLine.emplace_back(p.lineKey, static_cast<int>(id));
    }
    std::sort(byLine.begin(), byLine.end());
    leads.clear();
    // Every lead stands for two placements or more; memory reserved and not used is never
    // touched, where growing would copy the leads into fresh memory again and again.
    leads.reserve(byLine.size() / 2);
    std::vector<int> members;
    std::vector<LineSlots> lines;
    for (std::size_t from = 0, to = 0; from < byLine.size(); from = to) {
        while (to < byLine.size() && byLine[to].first == byLine[from].first) ++to;
        // A placement alone with its key shares with none.
        if (to - from < 2) continue;
        lines.resize(to - from);
        for (std::size_t k = from; k < to; ++k) {
            LineSlots& line = lines[k - from];
            line.slots.fill(0);
            line.count = lineSlots(placements[byLine[k].second], context.rackCodes, line.slots);
        }
        // The placements of one key that hold the same line, taken from the first not yet
        // taken; a key that two lines share is only ever a coincidence.
        for (std::size_t first = from; first < to; ++first) {
            const int firstId = byLine[first].second;
            if (placements[firstId].shared >= 0) continue;
            members.clear();
            for (std::size_t other = first; other < to; ++other) {
                const int id = byLine[other].second;
                if (placements[id].shared < 0 && lines[other - from] == lines[first - from])
                    members.push_back(id);
            }
            if (members.size() < 2) continue;
            // Listed with the most each cell can count, the lead misses no member's candidate.
            Placement lead = placements[firstId];
            lead.candidates.clear();
            for (int id : members) {
                Placement& p = placements[id];
                lead.fixedScore = std::max(lead.fixedScore, p.fixedScore);
                lead.valueBound = std::max(lead.valueBound, p.valueBound);
                for (int d = 0; d < p.length; ++d)
                    lead.weight[d] = std::max(lead.weight[d], p.weight[d]);
                p.shared = static_cast<int>(leads.size());
            }
            leads.push_back(std::move(lead));
        }
    }
}

std::vector<Candidate> revalue(const Placement& p, const std::vector<Candidate>& shared,
                               const ListingContext& context, int minValue) {
    std::vector<Candidate> own;
    for (const Candidate& c : shared) {
        int score = p.fixedScore;
        for (int d = 0; d < p.length; ++d) score += p.weight[d] * points(c.tile(d));
        const int value = context.valueOf(score, c.used);
        if (value < minValue) continue;
        own.push_back(c);
        own.back().value = value;
    }
    return own;
}

}  // namespace zelqor
