#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "ai/analysis/probe_tiles.h"
#include "game/game_state.h"

namespace zelqor {

// A run whose new tiles cover equation-premium squares.
struct PremiumSpot {
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::uint8_t direction = 0;  // 0 across (column rising), 1 down (row rising)
    std::int32_t length = 0;
    std::int32_t multiplier = 0;  // 2, 3, 4, 9 or 27

    bool operator==(const PremiumSpot&) const = default;
};

// The spots grouped by multiplier, each group in discovery order.
struct PremiumSpots {
    static constexpr std::array<int, 5> kMultipliers{27, 9, 4, 3, 2};
    std::array<std::vector<PremiumSpot>, 5> byMultiplier;  // same order as kMultipliers

    // Files a run at its multiplier, if that is one of them.
    void add(const PremiumSpot& spot);
    // All spots as the premium phase takes them: 27, 9, 4, 3, 2.
    std::vector<PremiumSpot> inTrialOrder() const;
};

// Finds the runs of 1..tilesHeld tiles from every open start cell, in both directions, that
// the placement check accepts, and records their lengths in cellRuns; on the opening move
// only row 7 and column 7 are tried. Each run is judged from its own cells; board is left
// alone. Stops when `running` is cleared.
PremiumSpots probeRuns(GameState& g, int tilesHeld, const std::atomic<bool>& running);

}  // namespace zelqor
