/*
 * Carries out the end of a computer turn on the game record. commitBestMove finds the tiles laid
 * by comparing bestBoard with turnStartBoard, so turnStartBoard is updated only after that loop.
 * computerExchange has KeeperChoice split the rack into keepers and tiles to hand back. The two
 * share exchangeStreak: a move clears it, an exchange or pass raises it, and at kGameEndingStreak
 * the game is finished instead.
 */
#include "ai/turn/commit.h"

#include "ai/policy/turn_policy.h"
#include "game/bag.h"
#include "rules/scoring.h"

namespace zelqor {

namespace {

// Splits the rack in two: handBack_ copies it before it is cleared, then keepers move back one at
// a time.
class KeeperChoice {
public:
    explicit KeeperChoice(GameState& g) : g_(g), handBack_(g.computerRack) {
        g.computerRack.fill(0);
    }

    // The first pass ignores the bag; a second one runs only if the rack is not yet
    // sufficient, and always ends the choice.
    Rack choose() {
        pass(false);
        if (!sufficient()) pass(true);
        return handBack_;
    }

private:
    // Holds when the bag can replace all that is handed back: with 5 tiles in the bag, once kept_
    // reaches kRackSize - 5.
    bool sufficient() const { return bagCount(g_) >= kRackSize - kept_; }

    // One pass of the keeper rules. In a later pass the choice stops as soon as the rack
    // is sufficient after any step.
    void pass(bool later) {
        const auto stop = [&] { return later && sufficient(); };
        keep([](TileCode t) { return t == kBlank; });
        if (stop()) return;
        keep([](TileCode t) { return t == 1999; });
        if (stop()) return;
        for (int twice = 0; twice < 2; ++twice) {
            keepSmallestDigit();
            if (stop()) return;
        }
        // A first pass has kept at most four tiles by now, so this test can fail only in the
        // second.
        if (kept_ < 5) {
            const int keptBefore = kept_;
            const auto additive = [](int pts) {
                return [pts](TileCode t) { return tileClass(t) == 3 && points(t) == pts; };
            };
            const auto multiplicative = [](int pts) {
                return [pts](TileCode t) { return tileClass(t) == 4 && points(t) == pts; };
            };
            keep(additive(2));
            if (stop()) return;
            const bool keptMultiplicative = keep(multiplicative(2));
            if (stop()) return;
            if (!keptMultiplicative) {
                keep(additive(2));
                if (stop()) return;
            }
            if (kept_ - keptBefore < 2) {
                keep(additive(1));
                if (stop()) return;
            }
            if (kept_ - keptBefore < 2 && !keptMultiplicative) {
                keep(multiplicative(1));
                if (stop()) return;
            }
            // With no two-point tiles, the steps above try a one-point tile of class 3, then of
            // class 4; a second of class 3 is tried only if fewer than two were kept.
            if (kept_ - keptBefore < 2) {
                keep(additive(1));
                if (stop()) return;
            }
        }
        if (!later) return;
        // Class 2 tiles are held back for the next loop, which takes any tile left.
        while (!sufficient() && keep([](TileCode t) { return tileClass(t) != 2; })) {
        }
        while (!sufficient() && keep([](TileCode) { return true; })) {
        }
    }

    template <typename Sort>
    bool keep(Sort sort) {
        for (TileCode& slot : handBack_) {
            if (slot != 0 && sort(slot)) {
                keepSlot(slot);
                return true;
            }
        }
        return false;
    }

    // Digits compare by code % 10; on a tie the earlier slot wins, and without digits nothing is
    // kept.
    void keepSmallestDigit() {
        TileCode* smallest = nullptr;
        for (TileCode& slot : handBack_)
            if (slot != 0 && tileClass(slot) == 1 && (!smallest || slot % 10 < *smallest % 10))
                smallest = &slot;
        if (smallest) keepSlot(*smallest);
    }

    void keepSlot(TileCode& slot) {
        g_.computerRack[kept_++] = slot;
        slot = 0;
    }

    GameState& g_;
    Rack handBack_;
    int kept_ = 0;
};

}  // namespace

Rack chooseKeepers(GameState& g) { return KeeperChoice(g).choose(); }

TurnOutcome commitBestMove(GameState& g, MessageSink& sink) {
    TurnOutcome played{TurnOutcome::Kind::Played, g.bestScore};
    g.computerScore += g.bestScore;
    g.emptiesRack = 0;
    g.resolvedBoard = g.bestBoard;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (g.resolvedBoard[cell] != g.turnStartBoard[cell]) g.premiumBoard[cell] = 1;
    g.exchangeStreak = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (g.bestBoard[cell] == g.turnStartBoard[cell]) continue;
        if (played.playedCount < kRackSize)
            played.played[played.playedCount++] = {columnOf(cell), rowOf(cell), g.bestBoard[cell]};
        // The outcome records the board's code, while the base code is booked and sought in the
        // rack; the break clears one slot even among duplicates.
        const TileCode base = baseCodeOf(g.bestBoard[cell]);
        bookPlayedTile(g, base);
        for (TileCode& slot : g.computerRack) {
            if (slot == base) {
                slot = 0;
                break;
            }
        }
    }
    g.board = g.resolvedBoard;
    g.turnStartBoard = g.resolvedBoard;
    drawTiles(g, g.computerRack);
    int bonus = 0;
    // Tested after the draw, so it sees the bag and rack as the refill leaves them.
    if (bagCount(g) == 0 && rackOutBonus(g, bonus)) {
        sink.showMessage("True");
        finishGame(g, sink);
        return played;
    }
    g.computerTurn = 0;
    sink.showMessage("True");
    return played;
}

TurnOutcome computerExchange(GameState& g, MessageSink& sink) {
    TurnOutcome outcome{TurnOutcome::Kind::Passed};
    g.exchangeStreak += 1;
    // No tile moves on this branch, so the outcome stays Passed.
    if (g.exchangeStreak == kGameEndingStreak) {
        sink.showMessage("Exchange");
        finishGame(g, sink);
        return outcome;
    }
    if (bagCount(g) >= kExchangeMinimumBag) {
        outcome.kind = TurnOutcome::Kind::Exchanged;
        const Rack handBack = chooseKeepers(g);
        int cell = 0;
        for (TileCode tile : handBack) {
            if (tile == 0) continue;
            while (cell < kCellCount && g.board[cell] != 0) ++cell;
            // A laid tile fills its cell, so the scan moves on by itself; a full board ends the
            // laying.
            if (cell == kCellCount) break;
            g.board[cell] = tile;
            outcome.returned[outcome.returnedCount++] = tile;
        }
        // Comes before returnLaidTiles, while the tiles handed back still lie on the board.
        drawTiles(g, g.computerRack);
        returnLaidTiles(g);
    }
    g.computerTurn = 0;
    sink.showMessage("Exchange");
    return outcome;
}

}  // namespace zelqor
