#pragma once
#include <memory>

#include "ai/turn/turn_control.h"
#include "ai/turn/turn_outcome.h"
#include "game/game_state.h"
#include "game/interfaces.h"

namespace zelqor {

struct FastSearchStats;
struct SearchWorkspace;
class HelperThread;

// The computer player of the game: it plays the computer's turns with the fast search.
// Between turns it keeps the search's memory and, with two threads, the helper thread that
// the search shares its work with. One player serves one turn at a time.
class ComputerPlayer {
public:
    // `threads`: 1 for the search alone, 2 for the search with a helper thread.
    explicit ComputerPlayer(int threads = 2);
    ~ComputerPlayer();
    ComputerPlayer(const ComputerPlayer&) = delete;
    ComputerPlayer& operator=(const ComputerPlayer&) = delete;

    // The computer's whole turn, after takeHandOverCopy: it plays, exchanges, or (`running`
    // cleared) does nothing. Messages ("True", "Exchange", the game results) go to `sink`.
    // `stats`, when given, receives the search's work.
    TurnOutcome playTurn(GameState& g, MessageSink& sink, const TurnControl& control,
                         FastSearchStats* stats = nullptr);

private:
    std::unique_ptr<SearchWorkspace> workspace_;
    std::unique_ptr<HelperThread> helper_;  // none with one thread
};

}  // namespace zelqor
