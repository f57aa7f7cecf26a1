// The move text of `zelqor-cli judge` and the human's Submit on a read position. The input
// is the move on its first line, then the position. Submit must agree with the judge, and
// leave the record either as it was (refused) or holding a legal committed move.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/game_checks.h"
#include "cli/judge.h"
#include "cli/position.h"
#include "fuzz_check.h"
#include "game/bag.h"
#include "game/turn_controller.h"

using namespace zelqor;
using fuzz::require;

namespace {

// Keeps the record as Submit leaves it when it shows its first "True", before the turn
// goes to the computer; everything else it is asked to do is dropped.
class SubmitWatcher final : public TurnView {
public:
    explicit SubmitWatcher(const GameState& g) : g_(g) {}
    void showMessage(std::string_view text) override {
        if (text == "True" && !accepted) {
            accepted = true;
            // A full copy, because g_ refers to the live record, which the controller goes on
            // changing after this call returns.
            committed = g_;
        }
    }
    void repaint() override {}
    void setProgressRange(int, int) override {}
    void setProgressStep(int) override {}
    void stepProgress() override {}
    int progressPosition() override { return 0; }
    void setProgressPosition(int) override {}
    void startTimer(int) override {}
    // The computer's box is never shown: its worker waits until the controller stops it.
    void wakeInterfaceThread() override {}

    // Still false after Submit means the move was refused; committed holds a move only when this
    // is true.
    bool accepted = false;
    GameState committed;

private:
    const GameState& g_;
};

// Everything but the scratch the rules rewrite on every check.
bool sameRecord(const GameState& a, const GameState& b) {
    const auto sameRuns = [](const CellRuns& x, const CellRuns& y) {
        return x.acrossLengths == y.acrossLengths && x.downLengths == y.downLengths;
    };
    // The fields are listed by hand, so a new field of GameState is compared only once it is added
    // here. Fields such as resolvedBoard and placementResult are left out because the placement
    // check writes them.
    return a.board == b.board && a.priorBoard == b.priorBoard &&
           a.turnStartBoard == b.turnStartBoard && a.bestBoard == b.bestBoard &&
           a.premiumBoard == b.premiumBoard && a.singleTileCells == b.singleTileCells &&
           a.closedCells == b.closedCells && a.playerRack == b.playerRack &&
           a.computerRack == b.computerRack && a.playerScore == b.playerScore &&
           a.computerScore == b.computerScore && a.bestScore == b.bestScore &&
           a.spotMultiplier == b.spotMultiplier && a.bestIsBingo == b.bestIsBingo &&
           a.emptiesRack == b.emptiesRack && a.bestPenalty == b.bestPenalty &&
           a.exchangeStreak == b.exchangeStreak && a.computerTurn == b.computerTurn &&
           a.gameActive == b.gameActive && a.pickActive == b.pickActive &&
           a.showComputerRack == b.showComputerRack && a.thinkBudget == b.thinkBudget &&
           a.UnseenPool == b.UnseenPool && a.Bag == b.Bag &&
           std::equal(a.cellRuns.begin(), a.cellRuns.end(), b.cellRuns.begin(), sameRuns) &&
           a.randomState == b.randomState;
}

// Counts the tiles of each kind over the bag, both racks and the board. Drawing and laying only
// move tiles between these places, so the counts must be equal before and after a move.
std::array<int, kKindCount> tilesInPlay(const GameState& g) {
    std::array<int, kKindCount> count{};
    for (int k = 0; k < kKindCount; ++k) count[k] = static_cast<int>(g.Bag[k].size());
    for (const Rack* rack : {&g.playerRack, &g.computerRack})
        for (TileCode t : *rack)
            if (t != 0) ++count[tileKindOf(t)];
    // A tile on the board may hold an answered choice, so its base code is counted; otherwise
    // laying such a tile would seem to change its kind.
    for (TileCode t : g.board)
        if (t != 0) ++count[tileKindOf(baseCodeOf(t))];
    return count;
}

// The laid cells lie in one row or column with no gap, and touch the tiles already there
// (or cover the centre on the first move).
bool laidInOneUnbrokenLine(const GameState& start, const GameState& after, const ByteMap& laid) {
    // The bounds start beyond the opposite edges, so the first laid cell sets all four. With no
    // laid cell they stay apart in both directions and the function returns false.
    int firstColumn = kBoardSide, lastColumn = -1, firstRow = kBoardSide, lastRow = -1;
    bool touches = false;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (!laid[cell]) continue;
        const int c = columnOf(cell), r = rowOf(cell);
        firstColumn = std::min(firstColumn, c);
        lastColumn = std::max(lastColumn, c);
        firstRow = std::min(firstRow, r);
        lastRow = std::max(lastRow, r);
        // Contact is looked up on turnStartBoard, so the move's own tiles do not count as
        // neighbours. One laid tile with a committed tile beside it is enough, and diagonals do
        // not count.
        for (const auto& [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            touches = touches || (onBoard(c + dc, r + dr) &&
                                  start.turnStartBoard[cellIndex(c + dc, r + dr)] != 0);
    }
    if (firstColumn != lastColumn && firstRow != lastRow) return false;
    // One of the two ranges is a single value here, so the loops walk one segment. Tiles already
    // on the board may fill it: cells laid in columns 4 and 6 pass if column 5 holds a tile.
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            if (after.board[cellIndex(c, r)] == 0) return false;
    const bool opening = start.playerScore == 0 && start.computerScore == 0;
    return opening ? after.board[cellIndex(7, 7)] != 0 : touches;
}

// Compares the record at three stages: start as read, laidOut with the tiles on the board but not
// submitted, and after as it stood at the first "True". What Submit should have done is worked out
// from the first two and the answers.
void checkCommittedMove(const GameState& start, const GameState& laidOut, const Board& answers,
                        const GameState& after, int judgedScore, std::string_view input) {
    // An empty text means the boards agree; otherwise the same text serves as the message.
    require(checkBoardsAgree(after).empty(), checkBoardsAgree(after), input);
    ByteMap laid{};
    std::array<int, kKindCount> laidKinds{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        // The laid cells come from the boards before Submit, not from after, so a tile that Submit
        // drops or adds shows up as a mismatch below.
        laid[cell] = laidOut.board[cell] != start.board[cell] ? 1 : 0;
        const TileCode expected = laid[cell]
                                      ? (answers[cell] != 0 ? answers[cell] : laidOut.board[cell])
                                      : start.board[cell];
        require(after.board[cell] == expected,
                "cell " + std::to_string(cell) + " holds " + std::to_string(after.board[cell]) +
                    ", expected " + std::to_string(expected),
                input);
        if (laid[cell]) ++laidKinds[tileKindOf(laidOut.board[cell])];
        // A premium counts for one move: squares under the laid tiles must now be 1, and the
        // others must be unchanged.
        require(after.premiumBoard[cell] == (laid[cell] ? 1 : start.premiumBoard[cell]),
                "the premium of cell " + std::to_string(cell), input);
    }
    require(laidInOneUnbrokenLine(start, after, laid), "the tiles are not laid in one line", input);
    // The position may hold false lines of its own; the move's lines must all be true.
    const std::string falseLine = checkLinesTrue(after.board, laid);
    require(falseLine.empty(), falseLine, input);
    require(after.playerScore == start.playerScore + judgedScore,
            "Submit scored " + std::to_string(after.playerScore - start.playerScore) +
                ", the judge " + std::to_string(judgedScore),
            input);
    require(after.computerScore == start.computerScore && after.computerRack == start.computerRack,
            "the computer's side changed", input);
    require(after.exchangeStreak == 0, "the exchange streak is not cleared", input);
    require(tilesInPlay(after) == tilesInPlay(start), "tiles appeared or vanished", input);
    // The pool loses exactly the laid tiles; those drawn to refill the rack leave it as it is.
    // Adding on the left avoids a subtraction of unsigned sizes, which could wrap around.
    for (int k = 0; k < kKindCount; ++k)
        require(after.UnseenPool[k].size() + laidKinds[k] == start.UnseenPool[k].size(),
                "the unseen pool of kind " + std::to_string(k), input);
    const int kept = countRackTiles(laidOut.playerRack);
    // The bag may hold too few tiles: with 3 free places and 2 tiles left, 2 are drawn.
    const int drawn = std::min(kRackSize - kept, bagCount(start));
    require(countRackTiles(after.playerRack) == kept + drawn &&
                bagCount(after) == bagCount(start) - drawn,
            "the rack is not refilled from the bag", input);
}

}  // namespace

// Runs one move twice from the same position, through the judge and through Submit, and compares
// the outcomes. Input that cannot be read as a move and a position returns 0 without a verdict.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    GameState start;
    PositionError fault;
    if (!readPosition(input.substr(newline + 1), start, fault)) return 0;
    std::vector<MoveTile> tiles;
    std::string error;
    if (!parseMoveText(input.substr(0, newline), tiles, error)) return 0;

