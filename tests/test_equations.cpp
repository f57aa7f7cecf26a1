// The equation check: form rules, evaluation with exact values, and the per-tile check.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "rules/equations.h"
#include "support/tile_labels.h"

namespace zelqor {
namespace {

TileCode tileOf(const std::string& label) { return test::tile(label); }
std::vector<TileCode> lineOf(const std::string& labels) { return test::tiles(labels); }

bool judge(const std::string& labels) {
    const std::vector<TileCode> line = lineOf(labels);
    std::array<EvalToken, kLineLength> scratch;
    return checkLine(line.data(), static_cast<int>(line.size()), scratch);
}

struct LineCase {
    const char* line;
    bool isTrue;
};

void expectJudged(const std::vector<LineCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(judge(c.line), c.isTrue) << c.line;
}

TEST(CheckLine, ValuesOfSides) {
    expectJudged({
        {"1 + 2 = 3", true},
        {"1 + 2 = 4", false},
        {"2 = 2 = 2", true},
        {"2 = 2 = 3", false},
        {"3 = 2 = 2", false},
        {"1 + 2 x 3 = 7", true},
        {"1 + 2 x 3 = 9", false},
        {"1 - 2 x 3 = - 5", true},
        {"- 5 + 3 = - 2", true},
        {"3 = - 2 + 5", true},
        {"1 0 - 1 0 = 0", true},
        {"5 - 0 = 5", true},
        {"5 x 0 = 0", true},
        {"0 + 1 = 1", true},
        {"1 0 0 - 1 + 2 x 3 - 5 = 1 0 0", true},  // fifteen tiles
    });
}

TEST(CheckLine, DivisionIsExactAndNeedNotBeEven) {
    expectJudged({
        {"7 % 2 + 7 % 2 = 7", true},
        {"8 % 4 x 2 = 4", true},
        {"5 % 2 = 2", false},
        {"6 % 4 = 3 % 2", true},
        // Single precision rounds these two sides apart.
        {"1 + 2 % 3 = 5 % 3", true},
        {"1 % 3 + 1 % 3 + 1 % 3 = 1", true},
        {"2 % 3 = 6 % 9", true},
        {"2 % 3 = 7 % 9", false},
    });
}

// The largest magnitudes fifteen tiles can reach: one side of at most 13 tiles, numbers of at
// most 999 (three digit tiles) or 20 (one tile), so no product, divisor product or sum of
// terms passes 999 x 999 x 999 x 20 (about 2e10), far inside the 128-bit fractions.
TEST(CheckLine, LargestValuesALineCanFormStayExact) {
    expectJudged({
        {"9 9 9 x 9 9 9 x 9 9 9 x 20 = 1", false},
        {"1 = 9 9 9 x 9 9 9 x 9 9 9 x 20", false},
        {"- 9 9 9 x 9 9 9 x 9 9 9 = 1", false},
        {"20 x 20 x 20 x 20 x 20 x 20 x 20 = 1", false},
        {"1 % 9 9 9 % 9 9 9 % 9 9 9 = 0", false},
        {"9 9 9 x 9 9 9 % 9 9 9 = 9 9 9", true},
        {"9 9 9 % 9 9 9 x 9 9 9 = 9 9 9", true},
        {"20 x 20 x 20 % 20 % 20 % 20 = 1", true},
        {"1 % 19 % 17 = 1 % 3 2 3", true},
        {"1 % 19 + 1 % 17 = 3 6 % 3 2 3", true},
        {"1 % 19 + 1 % 17 = 3 7 % 3 2 3", false},
        {"1 % 19 + 1 % 17 + 1 % 13 = 1", false},
        {"9 9 9 % 9 9 8 = 9 9 8 % 9 9 7", false},
    });
}

TEST(Fraction, SumsAndProductsBeyondAnyLineRoundTrip) {
    // 999^4 over 20^7, and 1 over 998^4: their sum needs a denominator near 1.3e21.
    const Fraction big = makeFraction(Int128{999} * 999 * 999 * 999, Int128{1280000000});
    const Fraction tiny = makeFraction(1, Int128{998} * 998 * 998 * 998);
    EXPECT_TRUE(big + tiny + -tiny == big);
    EXPECT_FALSE(big + tiny == big);
    EXPECT_TRUE(big * tiny / tiny == big);
    EXPECT_TRUE(makeFraction(-6, -4) == makeFraction(3, 2));
    EXPECT_TRUE(makeFraction(0, -7) == makeFraction(0, 1));
}

TEST(CheckLine, DigitTilesJoinIntoNumbers) {
    expectJudged({
        {"1 2 = 12", true},
        {"9 9 9 = 9 9 9", true},
        {"- 1 2 + 2 = - 10", true},  // a negated number keeps its sign while growing
        {"- 1 0 = - 10", true},      // ... also when the digit added is 0
        {"0 = - 1 0 + 10", true},
        {"- 1 0 5 + 5 = - 1 0 0", true},
        {"- 1 0 5 = 1 0 5", false},
        {"3 - 0 = 3", true},        // a negated zero between terms is plain zero
        {"2 x 1 2 = 2 4", true},    // a times operand takes all its digits
        {"1 0 0 % 2 5 = 4", true},  // so does a divisor
        {"2 x 1 2 = 5", false},
        {"1 0 0 % 1 0 = 10", true},
        {"1 12 = 1 1 2", false},  // one-digit before two-digit
        {"12 1 = 1 2 1", false},  // two-digit before any number
        {"12 10 = 1 2 1 0", false},
        {"1 0 0 0 = 1 0 0 0", false},  // four digits
        {"0 5 + 1 = 6", false},        // leading zero
        {"1 + 0 5 = 6", false},
        {"5 = 0 5", false},
    });
}

TEST(CheckLine, FormRules) {
    expectJudged({
        {"5 % 0 = 0", false},
        {"= 3 + 4 = 7", false},
        {"+ 3 = 3", false},
        {"x 3 = 3", false},
        {"% 3 = 3", false},
        {"3 + 4 =", false},
        {"3 + 4 = 7 +", false},
        {"3 = - 0", false},
        {"- 0 = 0", false},
        {"3 = = 3", false},
        {"3 = + 3", false},
        {"3 + - 2 = 1", false},
        {"3 x - 2 = - 6", false},
        {"3 - x 2 = 1", false},
        {"1 + 2", false},  // no equals
        {"1 =", false},    // fewer than three tiles
        {"", false},
    });
}

TEST(CheckLine, ResolvedWildcardsReadAsTheirChoice) {
    expectJudged({
        {"?1 ?+ 2 ?= 3", true},
        {"?7 ?% 2 = 3", false},
    });
    const TileCode line[] = {1101, 1331, 1102, 1999, 1103};  // "+/-" chosen as plus
    std::array<EvalToken, kLineLength> scratch;
    EXPECT_TRUE(checkLine(line, 5, scratch));
    const TileCode unresolved[] = {1101, 1342, 1102, 1999, 1103};
    EXPECT_FALSE(checkLine(unresolved, 5, scratch));
}

class CheckEquations : public ::testing::Test {
protected:
    std::unique_ptr<GameState> game = std::make_unique<GameState>();

