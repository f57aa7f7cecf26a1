/*
 * Runs one computer turn with either search behind a single call type, collecting its messages in
 * memory.
 */
#include "cli/computer_move.h"

#include "ai/reference/literal_turn.h"

namespace zelqor {
namespace {

class RecordingSink final : public MessageSink {
public:
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

}  // namespace

ComputerSearch searchOf(SearchKind kind, ComputerPlayer& player) {
    if (kind == SearchKind::Literal) return &reference::runLiteralTurn;
    // Captured by reference: successive turns of one search use the same player object.
    return [&player](GameState& g, MessageSink& sink, const TurnControl& control) {
        return player.playTurn(g, sink, control);
    };
}

PlayedTurn playComputerTurn(GameState& g, TurnBudget budget, const std::atomic<bool>& running,
                            const ComputerSearch& search) {
    RecordingSink sink;
    SystemClock clock;
    // Done before the search, which is handed g with the turn flag already set and the hand-over
    // copy taken.
    g.computerTurn = 1;
    takeHandOverCopy(g);
    PlayedTurn turn;
    turn.outcome = search(g, sink, {running, clock, budget});
    turn.messages = std::move(sink.messages);
    return turn;
}

}  // namespace zelqor
