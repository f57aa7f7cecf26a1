#pragma once
#include <atomic>
#include <cstdint>

#include "ai/listing/candidate_lister.h"
#include "ai/policy/time_limit.h"
#include "ai/policy/turn_policy.h"
#include "ai/search/helper_thread.h"
#include "game/game_state.h"

namespace zelqor {

struct SearchWorkspace;

// Work done by one fast search, for the bench and the tests.
struct FastSearchStats {
    ListingCounts listing;         // both threads'
    std::int64_t safetyTests = 0;  // trials that ran the safety judgements
    double prepareSeconds = 0;     // board analysis, run probe, placements
    // How the premium phase ended, and whether the full sweep ran.
    enum class PremiumEnd {
        AllSpots,
        BingoElsewhere,
        BlankAndSeventy,
        BlankBingo,
        Time,
        Cancelled
    };
    PremiumEnd premiumEnd = PremiumEnd::AllSpots;
    bool sweepRan = false;
    // Premium spots whose trials ended before their placement's later parts were listed.
    int spotsEndedEarly = 0;
};

// The preparation, premium phase and full sweep of a computer turn, run after the start of
// the turn (best move cleared, opening test passed). It retains exactly the candidate that
// the literal search, trying every candidate in turn with no time limit, would retain, and
// leaves the same game record (but for emptiesRack, a scratch flag): the candidates that can
// still be retained are listed and valued once, and the safety judgements run only where they
// can decide the outcome. With a helper thread, the search shares its listing with it. False
// when the search was cancelled (`running` cleared).
bool runFastSearch(GameState& g, const RackFigures& rack, TimeLimit& time,
                   const std::atomic<bool>& running, SearchWorkspace& workspace,
                   HelperThread* helper, FastSearchStats* stats = nullptr);

}  // namespace zelqor
