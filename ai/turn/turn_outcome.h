#pragma once
#include <array>

#include "game/board.h"

namespace zelqor {

struct PlayedTile {
    int column = 0;
    int row = 0;
    TileCode code = 0;  // resolved

    bool operator==(const PlayedTile&) const = default;
};

// What one computer turn did, as its commit or exchange records it.
struct TurnOutcome {
    enum class Kind {
        Stopped,    // the search was told to stop: nothing played, nothing exchanged
        Played,     // tiles laid for `score`
        Exchanged,  // tiles handed back to the bag for new ones
        Passed,     // no tile changed hands
    };
    Kind kind = Kind::Stopped;
    int score = 0;
    std::array<PlayedTile, kRackSize> played{};  // cell-index order
    int playedCount = 0;
    Rack returned{};  // the tiles handed back in the rack-slot order they had, from slot 0
    int returnedCount = 0;
};

}  // namespace zelqor
