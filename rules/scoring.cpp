#include "rules/scoring.h"

#include "game/bag.h"

namespace zelqor {
namespace {

// The human's rack as the rules may read it: on the computer's turn the hand-over's copy,
// since the human may be rearranging the live one meanwhile.
const Rack& humanRack(const GameState& g) {
    return g.computerTurn == 1 ? g.handOver.playerRack : g.playerRack;
}

int scoreLine(const GameState& g, int slot) {
    const PlacementResult& r = g.placementResult;
    int column = r.eqStartColumn[slot];
    int row = r.eqStartRow[slot];
    const bool vertical = r.eqVertical[slot] != 0;
    int sum = 0;
    int multiplier = 1;
    while (onBoard(column, row)) {
        const int cell = cellIndex(column, row);
        const TileCode tile = r.equationBoard[cell];
        if (tile == 0) break;
        const int p = points(tile);
        const int premium = g.premiumBoard[cell];
        if (premium == kDoubleEquation) {
            sum += p;
            multiplier *= 2;
        } else if (premium == kTripleEquation) {
            sum += p;
            multiplier *= 3;
        } else {
            sum += p * premium;
        }
        if (vertical)
            ++row;
        else
            ++column;
    }
    return sum * multiplier;
}

}  // namespace

int rackPoints(const Rack& rack) {
    int sum = 0;
    for (TileCode t : rack) sum += points(t);
    return sum;
}

int scoreMove(const GameState& g) {
    int total = 0;
    for (int slot = 0; slot < kEquationSlots; ++slot) {
        if (g.placementResult.eqPresent[slot] == 0) break;
        total += scoreLine(g, slot);
    }
    if (g.placementResult.eightTilesLaid == 1) total += kEightTileBonus;
    int bonus = 0;
    if (bagCount(g) == 0 && rackOutBonus(g, bonus)) total += bonus;
    return total;
}

bool rackOutBonus(const GameState& g, int& bonus) {
    bonus = 0;
    const bool computer = g.computerTurn == 1;
    const Rack& mover = computer ? g.computerRack : g.playerRack;
    const Rack& opponent = computer ? humanRack(g) : g.computerRack;
    if (countRackTiles(mover) != 0 && !(computer && g.emptiesRack != 0)) return false;
    bonus = 2 * rackPoints(opponent);
    return true;
}

void markPremiumsUsed(GameState& g) {
    for (int cell = 0; cell < kCellCount; ++cell)
        if (g.resolvedBoard[cell] != g.turnStartBoard[cell]) g.premiumBoard[cell] = 1;
}

void finishGame(GameState& g, MessageSink& sink) {
    // Tiles the human laid out but never committed are still his: they count against him.
    if (g.computerTurn == 0) recallLaidTiles(g);
    g.emptiesRack = 0;
    if (g.playerScore + g.computerScore == 0) {
        g.gameActive = 0;
        g.computerTurn = 0;
        sink.showMessage("NEW GAME !!!");
        return;
    }
    g.board = g.turnStartBoard;
    g.resolvedBoard = g.turnStartBoard;
    g.gameActive = 0;
    int bonus = 0;
    if (!rackOutBonus(g, bonus)) {
        g.playerScore -= rackPoints(humanRack(g));
        g.computerScore -= rackPoints(g.computerRack);
    }
    g.computerTurn = 0;
    if (g.playerScore > g.computerScore)
        sink.showMessage("YOU WIN !!!");
    else if (g.computerScore > g.playerScore)
        sink.showMessage("COM WINS !!!");
    else
        sink.showMessage("DRAW !!!");
}

}  // namespace zelqor
