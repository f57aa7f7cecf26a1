#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "game/board.h"
#include "game/fraction.h"
#include "game/tiles.h"

namespace zelqor {

constexpr int kEquationSlots = 9;  // slot 0 main line, 1..8 cross lines
constexpr int kLineLength = 15;

// Lines recorded by the last placement check. Kept as one block so the board analysis
// can save and restore it whole.
struct PlacementResult {
    std::array<std::int32_t, kEquationSlots> eqStartColumn{};
    std::array<std::int32_t, kEquationSlots> eqStartRow{};
    std::array<std::int32_t, kEquationSlots> eqPresent{};
    std::array<std::uint8_t, kEquationSlots> eqVertical{};
    Board equationBoard{};
    std::uint8_t eightTilesLaid = 0;

    bool operator==(const PlacementResult&) const = default;
};

// One token of the equation check's scratch array.
struct EvalToken {
    std::int32_t kind = 9999999;
    Fraction value{9999999, 1};

    bool operator==(const EvalToken&) const = default;
};

// Run lengths the probe found playable from one start cell.
struct CellRuns {
    std::vector<std::int32_t> acrossLengths;
    std::vector<std::int32_t> downLengths;

    bool operator==(const CellRuns&) const = default;
};

using TileStacks = std::array<std::vector<TileCode>, kKindCount>;

// A byte flag that the interface thread reads while the computer's worker writes it.
// Copies take the current value, so the game record stays copyable.
class SharedFlag {
public:
    explicit SharedFlag(std::uint8_t value = 0) : value_(value) {}
    SharedFlag(const SharedFlag& other) : value_(other.value_.load()) {}
    SharedFlag& operator=(const SharedFlag& other) {
        value_.store(other.value_.load());
        return *this;
    }
    SharedFlag& operator=(std::uint8_t value) {
        value_.store(value);
        return *this;
    }
    operator std::uint8_t() const { return value_.load(); }
    bool operator==(const SharedFlag& other) const { return value_.load() == other.value_.load(); }

private:
    std::atomic<std::uint8_t> value_;
};

// What the hand-over keeps besides priorBoard. While the computer thinks, the window paints
// these values and the search reads the human's rack from here: the worker changes the live
// fields, and the human may rearrange his own rack at any moment.
struct HandOverCopy {
    Rack playerRack{};
    Rack computerRack{};
    std::int32_t playerScore = 0;
    std::int32_t computerScore = 0;
    std::array<std::int32_t, kKindCount> unseenCounts{};  // sizes of the UnseenPool stacks
    std::int32_t bagCount = 0;

    bool operator==(const HandOverCopy&) const = default;
};

// The whole game. One instance lives for the program's life.
struct GameState {
    Board board{};
    Board priorBoard{};
    Board turnStartBoard{};
    Board resolvedBoard{};
    Board bestBoard{};
    PremiumBoard premiumBoard{};
    ByteMap singleTileCells{};
    ByteMap closedCells{};
    Rack playerRack{};
    Rack computerRack{};
    std::int32_t playerScore = 0;
    std::int32_t computerScore = 0;
    std::int32_t bestScore = 0;
    std::int32_t spotMultiplier = 0;
    std::uint8_t bestIsBingo = 0;
    std::uint8_t emptiesRack = 0;
    std::int32_t bestPenalty = 0;
    std::int32_t exchangeStreak = 0;
    // [position along the line][equation slot]
    std::array<std::array<TileCode, kEquationSlots>, kLineLength> equationTiles{};
    SharedFlag computerTurn{0};
    SharedFlag gameActive{0};
    SharedFlag pickActive{0};
    std::int32_t pickedSlot = 0;
    std::int32_t pickedColumn = 0;
    std::int32_t pickedRow = 0;
    std::uint8_t pickFromBoard = 0;
    std::uint8_t showComputerRack = 0;
    std::int32_t thinkBudget = 0;
    TileStacks UnseenPool;
    TileStacks Bag;
    PlacementResult placementResult;
    std::array<EvalToken, kLineLength> evaluationSlots{};
    std::array<CellRuns, kCellCount> cellRuns;
    // State of the tile-drawing generator; kept here so a position replays exactly.
    std::uint32_t randomState = 1;
    HandOverCopy handOver;

    bool operator==(const GameState&) const = default;
};

// The hand-over flags between the interface thread and the computer's worker.
extern std::atomic<bool> searchRunning;
extern std::atomic<bool> searchFinished;

// premiumBoard values of the equation premiums; 2 and 3 multiply a tile's points.
constexpr std::int32_t kDoubleEquation = 20;
constexpr std::int32_t kTripleEquation = 30;
constexpr bool isEquationPremium(std::int32_t premium) {
    return premium == kDoubleEquation || premium == kTripleEquation;
}

// The standard premium layout, cell-indexed.
extern const PremiumBoard kPremiumLayout;

// Resets the game and fills the bag; the generator is seeded from the clock.
void newGame(GameState& g);
// The same with a given generator state, for replays and tests.
void newGame(GameState& g, std::uint32_t seed);

int countRackTiles(const Rack& rack);

// Starts the computer's turn on the record's side: board into priorBoard and the hand-over
// copy taken. Every caller that runs a computer turn calls it first.
void takeHandOverCopy(GameState& g);

}  // namespace zelqor
