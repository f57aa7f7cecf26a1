#pragma once
#include <array>
#include <string>
#include <vector>

#include "cli/selfplay.h"
#include "game/game_state.h"

namespace zelqor {

// Rules that a game record keeps between turns. Each check returns what is wrong, or
// nothing when the rule holds.

// All 100 tiles are in the bag, on a rack or on the board, and the unseen pool holds
// exactly the bag and the racks.
std::string checkTilesAccountedFor(const GameState& g);

// Every run of two or more tiles, across and down, that holds a cell marked in `through`
// reads as a true equation.
std::string checkLinesTrue(const Board& board, const ByteMap& through);

// Every run of two or more tiles reads as a true equation.
std::string checkEveryLineTrue(const Board& board);

// The live, turn-start and resolved boards are one board.
std::string checkBoardsAgree(const GameState& g);

// The record without what the rules and the search use as scratch and rewrite before every
// reading: the equation records and token array, and the rack-out flag that the commit and
// the game's end clear. Two searches that leave the same game leave equal records so.
GameState withoutScratch(const GameState& g);

// Follows self-play games turn by turn: after every turn the rules above, the computer's
// flag cleared, each play accepted with the same score when laid again as the human's
// Submit, and the scores equal to the sum of the moves until the end settlement.
class SelfplayChecker {
public:
    // What the turn breaks; empty when it keeps every rule.
    std::vector<std::string> check(const SelfplayTurn& turn);

private:
    std::array<int, 3> moveScores_{};  // by side 1 and 2 in this game
};

}  // namespace zelqor
