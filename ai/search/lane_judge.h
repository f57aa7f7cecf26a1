#pragma once
#include <array>
#include <span>

#include "ai/analysis/turn_board.h"
#include "ai/listing/placement.h"
#include "ai/vetting/premium_lanes.h"

namespace zelqor {

// Whether a placement opens more premium lanes than the board had, so that none of its
// candidates can be retained; the bag-empty rack-out spares one that lays every tile. Reads
// only what stays as it is while placements are listed, so either thread may ask.
class LaneJudge {
public:
    LaneJudge(const TurnBoard& board, const LaneCounts& committed, int baseline, bool spareAll,
              int tilesHeld, std::span<const int> floors)
        : board_(board),
          committed_(committed),
          baseline_(baseline),
          spareAll_(spareAll),
          tilesHeld_(tilesHeld),
          floors_(floors) {}

    bool spared(const Placement& p) const { return spareAll_ && p.length == tilesHeld_; }

    // Judged only where listing the placement costs more than judging it. `id` indexes the
    // floors already worked out, -1 where not yet.
    bool opensTooMany(const Placement& p, int id) const { return judged(p, id) > baseline_; }

    // The lane floor of the placement: no candidate of it opens fewer lanes. -1 when it is
    // not worth judging: a short placement is listed without first counting its lanes.
    int judged(const Placement& p, int id) const {
        if (spared(p) || p.length < kJudgedFrom) return -1;
        if (floors_[id] >= 0) return floors_[id];
        const std::array<int, kMaxSequenceLength> cells = p.cellIndices();
        return premiumLanesAtLeast(
            board_, std::span<const int>(cells.data(), static_cast<std::size_t>(p.length)),
            committed_);
    }

private:
    static constexpr int kJudgedFrom = 4;

    const TurnBoard& board_;
    const LaneCounts& committed_;
    const int baseline_;
    const bool spareAll_;
    const int tilesHeld_;
    const std::span<const int> floors_;
};

}  // namespace zelqor
