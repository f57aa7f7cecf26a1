#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "game/interfaces.h"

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

// Lays `tiles` from playerRack on the board as the human would before Submit, each from the
// first rack slot that holds it, and writes the choice of every laid blank and dual
// operator into `answers`. False with `error` when the move cannot be laid; `g` may then
// hold part of it.
bool layMove(GameState& g, const std::vector<MoveTile>& tiles, Board& answers, std::string& error);

// Answers the choice dialogs from the move as written: the cell being asked is the first
// laid wildcard, in reading order, still waiting for its answer.
class MoveChooser final : public Chooser {
public:
    MoveChooser(const GameState& g, const Board& answers) : g_(g), answers_(answers) {}
    TileCode choose(TileCode laid, std::span<const TileCode> choices) override;

private:
    const GameState& g_;
    const Board& answers_;
    ByteMap answered_{};
};

// The human's Submit up to the score: lays the move, runs the placement check (answering
// each laid wildcard with its written choice), the equation check and the score. False
// with `error` when the move cannot be laid at all.
bool judgeMove(GameState& g, const std::vector<MoveTile>& tiles, Judgement& result,
               std::string& error);

// The `line` subcommand: `tokens` as one line of resolved tiles through the equation check.
// False with `error` when a token is not a resolved tile or there are more than 15.
bool judgeLine(const std::vector<std::string_view>& tokens, bool& isTrue, std::string& error);

}  // namespace zelqor
