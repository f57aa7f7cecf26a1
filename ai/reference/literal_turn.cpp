/*
 * Plays the computer's turn by trying candidates one after another on the game record itself.
 * Preparation lists the sequences and probes which runs can be laid; the premium phase then walks
 * the probed spots in trial order, and the full sweep tries what the sequence store still gives at
 * the recorded starts. Both phases share the store, the laid cells and the best move in the
 * record, so preparation must come first and the sweep last.
 */
#include "ai/reference/literal_turn.h"

#include "ai/analysis/board_analysis.h"
#include "ai/policy/time_limit.h"
#include "ai/policy/turn_policy.h"
#include "ai/reference/literal_analysis.h"
#include "ai/reference/sequences.h"
#include "ai/reference/wildcards.h"
#include "ai/turn/commit.h"
#include "ai/turn/turn_end.h"
#include "ai/vetting/trial.h"

namespace zelqor::reference {

namespace {

// The literal search: every candidate tried in turn, as the reference for the fast one.
class Search {
public:
    Search(GameState& g, const RackFigures& rack, TimeLimit& time, const std::atomic<bool>& running)
        : g_(g), rack_(rack), time_(time), running_(running) {}

    void prepare() {
        store_.listSequences(rack_.rackArray, rack_.tilesHeld);
        store_.order(lengthOrder(g_));
        markClosedCells(g_);
        reference::markSingleTileCells(g_);
        context_.tilesHeld = rack_.tilesHeld;
        // Counted before any candidate is laid, so the baseline is that of the turn's own board.
        context_.baseline = reference::countPremiumLanes(g_);
        context_.judgements = kLiteralJudgements;
        spots_ = reference::probeRuns(g_, rack_.tilesHeld, running_).inTrialOrder();
        // Reads the cellRuns that probeRuns has just filled, so it can't come earlier.
        collectSweepStarts();
        // The last probe may have left its tiles behind; trials must begin from the board as the
        // turn found it.
        g_.board = g_.turnStartBoard;
        g_.resolvedBoard = g_.turnStartBoard;
        laid_.count = 0;
    }

    void premiumPhase() {
        TileSequence sequence;
        for (const PremiumSpot& spot : spots_) {
            if (!running_) return;
            // Asked again for each spot, because a candidate from the spot before may have become
            // the best move.
            if (premiumPhaseStopsBefore(g_, rack_.hasBlank, spot.multiplier) != SpotStop::None)
                return;
            const TrialStart start{spot.column, spot.row, spot.direction};
            while (running_ && store_.nextSequenceOfLength(spot.length, sequence)) {
                // The clock is tested once for each sequence, so a sequence with wildcards runs
                // through its resolutions even if the time runs out among them.
                if (time_.exceeded(threeQuarterRuleApplies(g_))) return;
                bool stop = false;
                forEachResolution(sequence, [&](const TileSequence& resolved) {
                    // Returning true here means going on to the next resolution, not success.
                    if (!layCandidate(g_, start, resolved, spot.length, laid_)) return true;
                    if (!judgeCandidate(g_, context_, spot.length, spot.multiplier, laid_))
                        return true;
                    stop = blankBingoInHand();
                    return !stop;
                });
                if (stop || blankBingoInHand()) return;
            }
            if (!running_) return;
            if (blankBingoInHand()) return;
            // Lets the next spot of this length draw the same sequences again. The returns above
            // leave without refilling.
            store_.refillLength(spot.length);
        }
    }

    // False when the search was cancelled.
    bool fullSweep() {
        // The sweep belongs to no premium spot, so its trials are judged with multiplier 0. This
        // is set even when the sweep is skipped.
        g_.spotMultiplier = 0;
        if (sweepSkipped(g_)) return true;
        TileSequence sequence;
        while (store_.nextSequence(sequence)) {
            if (!running_) return false;
            // Running out of time still ends in true, so the best move so far can be played; only
            // a cancelled search gives false.
            if (time_.exceeded(false)) break;
            int length = 0;
            // The last filled slot sets the length: slots 0 to 2 filled give 3.
            for (int i = 0; i < kMaxSequenceLength; ++i)
                if (sequence[i] != 0) length = i + 1;
            const auto& starts = sweepStarts_[length];
            forEachResolution(sequence, [&](const TileSequence& resolved) {
                for (const TrialStart& start : starts) {
                    if (!running_) break;
                    if (layCandidate(g_, start, resolved, length, laid_))
                        judgeCandidate(g_, context_, length, 0, laid_);
                }
                // The sweep goes on to the next resolution whatever was found; unlike the premium
                // phase, it has no early stop for a bingo.
                return true;
            });
        }
        return true;
    }

private:
    bool blankBingoInHand() const { return blankBingoStop(g_, rack_.hasBlank, g_.bestIsBingo); }

    // Runs `trial` on the sequence as it is, or on each of its wildcard resolutions in
    // order while the search runs; `trial` returns false to stop the resolutions.
    template <typename Trial>
    void forEachResolution(const TileSequence& sequence, Trial trial) {
        TileSequence wildcards;
        const int count = listWildcards(sequence, wildcards);
        // Without wildcards the trial runs once, and its answer has nothing left to stop.
        if (count == 0) {
            trial(sequence);
            return;
        }
        expander_.prepareExpander();
        expander_.expandWildcards(wildcards, count);
        TileSequence resolution;
        TileSequence resolved;
        while (running_ && expander_.nextResolution(resolution)) {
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
                for (auto it = runs.acrossLengths.rbegin(); it != runs.acrossLengths.rend(); ++it)
                    if (*it >= 1 && *it <= kMaxSequenceLength)
                        sweepStarts_[*it].push_back({c, r, 0});
                for (auto it = runs.downLengths.rbegin(); it != runs.downLengths.rend(); ++it)
                    if (*it >= 1 && *it <= kMaxSequenceLength)
                        sweepStarts_[*it].push_back({c, r, 1});
            }
        }
    }

    // These four are references, so what they name must outlive the search.
    GameState& g_;
    const RackFigures& rack_;
    TimeLimit& time_;
    const std::atomic<bool>& running_;
    SequenceStore store_;
    WildcardExpander expander_;
    TrialContext context_;
    LaidCells laid_;
    std::vector<PremiumSpot> spots_;
    // Indexed by the length itself; entry 0 stays empty, as only lengths from 1 up are collected.
    std::array<std::vector<TrialStart>, kMaxSequenceLength + 1> sweepStarts_;
};

}  // namespace

TurnOutcome runLiteralTurn(GameState& g, MessageSink& sink, const TurnControl& control) {
    TimeLimit time(control.clock, control.budget);
    const RackFigures rack = startComputerTurn(g, time);
    if (exchangesAtOnce(g, rack)) return computerExchange(g, sink);

    const TurnOutcome stopped;
    Search search(g, rack, time, control.running);
    search.prepare();
    search.premiumPhase();
    // The flag is read again because the sweep also returns true when it is skipped, or when the
    // cancel comes during its last sequence. A cancelled turn returns before anything is
    // committed.
    if (!search.fullSweep() || !control.running) return stopped;
    const TurnOutcome outcome = commitOrExchange(g, sink);
    // The turn's end may have changed the board, so the map made during preparation is worked out
    // anew.
    reference::markSingleTileCells(g);
    return outcome;
}

}  // namespace zelqor::reference