    void record(int slot, const std::string& labels) {
        const std::vector<TileCode> line = lineOf(labels);
        for (int p = 0; p < kLineLength; ++p)
            game->equationTiles[p][slot] = p < static_cast<int>(line.size()) ? line[p] : 0;
    }
};

TEST_F(CheckEquations, EveryRecordedLineMustBeTrue) {
    EXPECT_FALSE(checkEquations(*game)) << "no main line";
    record(0, "1 + 2 = 3");
    EXPECT_TRUE(checkEquations(*game));
    record(1, "2 = 2");
    EXPECT_TRUE(checkEquations(*game));
    record(2, "2 = 3");
    EXPECT_FALSE(checkEquations(*game)) << "a false cross line";
    record(0, "1 + 2 = 4");
    record(2, "3 = 3");
    EXPECT_FALSE(checkEquations(*game)) << "a false main line";
}

TEST_F(CheckEquations, StopsAtTheFirstEmptySlot) {
    record(0, "1 + 2 = 3");
    record(2, "2 = 3");
    EXPECT_TRUE(checkEquations(*game));
}

TEST_F(CheckEquations, ShortCrossLineIsFalse) {
    record(0, "1 + 2 = 3");
    record(1, "1 2");
    EXPECT_FALSE(checkEquations(*game));
}

// checkLaidTile on a board holding `before` and then the tile just laid, along a row
// from column 3 of row 7 (or down column 7 from row 3).
struct LaidCase {
    const char* before;  // tiles already in the cells before the laid one; "." is empty
    const char* laid;
    const char* after;  // the cell after it; "." is empty
    int index;
    int count;
    bool ok;
};

bool judgeLaid(const LaidCase& c, bool vertical) {
    Board board{};
    std::istringstream in(c.before);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    const int laidAt = 3 + static_cast<int>(words.size());
    auto put = [&](int k, const std::string& label) {
        if (label == ".") return;
        if (vertical)
            board[cellIndex(7, k)] = tileOf(label);
        else
            board[cellIndex(k, 7)] = tileOf(label);
    };
    for (int i = 0; i < static_cast<int>(words.size()); ++i) put(3 + i, words[i]);
    put(laidAt, c.laid);
    put(laidAt + 1, c.after);
    return vertical ? checkLaidTile(board, 7, laidAt, c.index, c.count, true)
                    : checkLaidTile(board, laidAt, 7, c.index, c.count, false);
}

TEST(CheckLaidTile, RulesOnTheCellsBefore) {
    const LaidCase cases[] = {
        {"", "=", ".", 0, 3, false},  // nothing before: no equals, times, divide, plus
        {"", "x", ".", 0, 3, false},
        {"", "+", ".", 0, 3, false},
        {"", "-", ".", 0, 3, true},
        {"", "3", ".", 0, 3, true},
        {"+", "5", ".", 0, 3, false},  // an old plus would begin the line
        {"-", "0", ".", 0, 3, false},
        {"-", "5", ".", 0, 3, true},
        {"4 =", "x", ".", 2, 5, false},    // pair: equals then times
        {"4 = x", "3", ".", 3, 5, false},  // after equals a side may not start with times
        {"4 = -", "0", ".", 3, 5, false},
        {"4 = -", "3", ".", 3, 5, true},
        {"12", "3", ".", 1, 3, false},  // pair: two-digit then number
        {"8 %", "0", ".", 2, 3, false},
        {"8 x", "0", ".", 2, 3, true},
        {"0", "5", ".", 1, 3, false},  // leading zero at the start
        {"0", "+", ".", 1, 3, true},
        {"1 +", "0", ".", 2, 5, true},
        {"1 + 0", "5", ".", 3, 5, false},  // leading zero after an operator
        {"3 = 0", "5", ".", 3, 5, false},
        {"1 0 0", "0", ".", 3, 5, false},  // four digits
        {"9 9", "9", ".", 2, 5, true},
        {"1 +", "1", ".", 2, 3, true},
        {"1", "+", ".", 1, 2, false},  // last tile may not end the line on an operator
        {"1", "=", ".", 1, 2, false},
        {"1", "+", "1", 1, 2, true},  // the line goes on past the candidate
        {"1", "+", ".", 1, 3, true},  // not the last tile yet
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judgeLaid(c, false), c.ok) << "across: " << c.before << " | " << c.laid;
        EXPECT_EQ(judgeLaid(c, true), c.ok) << "down: " << c.before << " | " << c.laid;
    }
}

TEST(CheckLaidTile, BoardEdgeCountsAsEmpty) {
    Board board{};
    board[cellIndex(0, 7)] = tileOf("=");
    EXPECT_FALSE(checkLaidTile(board, 0, 7, 0, 3, false));
    board[cellIndex(14, 7)] = tileOf("+");
    EXPECT_FALSE(checkLaidTile(board, 14, 7, 2, 3, false));
    board[cellIndex(7, 14)] = tileOf("5");
    EXPECT_TRUE(checkLaidTile(board, 7, 14, 2, 3, true));
}

}  // namespace
}  // namespace zelqor
