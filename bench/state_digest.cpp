/*
 * Folds the fields of a GameState into one 64-bit number by feeding their bytes, one after
 * another, through fnv1a. Each step starts from the hash of the last, so the order of the calls is
 * part of the result.
 */
#include "state_digest.h"

#include <string_view>

#include "timed_turn.h"

namespace zelqor::bench {
namespace {

class Digest {
public:
    template <typename T>
    Digest& add(const T& value) {
        // Hashes the value's own bytes in memory. A vector must go through addAll, since its own
        // bytes hold pointers and not its elements.
        hash_ =
            fnv1a(std::string_view(reinterpret_cast<const char*>(&value), sizeof(value)), hash_);
        return *this;
    }
    template <typename T>
    Digest& addAll(const std::vector<T>& values) {
        // The length goes first, so that {1}, {2, 3} and {1, 2}, {3} do not feed the same bytes.
        add(values.size());
        for (const T& v : values) add(v);
        return *this;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = fnv1a("");
};

}  // namespace

std::uint64_t stateDigest(const GameState& g) {
    Digest d;
    d.add(g.board).add(g.priorBoard).add(g.turnStartBoard).add(g.resolvedBoard).add(g.bestBoard);
    d.add(g.premiumBoard).add(g.singleTileCells).add(g.closedCells);
    d.add(g.playerRack).add(g.computerRack).add(g.playerScore).add(g.computerScore);
    d.add(g.bestScore).add(g.spotMultiplier).add(g.bestIsBingo);
    d.add(g.bestPenalty).add(g.exchangeStreak).add(g.thinkBudget).add(g.randomState);
    d.add(static_cast<std::uint8_t>(g.computerTurn)).add(static_cast<std::uint8_t>(g.gameActive));
    for (const auto& stack : g.UnseenPool) d.addAll(stack);
    for (const auto& stack : g.Bag) d.addAll(stack);
    for (const CellRuns& runs : g.cellRuns) d.addAll(runs.acrossLengths).addAll(runs.downLengths);
    return d.value();
}

}  // namespace zelqor::bench
