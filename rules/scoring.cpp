/*
 * Turns the lines recorded by the last placement check into points, and settles the racks when the
 * game ends. scoreMove scores each recorded line as its tile sum times its multiplier, then adds
 * the bonuses. It reads premiumBoard, so markPremiumsUsed has to follow it, or the new tiles would
 * lose their premiums. The side to move comes from computerTurn, which finishGame therefore keeps
 * until the racks are settled.
 */
#include "rules/scoring.h"

#include "game/bag.h"

namespace zelqor {
namespace {

// The human's rack as the rules may read it: on the computer's turn the hand-over's copy,
// since the human may be rearranging the live one meanwhile.
const Rack& humanRack(const GameState& g) {
    return g.computerTurn == 1 ? g.handOver.playerRack : g.playerRack;
}

// The line recorded in `slot`, by its cells.
LineCells recordedLine(const PlacementResult& r, int slot) {
    int column = r.eqStartColumn[slot];
    int row = r.eqStartRow[slot];
    const bool vertical = r.eqVertical[slot] != 0;
    LineCells line;
    // No length is recorded: the line runs on to the first empty square or the edge of the board.
    for (; onBoard(column, row) && r.equationBoard[cellIndex(column, row)] != 0;
         vertical ? ++row : ++column)
        line.cells[line.count++] = cellIndex(column, row);
    return line;
}

}  // namespace

int lineMultiplier(const PremiumBoard& premiums, const LineCells& line) {
    int multiplier = 1;
    // Line premiums multiply: a double and a triple under one line give 1 * 2 * 3 = 6.
    for (int i = 0; i < line.count; ++i) multiplier *= lineFactor(premiums[line.cells[i]]);
    return multiplier;
}

int scoreLine(const Board& tiles, const PremiumBoard& premiums, const LineCells& line) {
    int sum = 0;
    for (int i = 0; i < line.count; ++i) {
        const int cell = line.cells[i];
        sum += points(tiles[cell]) * tileFactor(premiums[cell]);
    }
    return sum * lineMultiplier(premiums, line);
}

int scoreMove(const GameState& g) {
    const PlacementResult& r = g.placementResult;
    int total = 0;
    for (int slot = 0; slot < kEquationSlots; ++slot) {
        if (r.eqPresent[slot] == 0) break;
        total += scoreLine(r.equationBoard, g.premiumBoard, recordedLine(r, slot));
    }
    int bonus = 0;
    // The result can be dropped, since a side that has not gone out leaves bonus at 0.
    if (bagCount(g) == 0) rackOutBonus(g, bonus);
    return total + moveBonus(r.eightTilesLaid == 1, bonus);
}

bool rackOutBonus(const GameState& g, int& bonus) {
    return rackOutBonus(g, g.emptiesRack != 0, bonus);
}

bool rackOutBonus(const GameState& g, bool laysWholeRack, int& bonus) {
    bonus = 0;
    const bool computer = g.computerTurn == 1;
    const Rack& mover = computer ? g.computerRack : g.playerRack;
    const Rack& opponent = computer ? humanRack(g) : g.computerRack;
    // A computer candidate's tiles may still be counted on its rack, so laysWholeRack stands in
    // for an empty one.
    if (countRackTiles(mover) != 0 && !(computer && laysWholeRack)) return false;
    bonus = rackOutBonus(opponent);
    return true;
}

void markPremiumsUsed(GameState& g) {
    // Needs turnStartBoard as it was before the move; once the two boards match, no square is
    // marked.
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
    // If the mover went out, no score changes here; scoreMove counts that bonus with the move.
    // Otherwise each side loses the points on its own rack.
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
