#include "game/game_state.h"

#include <ctime>

#include "game/bag.h"

namespace zelqor {

std::atomic<bool> searchRunning{false};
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

PremiumBoard buildLayout() {
    PremiumBoard layout{};
    for (int c = 0; c < kBoardSide; ++c)
        for (int r = 0; r < kBoardSide; ++r) layout[cellIndex(c, r)] = kPremiumRows[r][c];
    return layout;
}
}  // namespace

const PremiumBoard kPremiumLayout = buildLayout();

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
        g.UnseenPool[k].assign(kTileKinds[k].count, kTileKinds[k].code);
        g.Bag[k].assign(kTileKinds[k].count, kTileKinds[k].code);
    }
    g.premiumBoard = kPremiumLayout;
}

int countRackTiles(const Rack& rack) {
    int n = 0;
    for (TileCode t : rack)
        if (t != 0) ++n;
    return n;
}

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

// Field by field, because a plain copy would read the rack that the human may be
// rearranging. A field added to GameState must be added here too; the size check below
// is the reminder. Sizes differ between standard libraries, so it is made on the one that
// CI builds with.
GameState workerCopy(const GameState& g) {
#if defined(__GLIBCXX__) && defined(__x86_64__)
    static_assert(sizeof(GameState) == 20656, "copy the new GameState field in workerCopy");
#endif
    GameState c;
    c.board = g.board;
    c.priorBoard = g.priorBoard;
    c.turnStartBoard = g.turnStartBoard;
    c.resolvedBoard = g.resolvedBoard;
    c.bestBoard = g.bestBoard;
    c.premiumBoard = g.premiumBoard;
    c.singleTileCells = g.singleTileCells;
    c.closedCells = g.closedCells;
    c.playerRack = g.handOver.playerRack;
    c.computerRack = g.computerRack;
    c.playerScore = g.playerScore;
    c.computerScore = g.computerScore;
    c.bestScore = g.bestScore;
    c.spotMultiplier = g.spotMultiplier;
    c.bestIsBingo = g.bestIsBingo;
    c.emptiesRack = g.emptiesRack;
    c.bestPenalty = g.bestPenalty;
    c.exchangeStreak = g.exchangeStreak;
    c.equationTiles = g.equationTiles;
    c.computerTurn = g.computerTurn;
    c.gameActive = g.gameActive;
    // pickActive, pickedSlot, pickedColumn, pickedRow, pickFromBoard and showComputerRack:
    // the interface thread's; the copy has no pick and Show off.
    c.thinkBudget = g.thinkBudget;
    c.UnseenPool = g.UnseenPool;
    c.Bag = g.Bag;
    c.placementResult = g.placementResult;
    c.evaluationSlots = g.evaluationSlots;
    c.cellRuns = g.cellRuns;
    c.randomState = g.randomState;
    c.handOver = g.handOver;
    return c;
}

}  // namespace zelqor
