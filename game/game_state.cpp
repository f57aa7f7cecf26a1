/*
 * Prepares the game record for a new game and copies the parts that must hold still during the
 * computer's turn. A new game puts the full set into both Bag and UnseenPool; the first shrinks as
 * tiles are drawn, the second as they are played. The racks stay empty until the caller draws for
 * them.
 */
#include "game/game_state.h"

#include <ctime>

#include "game/bag.h"

namespace zelqor {

// Set before the worker thread is created and cleared by the worker as its last step; the
// controller also clears it to stop a search.
std::atomic<bool> searchRunning{false};
// Raised by the worker before searchRunning clears, then consumed by the timer tick, which
// repaints once.
std::atomic<bool> searchFinished{false};

namespace {
// Row by row as printed on the board; the layout is symmetric about both diagonals.
constexpr std::int32_t kPremiumRows[kBoardSide][kBoardSide] = {
    {30, 1, 1, 2, 1, 1, 1, 30, 1, 1, 1, 2, 1, 1, 30},
    {1, 20, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 20, 1},
    {1, 1, 20, 1, 1, 1, 2, 1, 2, 1, 1, 1, 20, 1, 1},
    {2, 1, 1, 20, 1, 1, 1, 2, 1, 1, 1, 20, 1, 1, 2},
    {1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1},
    {1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1},
    {1, 1, 2, 1, 1, 1, 2, 1, 2, 1, 1, 1, 2, 1, 1},
    {30, 1, 1, 2, 1, 1, 1, 3, 1, 1, 1, 2, 1, 1, 30},
    {1, 1, 2, 1, 1, 1, 2, 1, 2, 1, 1, 1, 2, 1, 1},
    {1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1},
    {1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1},
    {2, 1, 1, 20, 1, 1, 1, 2, 1, 1, 1, 20, 1, 1, 2},
    {1, 1, 20, 1, 1, 1, 2, 1, 2, 1, 1, 1, 20, 1, 1},
    {1, 20, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 20, 1},
    {30, 1, 1, 2, 1, 1, 1, 30, 1, 1, 1, 2, 1, 1, 30},
};

// The table is indexed by row first and the cells by column first, hence the swapped indices.
PremiumBoard buildLayout() {
    PremiumBoard layout{};
    for (int c = 0; c < kBoardSide; ++c)
        for (int r = 0; r < kBoardSide; ++r) layout[cellIndex(c, r)] = kPremiumRows[r][c];
    return layout;
}
}  // namespace

const PremiumBoard kPremiumLayout = buildLayout();

// The clock counts whole seconds here, so two games begun within one second start from the same
// generator state.
void newGame(GameState& g) { newGame(g, static_cast<std::uint32_t>(std::time(nullptr))); }

void newGame(GameState& g, std::uint32_t seed) {
    g.randomState = seed;
    g.playerScore = g.computerScore = g.bestScore = g.spotMultiplier = 0;
    g.bestIsBingo = 0;
    g.bestPenalty = 0;
    g.exchangeStreak = 0;
    g.computerTurn = g.gameActive = g.pickActive = g.showComputerRack = 0;
    for (int k = 0; k < kKindCount; ++k) {
        g.UnseenPool[k].clear();
        g.Bag[k].clear();
    }
    g.board.fill(0);
    g.priorBoard.fill(0);
    g.turnStartBoard.fill(0);
    g.resolvedBoard.fill(0);
    g.bestBoard.fill(0);
    g.closedCells.fill(0);
    g.playerRack.fill(0);
    g.computerRack.fill(0);
    for (auto& position : g.equationTiles) position.fill(0);
    for (int k = 0; k < kKindCount; ++k) {
        // A stack's size is its tile count: kind 0 gets five copies of 1100.
        g.UnseenPool[k].assign(kTileKinds[k].count, kTileKinds[k].code);
        g.Bag[k].assign(kTileKinds[k].count, kTileKinds[k].code);
    }
    // Premiums turn to 1 when spent, so each game starts from a new copy of the layout.
    g.premiumBoard = kPremiumLayout;
}

int countRackTiles(const Rack& rack) {
    int n = 0;
    for (TileCode t : rack)
        if (t != 0) ++n;
    return n;
}

// Reads the live fields without a lock, so it must run before the worker starts.
void takeHandOverCopy(GameState& g) {
    g.priorBoard = g.board;
    HandOverCopy& copy = g.handOver;
    copy.playerRack = g.playerRack;
    copy.computerRack = g.computerRack;
    copy.playerScore = g.playerScore;
    copy.computerScore = g.computerScore;
    for (int k = 0; k < kKindCount; ++k)
        copy.unseenCounts[k] = static_cast<std::int32_t>(g.UnseenPool[k].size());
    copy.bagCount = bagCount(g);
}

}  // namespace zelqor
