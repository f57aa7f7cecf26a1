#pragma once
#include <span>
#include <string_view>

#include "game/tiles.h"

namespace zelqor {

// Asks what a blank or dual operator stands for. The window opens a choice dialog;
// tests and the command-line tool answer from a script.
class Chooser {
public:
    virtual ~Chooser() = default;
    // `laid` is 666, 1342 or 1441; `choices` lists the codes offered, in dialog order.
    // Returns the chosen code, or 0 when the chooser was closed without a choice.
    virtual TileCode choose(TileCode laid, std::span<const TileCode> choices) = 0;
};

// Shows the game's modal messages ("True", "Exchange", the results). Returns when the
// message has been acknowledged.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(std::string_view text) = 0;
};

}  // namespace zelqor
