/*
 * Runs one computer turn from rack to outcome: after the start it either exchanges at once or
 * searches and then ends the turn. The workspace and helper outlive the turn and are lent to each
 * search.
 */
#include "ai/turn/computer_player.h"

#include "ai/search/fast_search.h"
#include "ai/search/helper_thread.h"
#include "ai/search/workspace.h"
#include "ai/turn/commit.h"
#include "ai/turn/turn_end.h"

namespace zelqor {

ComputerPlayer::ComputerPlayer(int threads)
    : workspace_(std::make_unique<SearchWorkspace>(threads > 1 ? 2 : 1)),
      helper_(threads > 1 ? std::make_unique<HelperThread>() : nullptr) {}

ComputerPlayer::~ComputerPlayer() = default;

TurnOutcome ComputerPlayer::playTurn(GameState& g, MessageSink& sink, const TurnControl& control,
                                     FastSearchStats* stats) {
    TimeLimit time(control.clock, control.budget);
    const RackFigures rack = startComputerTurn(g, time);
    if (exchangesAtOnce(g, rack)) return computerExchange(g, sink);
    const TurnOutcome stopped;
    if (!runFastSearch(g, rack, time, control.running, *workspace_, helper_.get(), stats))
        return stopped;
    // The flag may clear after the search has succeeded; this last look then leaves the move
    // uncommitted.
    if (!control.running) return stopped;
    return endComputerTurn(g, sink);
}

}  // namespace zelqor
