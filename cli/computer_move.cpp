#include "cli/computer_move.h"

namespace zelqor {
namespace {

class RecordingSink final : public MessageSink {
public:
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

}  // namespace

PlayedTurn playComputerTurn(GameState& g, TurnBudget budget, const std::atomic<bool>& running,
                            ComputerSearch search) {
    RecordingSink sink;
    SystemClock clock;
    g.computerTurn = 1;
    takeHandOverCopy(g);
    PlayedTurn turn;
    turn.outcome = search(g, sink, {running, clock, budget});
    turn.messages = std::move(sink.messages);
    return turn;
}

}  // namespace zelqor
