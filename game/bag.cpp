/*
 * Draws random tiles from the bag and takes back tiles laid this turn. Laid tiles are the cells
 * where board differs from turnStartBoard, so that copy must stay unchanged during a turn. The
 * generator state lives in the game record, so equal records give equal draws.
 */
#include "game/bag.h"

namespace zelqor {

int nextRandom(GameState& g) {
    g.randomState = g.randomState * 214013u + 2531011u;
    return static_cast<int>((g.randomState >> 16) & 0x7fff);
}

int bagCount(const GameState& g) {
    int n = 0;
    for (const auto& stack : g.Bag) n += static_cast<int>(stack.size());
    return n;
}

bool drawTiles(GameState& g, Rack& rack) {
    if (bagCount(g) == 0) return false;
    for (TileCode& slot : rack) {
        if (slot != 0) continue;
        const int n = bagCount(g);
        if (n == 0) return true;
        // Picks the r-th tile counted across the stacks: with stacks of 5, 6 and 6, r = 7 passes 5
        // and stops at 11, in kind 1. An empty stack leaves sum unchanged and is never chosen.
        const int r = nextRandom(g) % n + 1;
        int sum = 0;
        for (int k = 0; k < kKindCount; ++k) {
            sum += static_cast<int>(g.Bag[k].size());
            if (sum >= r) {
                slot = g.Bag[k].back();
                g.Bag[k].pop_back();
                break;
            }
        }
    }
    return true;
}

void returnLaidTiles(GameState& g) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (g.board[cell] == g.turnStartBoard[cell]) continue;
        const int kind = tileKindOf(g.board[cell]);
        if (kind >= 0) g.Bag[kind].push_back(g.board[cell]);
        g.board[cell] = 0;
    }
}

void recallLaidTiles(GameState& g) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (g.board[cell] == g.turnStartBoard[cell]) continue;
        for (TileCode& slot : g.playerRack) {
            if (slot == 0) {
                slot = g.board[cell];
                break;
            }
        }
        g.board[cell] = 0;
    }
}

void bookPlayedTile(GameState& g, TileCode played) {
    // The pool is sorted by base code, so 1331 counts as 1342 and 107 as a blank.
    const int kind = tileKindOf(baseCodeOf(played));
    if (kind >= 0 && !g.UnseenPool[kind].empty()) g.UnseenPool[kind].pop_back();
}

}  // namespace zelqor
