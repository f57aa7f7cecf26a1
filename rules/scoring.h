#pragma once
#include "game/game_state.h"
#include "game/interfaces.h"
#include "rules/lines.h"

namespace zelqor {

constexpr int kEightTileBonus = 40;

// How a premium square multiplies: a tile premium the points of the tile on it, an equation
// premium the whole line's score.
constexpr int tileFactor(std::int32_t premium) { return isEquationPremium(premium) ? 1 : premium; }
constexpr int lineFactor(std::int32_t premium) {
    return premium == kDoubleEquation ? 2 : premium == kTripleEquation ? 3 : 1;
}
// The product of the line factors of the squares under a line.
int lineMultiplier(const PremiumBoard& premiums, const LineCells& line);
// A line's score: the points of each of its tiles on `tiles` times its tile factor, the sum
// times the line multiplier.
int scoreLine(const Board& tiles, const PremiumBoard& premiums, const LineCells& line);
// What a move scores besides its lines: the eight-tile bonus and a rack-out bonus.
constexpr int moveBonus(bool eightTilesLaid, int rackOut) {
    return (eightTilesLaid ? kEightTileBonus : 0) + rackOut;
}

// The score of the move the last placement check recorded, with the rack-out bonus when the
// bag is empty.
int scoreMove(const GameState& g);
// The points of the tiles on a rack, as the end of the game counts them.
constexpr int rackPoints(const Rack& rack) {
    int sum = 0;
    for (TileCode t : rack) sum += points(t);
    return sum;
}
// The bonus of a side that went out: twice the points left on the opponent's rack.
constexpr int rackOutBonus(const Rack& opponent) { return 2 * rackPoints(opponent); }
// Whether the side to move went out, and its bonus; on the computer's turn also when the
// candidate on board lays every tile held (emptiesRack, or `laysWholeRack`).
bool rackOutBonus(const GameState& g, int& bonus);
bool rackOutBonus(const GameState& g, bool laysWholeRack, int& bonus);
void markPremiumsUsed(GameState& g);
// Ends the game: settles the racks and shows the result through `sink`.
void finishGame(GameState& g, MessageSink& sink);

}  // namespace zelqor
