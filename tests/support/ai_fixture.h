#pragma once
// Helpers for the computer player's tests: racks and bags from labels, a sink that keeps
// the messages, and clocks the tests drive.
#include <functional>
#include <string>
#include <vector>

#include "ai/reference/literal_turn.h"
#include "ai/turn/computer_player.h"
#include "cli/computer_move.h"
#include "game/bag.h"
#include "tile_labels.h"

namespace zelqor::test {

class RecordingSink final : public MessageSink {
public:
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

// A clock that stands still unless a test moves it; `onRead` runs at every reading.
class FakeClock final : public Clock {
public:
    std::int64_t nowSeconds() override {
        ++reads;
        if (onRead) onRead(*this);
        return now;
    }
    std::int64_t now = 1000;
    int reads = 0;
    std::function<void(FakeClock&)> onRead;
};

// A whole computer turn with the search of `kind`, the fast one with a player of its own.
inline TurnOutcome playTurnWith(SearchKind kind, GameState& g, MessageSink& sink,
                                const TurnControl& control) {
    if (kind == SearchKind::Literal) return reference::runLiteralTurn(g, sink, control);
    ComputerPlayer player;
    return player.playTurn(g, sink, control);
}

// The whole-turn tests that run both searches.
inline constexpr SearchKind kBothSearches[] = {SearchKind::Literal, SearchKind::Fast};

inline Rack rackOf(const std::string& labels) {
    Rack rack{};
    const auto codes = tiles(labels);
    for (std::size_t i = 0; i < codes.size() && i < rack.size(); ++i) rack[i] = codes[i];
    return rack;
}

// Empties the bag and fills it with `count` tiles of `label`.
inline void setBag(GameState& g, int count, const std::string& label = "0") {
    for (auto& stack : g.Bag) stack.clear();
    const TileCode code = printedTile(label);
    g.Bag[tileKindOf(code)].assign(count, code);
}

// The number of tiles of `label` in the bag.
inline int inBag(const GameState& g, const std::string& label) {
    const TileCode code = printedTile(label);
    return static_cast<int>(g.Bag[tileKindOf(code)].size());
}

// A game in progress with the computer to move and the committed board empty.
inline GameState& freshTurn(GameState& g) {
    newGame(g, 7);
    g.gameActive = 1;
    g.computerTurn = 1;
    return g;
}

}  // namespace zelqor::test
