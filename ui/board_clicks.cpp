/*
 * Turns left clicks into moves of the human's tiles, each move taking two clicks. The first click
 * stores a picked rack slot or board cell in the game record, and the second moves its content to
 * the place clicked. The pick stays in the record between the calls, with pickActive telling which
 * click comes next. The result is true when the second click completed a move.
 */
#include "ui/board_clicks.h"

#include <utility>

#include "ui/layout.h"

namespace zelqor {

ClickTarget clickTargetAt(int x, int y) {
    ClickTarget target;
    if (x >= kPlayerRackAt.x() && x <= kPlayerRackRight && y >= kPlayerRackAt.y() &&
        y <= kPlayerRackBottom) {
        target.area = ClickTarget::Area::Rack;
        // Integer division gives the slot, so the gap after a tile still belongs to that tile's
        // slot.
        target.slot = (x - kPlayerRackAt.x()) / kPlayerSlotPitch;
    } else if (x >= kBoardAt.x() && x < kBoardAt.x() + kBoardPixels && y >= kBoardAt.y() &&
               y < kBoardAt.y() + kBoardPixels) {
        target.area = ClickTarget::Area::Board;
        target.column = (x - kBoardAt.x()) / kCellPixels;
        target.row = (y - kBoardAt.y()) / kCellPixels;
    }
    return target;
}

namespace {

// The picked slot moves to `target`; the slots in between shift one place towards it.
void moveWithinRack(Rack& rack, int picked, int target) {
    // At most one of the loops runs. Moving slot 0 to 2 turns A B C D into B C A D; equal slots
    // change nothing.
    for (int i = picked; i < target; ++i) std::swap(rack[i], rack[i + 1]);
    for (int i = picked; i > target; --i) std::swap(rack[i], rack[i - 1]);
}

// Returns a reference so that callers can empty or swap the place itself. Valid only while a pick
// is active.
TileCode& pickedContent(GameState& game) {
    return game.pickFromBoard == 1 ? game.board[cellIndex(game.pickedColumn, game.pickedRow)]
                                   : game.playerRack[game.pickedSlot];
}

bool firstClick(GameState& game, const ClickTarget& target, bool computerBusy) {
    if (target.area == ClickTarget::Area::Rack) {
        // Allowed while the computer thinks: it never writes the human's rack.
        game.pickFromBoard = 0;
        game.pickedSlot = target.slot;
        game.pickActive = 1;
    } else if (!computerBusy && target.area == ClickTarget::Area::Board &&
               game.turnStartBoard[cellIndex(target.column, target.row)] == 0) {
        game.pickFromBoard = 1;
        game.pickedColumn = target.column;
        game.pickedRow = target.row;
        game.pickActive = 1;
    }
    // A pick moves no tile, so the answer is false even when it was accepted.
    return false;
}

bool secondClick(GameState& game, const ClickTarget& target, bool computerBusy) {
    if (target.area == ClickTarget::Area::Rack) {
        // A swap also serves empty places: a laid tile returns to an empty slot, or a rack tile
        // fills the picked empty cell.
        if (game.pickFromBoard == 1)
            std::swap(pickedContent(game), game.playerRack[target.slot]);
        else
            moveWithinRack(game.playerRack, game.pickedSlot, target.slot);
        game.pickActive = 0;
        return true;
    }
    if (computerBusy || target.area != ClickTarget::Area::Board) return false;
    TileCode& destination = game.board[cellIndex(target.column, target.row)];
    // The pick stays active, so another cell can be tried.
    if (destination != 0) return false;
    TileCode& source = pickedContent(game);
    destination = std::exchange(source, 0);
    game.pickActive = 0;
    return true;
}

}  // namespace

bool applyLeftClick(GameState& game, int x, int y, bool computerBusy) {
    if (game.gameActive == 0) return false;
    const ClickTarget target = clickTargetAt(x, y);
    return game.pickActive == 0 ? firstClick(game, target, computerBusy)
                                : secondClick(game, target, computerBusy);
}

}  // namespace zelqor
