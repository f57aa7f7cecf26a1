/*
 * Plays one computer turn in a plain, fixed order, so that its result can be held against the
 * driver's. run clears the best-move fields and may exchange an opening rack at once; otherwise it
 * lists the rack's sequences, marks the board and probes it for runs. Premium spots are tried
 * first and the runs of all cells in a sweep after them. Both hand each candidate to the same
 * trial, which keeps the best one in the game record, and the commit or exchange at the end works
 * from that record.
 */
#pragma once
// The computer's turn written out step by step, with none of the driver's savings: every
// trial resets board and resolvedBoard whole, the sweep copies cellRuns afresh for every
// resolution and walks it from the last length entered, every resolution of a sequence is
// listed before the first is tried, and the extension probe runs both checks before it
// looks at the premium square. Tests run it beside the literal search of runComputerTurn:
// any turn on which the two differ is a fault in one of them. Slow, and only for positions
// with few blanks.
#include <atomic>
#include <deque>
#include <stdexcept>
#include <vector>

#include "ai/analysis/board_analysis.h"
#include "ai/analysis/run_probe.h"
#include "ai/reference/literal_analysis.h"
#include "ai/reference/sequences.h"
#include "ai/reference/wildcards.h"
#include "ai/turn/commit.h"
#include "ai/turn/turn_end.h"
#include "ai/vetting/extension_probe.h"
#include "ai/vetting/leave_penalty.h"
#include "ai/vetting/premium_lanes.h"
#include "game/bag.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor::test {

// One object plays one turn: run adds to tilesHeld_ and never clears hasBlank_, so a second run
// would start from the first one's counts.
class ReferenceTurn {
public:
    ReferenceTurn(GameState& g, const std::atomic<bool>& running) : g_(g), running_(running) {}

    // The whole turn with no time limit.
    void run(MessageSink& sink) {
        g_.bestScore = 0;
        g_.spotMultiplier = 0;
        g_.bestIsBingo = 0;
        g_.emptiesRack = 0;
        g_.bestPenalty = 0;
        for (CellRuns& runs : g_.cellRuns) {
            runs.acrossLengths.clear();
            runs.downLengths.clear();
        }
        g_.thinkBudget = 60;
        int numbers = 0, operators = 0, blanks = 0;
        bool hasEquals = false;
        for (TileCode t : g_.computerRack) {
            // Code 0 is an empty slot and has to be skipped first, or the test for codes below
            // 1000 would count it as a blank.
            if (t == 0) continue;
            ++tilesHeld_;
            if (t < 1000) {
                ++blanks;
                // Two blanks give 60 + 2 * 120 = 300. Nothing in this class reads the value; it
                // belongs to the record the turn leaves.
                g_.thinkBudget += 120;
                hasBlank_ = true;
            }
            const int cls = tileClass(t);
            if (cls == 9) hasEquals = true;
            if (cls == 1 || cls == 2) ++numbers;
            if (cls == 3 || cls == 4 || cls == 9) ++operators;
        }
        // Only while both scores are 0. One blank among eight tiles exchanges when the other seven
        // are numbers, 7 + 1 = 8; the equals sign counts towards the five operators.
        if (g_.playerScore + g_.computerScore == 0 &&
            ((!hasEquals && !hasBlank_) || (blanks == 1 && numbers + 1 == tilesHeld_) ||
             operators >= 5)) {
            computerExchange(g_, sink);
            return;
        }

        TileSequence rackArray{};
        int n = 0;
        for (TileCode t : g_.computerRack)
            if (t != 0) rackArray[n++] = t;
        store_.listSequences(rackArray, tilesHeld_);
        // At a streak of 4 one more exchange makes 5, and the sixth ends the game, so a computer
        // that is not ahead takes short sequences first, even with a nearly empty bag.
        const bool hurried = g_.exchangeStreak >= 4 && g_.computerScore <= g_.playerScore;
        if (hurried)
            store_.orderShortestFirst();
        else if (bagCount(g_) < 5)
            store_.orderEndgame();
        else
            store_.orderLongestFirst();
        markClosedCells(g_);
        reference::markSingleTileCells(g_);
        // Counted while no candidate lies on the board; trial measures its candidates against this
        // number.
        baseline_ = reference::countPremiumLanes(g_);
        const std::vector<PremiumSpot> spots =
            reference::probeRuns(g_, tilesHeld_, running_).inTrialOrder();

        premiumPhase(spots);
        if (!fullSweep()) return;
        // fullSweep also returns true when it is skipped, or when the flag drops during its last
        // sequence, so the flag is read once more before anything is committed.
        if (!running_) return;
        commitOrExchange(g_, sink);
        reference::markSingleTileCells(g_);
    }

