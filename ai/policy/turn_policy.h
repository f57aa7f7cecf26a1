#pragma once
#include "ai/policy/tile_sequence.h"
#include "game/game_state.h"

namespace zelqor {

// The rules of the computer's turn that both searches, the leave penalty and the end of the
// turn apply, each written once.

// With fewer tiles than this in the bag an exchange becomes a pass; the computer then also
// plays small moves, hurries and stops weighing its leave.
constexpr int kExchangeMinimumBag = 5;
// Turns in a row without a played move after which the computer, when not ahead, hurries.
constexpr int kHurriedStreak = 4;
// The exchange or pass that makes this many turns in a row without a played move ends the
// game.
constexpr int kGameEndingStreak = 6;

// What the turn knows about the rack it starts with.
struct RackFigures {
    int tilesHeld = 0;
    int blanks = 0;
    int numbers = 0;
    int operators = 0;  // "=" and the dual operators included
    bool hasBlank = false;
    bool hasEquals = false;
    TileSequence rackArray{};  // the tiles moved to the front, in slot order
};

RackFigures readRack(const Rack& rack);

// A first move with a rack unlikely to make an equation: the computer exchanges at once.
bool exchangesAtOnce(const GameState& g, const RackFigures& rack);

// Several exchanges in a row while not ahead: play short and fast.
bool hurried(const GameState& g);

// The premium phase also ends at three quarters of the budget.
bool threeQuarterRuleApplies(const GameState& g);

const LengthOrder& lengthOrder(const GameState& g);

// Why the premium phase ends before a spot of `spotMultiplier`, if it does.
enum class SpotStop { None, BingoElsewhere, BlankAndSeventy };
SpotStop premiumPhaseStopsBefore(const GameState& g, bool rackHasBlank, int spotMultiplier);

// With a blank in hand, an eight-tile best candidate ends the premium phase once the game
// is under way and the bag is not empty. `bestIsBingo` is the best candidate's flag, or
// the one a candidate would bring when retained.
bool blankBingoStop(const GameState& g, bool rackHasBlank, bool bestIsBingo);

// A strong premium move needs no full sweep.
bool sweepSkipped(const GameState& g);

// Whether the searched turn plays its best candidate (true) or exchanges.
bool shouldCommitBestMove(const GameState& g);

}  // namespace zelqor
