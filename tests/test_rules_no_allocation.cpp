// The computer player runs these checks millions of times a turn: they must not touch the
// heap. This executable counts every allocation made while the counter is armed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "rules/equations.h"
#include "rules/placement.h"
#include "support/tile_labels.h"

namespace {
long allocations = 0;
bool counting = false;
}  // namespace

// GCC pairs the replaced operator new with std::free and warns, though they match here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zelqor {
namespace {

// Answers every question with its first choice, from no storage of its own.
class FirstChoice final : public Chooser {
public:
    TileCode choose(TileCode, std::span<const TileCode> choices) override { return choices[0]; }
};

long allocationsDuring(auto&& work) {
    allocations = 0;
    counting = true;
    work();
    counting = false;
    return allocations;
}

TEST(RulesHotPath, ChecksAllocateNothing) {
    auto owned = std::make_unique<GameState>();
    GameState& g = *owned;
    newGame(g, 1);
    g.playerScore = 10;
    g.computerScore = 12;
    g.singleTileCells.fill(1);
    // A main line with a blank and a dual operator, and two cross lines.
    test::commit(g, 4, 8, true, "2 = 1 2");
    test::commit(g, 5, 3, true, "3 1 = 3");
    test::lay(g.board, 4, 7, false, "1 1 = 1 1 +/- ?");
    FirstChoice chooser;
    const auto line = test::tiles("1 - 2 x 3 = - 5");

    bool accepted = false, balanced = false, lineTrue = false;
    const long count = allocationsDuring([&] {
        for (int round = 0; round < 100; ++round) {
            accepted = checkPlacement(g, chooser);
            balanced = checkEquations(g);
            g.computerTurn = 1;
            checkPlacement(g);
            g.computerTurn = 0;
            for (int column = 4; column <= 10; ++column)
                checkLaidTile(g.board, column, 7, column - 4, 7, false);
            lineTrue = checkLine(line.data(), static_cast<int>(line.size()), g.evaluationSlots);
        }
    });
    EXPECT_EQ(count, 0);
    // The work above really ran the full checks: with the first choices the main line
    // reads 11 = 11 - 0, and both cross lines were recorded and judged.
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(balanced);
    EXPECT_EQ(g.placementResult.eqPresent[2], 1);
    EXPECT_TRUE(lineTrue);
}

}  // namespace
}  // namespace zelqor