    // The extension probe exactly as written, both checks before every premium test.
    static bool probeExtension(GameState& g) {
        const PlacementResult saved = g.placementResult;
        const int c0 = saved.eqStartColumn[0];
        const int r0 = saved.eqStartRow[0];
        const int dc = saved.eqVertical[0] ? 0 : 1;
        const int dr = saved.eqVertical[0] ? 1 : 0;
        const int n = countRackTiles(g.handOver.playerRack);
        std::vector<int> probed;
        const auto put = [&](int c, int r, TileCode t) {
            g.board[cellIndex(c, r)] = t;
            probed.push_back(cellIndex(c, r));
        };
        // The rule checks work on placementResult, so each round starts from the move's own result
        // and puts it back; twoCellTest reads eightTilesLaid from it afterwards.
        const auto checks = [&] {
            g.placementResult = saved;
            const bool ok = checkPlacement(g) && checkEquations(g);
            g.placementResult = saved;
            return ok;
        };
        const auto premium = [&](int c, int r) {
            const int v = g.premiumBoard[cellIndex(c, r)];
            return v == 20 || v == 30;
        };
        const auto openEmpty = [&](int c, int r) {
            return onBoard(c, r) && g.board[cellIndex(c, r)] == 0 &&
                   g.closedCells[cellIndex(c, r)] == 0;
        };
        const auto sideTile = [&](int c, int r) {
            const int ac = c - dr, ar = r - dc, bc = c + dr, br = r + dc;
            return (onBoard(ac, ar) && g.board[cellIndex(ac, ar)] != 0) ||
                   (onBoard(bc, br) && g.board[cellIndex(bc, br)] != 0);
        };
        // Steps outward from a cell that must be on the board and tells whether a premium square
        // can be reached. The start cell holds a probe tile and is not counted among the n. With n
        // = 2 the second empty cell is still tested for a premium before the count ends the walk.
        const auto walk = [&](int c, int r, int sdc, int sdr) {
            int count = 0;
            for (;;) {
                const int x = cellIndex(c, r);
                const bool empty = g.board[x] == 0;
                if (empty && g.closedCells[x] == 1) return false;
                if (empty && g.singleTileCells[x] == 0 && sideTile(c, r)) return false;
                if (premium(c, r)) return true;
                if (empty) ++count;
                if (count == n) return false;
                c += sdc;
                r += sdr;
                if (!onBoard(c, r)) return false;
            }
        };
        // Every probed cell was empty when it was filled, so writing 0 restores the candidate's
        // board; a cell listed twice does no harm.
        const auto answer = [&](bool safe) {
            for (int cell : probed) g.board[cell] = 0;
            g.placementResult = saved;
            return safe;
        };
        const auto twoCellTest = [&](int nc, int nr, int fc, int fr) {
            return (g.placementResult.eightTilesLaid == 0 || g.spotMultiplier < 2) &&
                   openEmpty(fc, fr) && (premium(nc, nr) || premium(fc, fr));
        };

        int ec = c0, er = r0;
        while (onBoard(ec, er) && g.board[cellIndex(ec, er)] != 0) {
            ec -= dc;
            er -= dr;
        }
        if (onBoard(ec, er) && g.closedCells[cellIndex(ec, er)] != 1) {
            const int fc = ec - dc, fr = er - dr;
            put(ec, er, 1101);
            if (checks() && walk(ec, er, -dc, -dr)) return answer(false);
            put(ec, er, 1100);
            if (checks() && premium(ec, er)) return answer(false);
            put(ec, er, 2332);
            if (checks() && premium(ec, er)) return answer(false);
            if (twoCellTest(ec, er, fc, fr)) return answer(false);
            if (openEmpty(fc, fr)) {
                put(ec, er, 2433);
                put(fc, fr, 1102);
                if (checks() && walk(ec, er, -dc, -dr)) return answer(false);
                g.board[cellIndex(fc, fr)] = 0;
            }
            // The near end has to be empty again, or the checks at the far end would judge a
            // longer line.
            g.board[cellIndex(ec, er)] = 0;
        }

        int gc = c0, gr = r0;
        while (onBoard(gc, gr) && g.board[cellIndex(gc, gr)] != 0) {
            gc += dc;
            gr += dr;
        }
        if (!onBoard(gc, gr) || g.closedCells[cellIndex(gc, gr)] == 1) return answer(true);
        const int hc = gc + dc, hr = gr + dr;
        put(gc, gr, 1101);
        if (checks() && walk(gc, gr, dc, dr)) return answer(false);
        if (twoCellTest(gc, gr, hc, hr)) return answer(false);
        if (openEmpty(hc, hr)) {
            put(gc, gr, 2433);
            put(hc, hr, 1102);
            if (checks() && walk(gc, gr, dc, dr)) return answer(false);
            g.board[cellIndex(hc, hr)] = 0;
        }
        g.board[cellIndex(gc, gr)] = 0;
        return answer(true);
    }

