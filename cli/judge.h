#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"

namespace zelqor {

// One tile of a move as written: its cell and its token's code (a blank or dual operator
// with its choice as a resolved code).
struct MoveTile {
    int column = 0;
    int row = 0;
    TileCode code = 0;
    std::string text;  // the item as written, for messages
};

struct Judgement {
    bool accepted = false;
    int score = 0;
};

// Reads "C R TILE, C R TILE, ..."; blank text is a move of no tile. False with `error` on a
// malformed item.
bool parseMoveText(std::string_view text, std::vector<MoveTile>& tiles, std::string& error);

// The human's Submit up to the score: lays `tiles` from playerRack on the board, runs the
// placement check (answering each laid wildcard with its written choice), the equation
// check and the score. False with `error` when the move cannot be laid at all.
bool judgeMove(GameState& g, const std::vector<MoveTile>& tiles, Judgement& result,
               std::string& error);

}  // namespace zelqor