    // The judge gets its own copy, so whatever it does to the record cannot reach the Submit run.
    GameState judged = start;
    Judgement judgement;
    const bool judgedLaid = judgeMove(judged, tiles, judgement, error);
    GameState laidOut = start;
    Board answers{};
    const bool laid = layMove(laidOut, tiles, answers, error);
    require(laid == judgedLaid, "the judge and the laying disagree", input);
    if (!laid) return 0;

    // Submit works on another copy; laidOut stays as the picture from before it, which both
    // outcomes are compared with.
    GameState g = laidOut;
    SubmitWatcher watcher(g);
    MoveChooser chooser(g, answers);
    SystemClock clock;
    {
        // The inner scope ends the controller before g and the watcher are read. After an accepted
        // move the computer's turn has begun, and shutdown stops its worker.
        TurnController controller(g, watcher, chooser, clock,
                                  TurnBudget{TurnBudget::Kind::Fixed, 0});
        controller.onSubmit();
        controller.shutdown();
    }
    require(watcher.accepted == judgement.accepted,
            std::string("Submit ") + (watcher.accepted ? "accepts" : "refuses") +
                " what the judge " + (judgement.accepted ? "accepts" : "refuses"),
            input);
    if (!watcher.accepted) {
        // The comparison is with laidOut, not start: a refusal leaves the laid tiles on the board.
        require(sameRecord(g, laidOut), "a refused Submit changed the record", input);
        return 0;
    }
    // The watcher's copy is checked instead of g, which may already have gone on into the
    // computer's turn.
    checkCommittedMove(start, laidOut, answers, watcher.committed, judgement.score, input);
    return 0;
}
