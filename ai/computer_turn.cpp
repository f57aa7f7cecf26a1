/*
 * Plays the computer's turn: resets the turn's results, sums up the rack, then either exchanges
 * tiles at once or searches for a move and ends the turn. The literal search must be prepared
 * first; it then tries the premium spots, and after them sweeps the collected starts unless a good
 * enough move is already held. Both phases share one sequence store and read the best move so far
 * from the game state to decide when to stop. Running out of time still leads to the end of the
 * turn, while clearing searchRunning leaves without it.
 */
#include "ai/computer_turn.h"

#include <chrono>

#include "ai/board_analysis.h"
#include "ai/commit.h"
#include "ai/fast_search.h"
#include "ai/run_probe.h"
#include "ai/sequences.h"
#include "ai/time_limit.h"
#include "ai/trial.h"
#include "ai/turn_end.h"
#include "ai/vetting.h"
#include "ai/wildcards.h"
#include "game/bag.h"

namespace zelqor {

std::int64_t SystemClock::nowSeconds() {
    // Only differences are used, so a clock that never jumps serves best.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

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

// Empty slots are skipped, so tilesHeld serves both as the count and as the next free index, and
// the entries of rackArray past it stay 0.
RackFigures readRack(const Rack& rack) {
    RackFigures f;
    for (TileCode t : rack) {
        if (t == 0) continue;
        f.rackArray[f.tilesHeld++] = t;
        if (points(t) == 0) {
            ++f.blanks;
            f.hasBlank = true;
        }
        // Blanks are told by their zero points, the other kinds by class, so the two tallies are
        // made independently.
        const int cls = tileClass(t);
        if (cls == 9) f.hasEquals = true;
        if (cls == 1 || cls == 2) ++f.numbers;
        if (cls == 3 || cls == 4 || cls == 9) ++f.operators;
    }
    return f;
}

// A rack is poor if it has nothing to lay as "=", if its only blank is joined by numbers alone (7
// numbers + 1 = 8 tiles held), or if it holds five or more operators, even with an "=" among them.
bool poorOpeningRack(const RackFigures& f) {
    return (!f.hasEquals && !f.hasBlank) || (f.blanks == 1 && f.numbers + 1 == f.tilesHeld) ||
           f.operators >= 5;
}

class Search {
public:
    Search(GameState& g, const RackFigures& rack, TimeLimit& time)
        : g_(g), rack_(rack), time_(time) {}

    void prepare() {
        store_.listSequences(rack_.rackArray, rack_.tilesHeld);
        if (hurried()) {
            store_.orderShortestFirst();
        } else if (bagCount(g_) < 5) {
            store_.orderEndgame();
        } else {
            store_.orderLongestFirst();
        }
        markClosedCells(g_);
        markSingleTileCells(g_);
        context_.tilesHeld = rack_.tilesHeld;
        context_.baseline = countPremiumLanes(g_);
        // Must precede collectSweepStarts: cellRuns was emptied at the start of the turn, and the
        // sweep's lists are copied from it.
        spots_ = probeRuns(g_, rack_.tilesHeld).inTrialOrder();
        collectSweepStarts();
        // Both boards go back to the committed position and no cell counts as laid, so the first
        // trial starts from a known state.
        g_.board = g_.turnStartBoard;
        g_.resolvedBoard = g_.turnStartBoard;
        laid_.count = 0;
    }

    void premiumPhase() {
        TileSequence sequence;
        for (const PremiumSpot& spot : spots_) {
            if (!searchRunning) return;
            // Once the best move is a bingo, only spots with its multiplier are still tried; the
            // first spot with another one ends the phase.
            if (g_.bestIsBingo && spot.multiplier != g_.spotMultiplier) return;
            if (rack_.hasBlank && g_.bestScore >= 70 && spot.multiplier != g_.spotMultiplier &&
                bagCount(g_) != 0)
                return;
            const TrialStart start{spot.column, spot.row, spot.direction};
            while (searchRunning && store_.nextSequenceOfLength(spot.length, sequence)) {
                if (time_.exceeded(threeQuarterRuleApplies())) return;
                bool stop = false;
                // A resolution that cannot be laid or is not accepted returns true, which moves on
                // to the next; only a blank bingo stops them.
                forEachResolution(sequence, [&](const TileSequence& resolved) {
                    if (!layCandidate(g_, start, resolved, spot.length, laid_)) return true;
                    if (!judgeCandidate(g_, context_, spot.length, spot.multiplier)) return true;
                    stop = blankBingoInHand();
                    return !stop;
                });
                if (stop || blankBingoInHand()) return;
            }
            if (!searchRunning) return;
            if (blankBingoInHand()) return;
            // The loop above uses up the sequences of this length, so they are restored for later
            // spots that need the same length.
            store_.refillLength(spot.length);
        }
    }

    // False when the search was cancelled.
    bool fullSweep() {
        g_.spotMultiplier = 0;
        // Skipping the sweep counts as success, so the turn still ends with the move found.
        if ((g_.bestScore >= 50 && bagCount(g_) != 0) || g_.bestIsBingo) return true;
        TileSequence sequence;
        while (store_.nextSequence(sequence)) {
            if (!searchRunning) return false;
            if (time_.exceeded(false)) break;
            int length = 0;
            // The length is one past the last filled position: tiles at 0 to 4 give 5, which
            // selects the list of starts.
            for (int i = 0; i < kMaxSequenceLength; ++i)
                if (sequence[i] != 0) length = i + 1;
            const auto& starts = sweepStarts_[length];
            forEachResolution(sequence, [&](const TileSequence& resolved) {
                for (const TrialStart& start : starts) {
                    // This leaves only the loop over starts; forEachResolution and the sequence
                    // loop test the flag again themselves.
                    if (!searchRunning) break;
                    if (layCandidate(g_, start, resolved, length, laid_))
                        judgeCandidate(g_, context_, length, 0);
                }
                return true;
            });
        }
        return true;
    }

private:
    // Several exchanges in a row while not ahead: play short and fast.
    bool hurried() const { return g_.exchangeStreak >= 4 && g_.computerScore <= g_.playerScore; }
    bool threeQuarterRuleApplies() const { return bagCount(g_) < 5 || hurried(); }

    bool blankBingoInHand() const {
        return rack_.hasBlank && g_.bestIsBingo && g_.playerScore + g_.computerScore > 0 &&
               bagCount(g_) != 0;
    }

    // Runs `trial` on the sequence as it is, or on each of its wildcard resolutions in
    // order while the search runs; `trial` returns false to stop the resolutions.
    template <typename Trial>
    void forEachResolution(const TileSequence& sequence, Trial trial) {
        TileSequence wildcards;
        const int count = listWildcards(sequence, wildcards);
        if (count == 0) {
            trial(sequence);
            return;
        }
        expander_.prepareExpander();
        expander_.expandWildcards(wildcards, count);
        TileSequence resolution;
        TileSequence resolved;
        while (searchRunning && expander_.nextResolution(resolution)) {
            substituteWildcards(sequence, resolution, resolved);
            if (!trial(resolved)) return;
        }
    }

    // The full sweep's trials for each length, in the order the sweep walks cellRuns:
    // cells in index order, across before down, each list from its last entry back.
    void collectSweepStarts() {
        for (int c = 0; c < kBoardSide; ++c) {
            for (int r = 0; r < kBoardSide; ++r) {
                const CellRuns& runs = g_.cellRuns[cellIndex(c, r)];
                // The range test keeps the length a valid index into sweepStarts_, whose entry 0
                // therefore stays empty.
                for (auto it = runs.acrossLengths.rbegin(); it != runs.acrossLengths.rend(); ++it)
                    if (*it >= 1 && *it <= kMaxSequenceLength)
                        sweepStarts_[*it].push_back({c, r, 0});
                for (auto it = runs.downLengths.rbegin(); it != runs.downLengths.rend(); ++it)
                    if (*it >= 1 && *it <= kMaxSequenceLength)
                        sweepStarts_[*it].push_back({c, r, 1});
            }
        }
    }

    // The game state, rack figures and time limit are borrowed and must outlive the search.
    GameState& g_;
    const RackFigures& rack_;
    TimeLimit& time_;
    SequenceStore store_;
    WildcardExpander expander_;
    TrialContext context_;
    LaidCells laid_;
    std::vector<PremiumSpot> spots_;
    std::array<std::vector<TrialStart>, kMaxSequenceLength + 1> sweepStarts_;
};

}  // namespace

void runComputerTurn(GameState& g, MessageSink& sink, Clock& clock, TurnBudget budget) {
    TimeLimit time(clock, budget);
    g.bestScore = 0;
    g.spotMultiplier = 0;
    g.bestIsBingo = 0;
    g.emptiesRack = 0;
    g.bestPenalty = 0;
    for (CellRuns& runs : g.cellRuns) {
        runs.acrossLengths.clear();
        runs.downLengths.clear();
    }
    const RackFigures rack = readRack(g.computerRack);
    // The budget grows with the blanks, since each multiplies the resolutions to try: 60 with
    // none, 180 with one, 300 with two.
    g.thinkBudget = 60 + 120 * rack.blanks;
    time.setOwnBudget(g.thinkBudget);

    // Tests the scores, not a move count, so it also holds later on while neither side has scored.
    if (g.playerScore + g.computerScore == 0 && poorOpeningRack(rack)) {
        computerExchange(g, sink);
        return;
    }

    if (budget.search == TurnBudget::Search::Literal) {
        Search search(g, rack, time);
        search.prepare();
        search.premiumPhase();
        if (!search.fullSweep()) return;
    } else if (!runFastSearch(g, {rack.tilesHeld, rack.hasBlank, rack.rackArray}, time)) {
        return;
    }
    // Catches a cancellation that fullSweep did not report, such as one during the premium phase
    // when the sweep was then skipped, or one during the last sequence.
    if (!searchRunning) return;
    endComputerTurn(g, sink, budget.search == TurnBudget::Search::Fast);
}

}  // namespace zelqor
