#pragma once
#include <cstdint>

#include "ai/listing/placement.h"
#include "ai/vetting/trial.h"
#include "game/game_state.h"

namespace zelqor {

// A candidate to judge, with the premium spot's multiplier (0 in the full sweep).
struct Trial {
    const Placement* placement;
    const Candidate* candidate;
    int multiplier;
};

// The literal search's trial of listed candidates, on the record: each is laid and judged as
// the literal search judges it, on the search's own thread.
class CandidateTrials {
public:
    CandidateTrials(GameState& g, const TrialContext& context) : g_(g), context_(context) {}

    // The literal trial of the candidate against the best so far: retained or dropped.
    bool retain(const Trial& t);
    // Whether the literal trial would retain the candidate if it beat the best so far; the
    // record's best is left as it was.
    bool safe(const Trial& t);
    // Lifts the last trial's tiles off the board.
    void finish();

    std::int64_t judged() const { return judged_; }

private:
    GameState& g_;
    const TrialContext& context_;
    LaidCells laid_;
    std::int64_t judged_ = 0;
};

}  // namespace zelqor