    // Every resolution of `wildcards[0..w-1]`, first wildcard slowest.
    static std::deque<TileSequence> allResolutions(const TileSequence& wildcards, int w) {
        std::deque<TileSequence> queue;
        resolve(wildcards, w, TileSequence{}, 0, queue);
        return queue;
    }

private:
    static void resolve(const TileSequence& wildcards, int w, const TileSequence& partial, int d,
                        std::deque<TileSequence>& queue) {
        if (d == w) return;
        const TileCode c = wildcards[d];
        // Index ranges in kMeanings: a blank takes 0 to 25, kTimesDivide 26 and 27, the remaining
        // wildcard 28 and 29. A blank and a two-way wildcard together give 26 * 2 = 52 entries.
        const int first = c == kBlank ? 0 : (c == kTimesDivide ? 26 : 28);
        const int count = c == kBlank ? 26 : 2;
        for (int j = 0; j < count; ++j) {
            TileSequence r = partial;
            r[d] = WildcardExpander::kMeanings[first + j];
            if (d == w - 1) queue.push_back(r);
            resolve(wildcards, w, r, d + 1, queue);
        }
    }

    // The resolved forms of `sequence` in order: itself when it holds no wildcard.
    static std::deque<TileSequence> resolutionsOf(const TileSequence& sequence) {
        TileSequence wildcards{};
        int w = 0;
        for (TileCode t : sequence)
            if (isWildcard(t)) wildcards[w++] = t;
        // allResolutions gives an empty queue for no wildcards, so without this case a plain
        // sequence would not be tried.
        if (w == 0) return {sequence};
        std::deque<TileSequence> out;
        for (const TileSequence& resolution : allResolutions(wildcards, w)) {
            TileSequence s = sequence;
            int k = 0;
            for (TileCode& t : s)
                if (isWildcard(t)) t = resolution[k++];
            out.push_back(s);
        }
        return out;
    }

    bool blankBingoTest() const {
        return hasBlank_ && g_.bestIsBingo && g_.playerScore + g_.computerScore > 0 &&
               bagCount(g_) != 0;
    }

    void premiumPhase(const std::vector<PremiumSpot>& spots) {
        for (const PremiumSpot& spot : spots) {
            if (!running_) return;
            // A bingo ends the phase only when the multiplier changes, so the other spots that
            // share its multiplier are still compared with it.
            if (g_.bestIsBingo && spot.multiplier != g_.spotMultiplier) return;
            if (hasBlank_ && g_.bestScore >= 70 && spot.multiplier != g_.spotMultiplier &&
                bagCount(g_) != 0)
                return;
            TileSequence sequence;
            while (running_ && store_.nextSequenceOfLength(spot.length, sequence)) {
                for (const TileSequence& s : resolutionsOf(sequence)) {
                    if (!running_) break;
                    if (trial(spot.column, spot.row, spot.direction, s, spot.length,
                              spot.multiplier) &&
                        blankBingoTest())
                        return;
                }
                if (blankBingoTest()) return;
            }
            if (!running_) return;
            if (blankBingoTest()) return;
            // Taking sequences uses the length up, and a later spot may need it again. The returns
            // above can skip this: after a bingo or a stop the sweep tries nothing.
            store_.refillLength(spot.length);
        }
    }

    bool fullSweep() {
        g_.spotMultiplier = 0;
        // A skipped sweep counts as finished. With tiles in the bag a best score of 50 is enough;
        // with the bag empty only a bingo skips it.
        if ((g_.bestScore >= 50 && bagCount(g_) != 0) || g_.bestIsBingo) return true;
        TileSequence sequence;
        while (store_.nextSequence(sequence)) {
            if (!running_) return false;
            int length = 0;
            for (int i = 0; i < kMaxSequenceLength; ++i)
                if (sequence[i] != 0) length = i + 1;
            for (const TileSequence& s : resolutionsOf(sequence)) {
                if (!running_) break;
                std::vector<CellRuns> work(g_.cellRuns.begin(), g_.cellRuns.end());
                // Columns outside, rows inside. trial keeps a candidate only when it beats the
                // best, so of two equal moves the first one met stays, and this order decides
                // which.
                for (int c = 0; c < kBoardSide; ++c) {
                    for (int r = 0; r < kBoardSide && running_; ++r) {
                        CellRuns& runs = work[cellIndex(c, r)];
                        while (!runs.acrossLengths.empty()) {
                            const int l = runs.acrossLengths.back();
                            runs.acrossLengths.pop_back();
                            if (l == length) trial(c, r, 0, s, length, 0);
                        }
                        while (!runs.downLengths.empty()) {
                            const int l = runs.downLengths.back();
                            runs.downLengths.pop_back();
                            if (l == length) trial(c, r, 1, s, length, 0);
                        }
                    }
                }
            }
        }
        return true;
    }

    // One candidate; true when it was retained. `multiplier` is 0 in the full sweep.
    bool trial(int column, int row, int direction, const TileSequence& s, int length,
               int multiplier) {
        g_.board = g_.turnStartBoard;
        g_.resolvedBoard = g_.turnStartBoard;
        const int dc = direction == 0 ? 1 : 0;
        const int dr = direction == 0 ? 0 : 1;
        for (int i = 0; i < length; ++i) {
            // Tiles already on the board are stepped over: from column 3 with column 4 taken,
            // three tiles land on 3, 5 and 6.
            while (onBoard(column, row) && g_.board[cellIndex(column, row)] != 0) {
                column += dc;
                row += dr;
            }
            // The probe laid this run out on the same board: it must fit.
            if (!onBoard(column, row)) throw std::logic_error("trial left the board");
            g_.board[cellIndex(column, row)] = s[i];
            if (!checkLaidTile(g_.board, column, row, i, length, direction == 1)) return false;
            column += dc;
            row += dr;
        }
        if (!checkPlacement(g_) || !checkEquations(g_)) return false;
        const std::uint8_t eightTilesLaid = g_.placementResult.eightTilesLaid;
        g_.emptiesRack = length == tilesHeld_ ? 1 : 0;
        const int remembered = g_.spotMultiplier;
        // Set before the probe, which reads it from the record. A rejected candidate puts the old
        // value back, since premiumPhase takes it for the multiplier of the best move.
        if (multiplier > 0) g_.spotMultiplier = multiplier;
        const int score = scoreMove(g_);
        const int penalty = leavePenalty(g_, score);
        bool retain = false;
        // Net values are compared: 42 with a penalty of 8 loses to 40 with a penalty of 5, 34
        // against 35.
        if (score - penalty > g_.bestScore - g_.bestPenalty) {
            // A multiplier of 4 or more skips the extension probe but not the lane count, which
            // may not rise above the baseline.
            if ((multiplier > 0 && multiplier >= 4) || probeExtension(g_))
                retain = reference::countPremiumLanes(g_) <= baseline_;
            // With the bag empty, a better move that uses up the rack is kept even when the probe
            // or the lanes speak against it.
            if (!retain) retain = bagCount(g_) == 0 && g_.emptiesRack == 1;
        }
        if (!retain) {
            if (multiplier > 0) g_.spotMultiplier = remembered;
            return false;
        }
        g_.bestScore = score;
        g_.bestPenalty = penalty;
        // The sweep starts only without a bingo and leaves this at 0, even for eight tiles.
        if (multiplier > 0) g_.bestIsBingo = eightTilesLaid;
        g_.bestBoard = g_.board;
        return true;
    }

    GameState& g_;
    const std::atomic<bool>& running_;
    SequenceStore store_;
    int tilesHeld_ = 0;
    bool hasBlank_ = false;
    int baseline_ = 0;
};

}  // namespace zelqor::test
