// The fast search against the literal one: the same move and the same game record on every
// position, whatever way the premium phase ends; and the line reading it prunes with never
// refuses a line the equation check accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "ai/fast_search.h"
#include "ai/line_reader.h"
#include "cli/position.h"
#include "rules/equations.h"
#include "support/ai_fixture.h"
#include "support/json_lines.h"
#include "support/run_program.h"

namespace zelqor {
namespace {

using test::slurp;

// The positions the literal search finishes within a second or so: those written for the
// search and the small ones of the other tests.
std::vector<std::filesystem::path> searchPositions() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(ZELQOR_TEST_POSITIONS)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("search_", 0) == 0) paths.push_back(entry.path());
    }
    for (const char* name :
         {"bingo.txt", "endgame.txt", "opening.txt", "opening_exchange.txt", "rack_out.txt"})
        paths.push_back(std::filesystem::path(ZELQOR_TEST_POSITIONS) / name);
    std::sort(paths.begin(), paths.end());
    return paths;
}

GameState load(const std::filesystem::path& path) {
    GameState g;
    PositionError fault;
    EXPECT_TRUE(readPosition(slurp(path), g, fault)) << path << ": " << fault.message;
    g.computerTurn = 1;
    takeHandOverCopy(g);
    return g;
}

std::vector<std::string> turn(GameState& g, TurnBudget::Search search) {
    test::RecordingSink sink;
    test::FakeClock clock;
    TurnBudget budget{TurnBudget::Kind::Unlimited};
    budget.search = search;
    const std::atomic<bool> running{true};
    runComputerTurn(g, sink, {running, clock, budget});
    return sink.messages;
}

// Everything the turn leaves for later turns; the placement and equation records are the
// rules' scratch, rewritten before every reading. So is emptiesRack after the search: the
// commit and the game's end clear it before the rack-out bonus reads it, every computer
// turn clears it at its start, and the human's moves never read it; the fast search does
// not list candidates that cannot be retained only to leave the literal trials' last
// value in it.
void expectSameRecord(const GameState& a, const GameState& b, const std::string& what) {
    EXPECT_EQ(a.board, b.board) << what;
    EXPECT_EQ(a.turnStartBoard, b.turnStartBoard) << what;
    EXPECT_EQ(a.resolvedBoard, b.resolvedBoard) << what;
    EXPECT_EQ(a.bestBoard, b.bestBoard) << what;
    EXPECT_EQ(a.premiumBoard, b.premiumBoard) << what;
    EXPECT_EQ(a.singleTileCells, b.singleTileCells) << what;
    EXPECT_EQ(a.closedCells, b.closedCells) << what;
    EXPECT_EQ(a.playerRack, b.playerRack) << what;
    EXPECT_EQ(a.computerRack, b.computerRack) << what;
    EXPECT_EQ(a.playerScore, b.playerScore) << what;
    EXPECT_EQ(a.computerScore, b.computerScore) << what;
    EXPECT_EQ(a.bestScore, b.bestScore) << what;
    EXPECT_EQ(a.bestPenalty, b.bestPenalty) << what;
    EXPECT_EQ(a.spotMultiplier, b.spotMultiplier) << what;
    EXPECT_EQ(a.bestIsBingo, b.bestIsBingo) << what;
    EXPECT_EQ(a.exchangeStreak, b.exchangeStreak) << what;
    EXPECT_EQ(a.thinkBudget, b.thinkBudget) << what;
    EXPECT_EQ(a.computerTurn, b.computerTurn) << what;
    EXPECT_EQ(a.gameActive, b.gameActive) << what;
    EXPECT_EQ(a.randomState, b.randomState) << what;
    EXPECT_EQ(a.Bag, b.Bag) << what;
    EXPECT_EQ(a.UnseenPool, b.UnseenPool) << what;
    for (int cell = 0; cell < kCellCount; ++cell) {
        EXPECT_EQ(a.cellRuns[cell].acrossLengths, b.cellRuns[cell].acrossLengths) << what;
        EXPECT_EQ(a.cellRuns[cell].downLengths, b.cellRuns[cell].downLengths) << what;
    }
}

TEST(FastSearch, SameTurnAsTheLiteralSearch) {
    for (const auto& path : searchPositions()) {
        const GameState start = load(path);
        GameState literal = start;
        GameState fast = start;
        const auto literalMessages = turn(literal, TurnBudget::Search::Literal);
        const auto fastMessages = turn(fast, TurnBudget::Search::Fast);
        const std::string what = path.filename().string();
        EXPECT_EQ(fastMessages, literalMessages) << what;
        EXPECT_EQ(writePosition(fast), writePosition(literal)) << what;
        expectSameRecord(fast, literal, what);
    }
}

// The positions above are only worth comparing if they take the search down every road.
TEST(FastSearch, PositionsEndThePremiumPhaseEveryWay) {
    using End = FastSearchStats::PremiumEnd;
    std::set<End> ends;
    bool sweepSkipped = false;
    for (const auto& path : searchPositions()) {
        GameState g = load(path);
        const RackFigures rack = readRack(g.computerRack);
        if (g.playerScore + g.computerScore == 0) continue;
        test::FakeClock clock;
        TimeLimit time(clock, TurnBudget{TurnBudget::Kind::Unlimited});
        FastSearchStats stats;
        const std::atomic<bool> running{true};
        ASSERT_TRUE(runFastSearch(g, rack, time, running, &stats)) << path;
        ends.insert(stats.premiumEnd);
        sweepSkipped = sweepSkipped || (!stats.sweepRan && stats.premiumEnd == End::AllSpots);
    }
    EXPECT_EQ(ends, (std::set<End>{End::AllSpots, End::BingoElsewhere, End::BlankAndSeventy,
                                   End::BlankBingo}));
    EXPECT_TRUE(sweepSkipped);
}

TEST(FastSearch, CliSearchOption) {
    const auto run = [](const std::vector<std::string>& options, std::string& out) {
        std::vector<std::string> args = {
            "move", std::string(ZELQOR_TEST_POSITIONS) + "/search_bag_few.txt"};
        args.insert(args.end(), options.begin(), options.end());
        const test::ProgramRun run = test::runProgram(ZELQOR_TOOL_LAUNCHER, ZELQOR_CLI, args);
        out = run.out;
        return run.status;
    };
    std::string byDefault, fast, literal, bad;
    EXPECT_EQ(run({"--budget", "unlimited"}, byDefault), 0);
    EXPECT_EQ(run({"--budget", "unlimited", "--search", "fast"}, fast), 0);
    EXPECT_EQ(run({"--budget", "unlimited", "--search", "literal"}, literal), 0);
    EXPECT_EQ(test::JsonLine::parse(literal)["action"], "play") << literal;
    EXPECT_EQ(fast, literal);
    EXPECT_EQ(byDefault, literal);
    EXPECT_EQ(run({"--search", "quick"}, bad), 2);
    EXPECT_EQ(bad, "");
}

// Whether a tile is of the form the reader expects next.
bool ofForm(LineReader::Next next, TileCode tile) {
    using Next = LineReader::Next;
    const int kind = tileClass(tile);
    const bool number = kind == 1 || kind == 2;
    switch (next) {
        case Next::SideStart:
            return number || isMinus(tile);
        case Next::Number:
            return number;
        case Next::NonZeroNumber:
            return number && !isZero(tile);
        case Next::DigitOrSign:
            return kind != 2;
        case Next::Sign:
            return !number;
    }
    return false;
}

// Every line of up to `length` tokens from `alphabet`: whenever the equation check accepts
// it, the reader lets it through tile by tile, each of the form it expects, and before its
// last tile it names that tile or cannot tell.
void readEveryLine(const std::vector<TileCode>& alphabet, int length, int& trueLines) {
    std::array<EvalToken, kLineLength> scratch;
    std::vector<int> index(static_cast<std::size_t>(length), 0);
    std::vector<TileCode> line(static_cast<std::size_t>(length));
    for (;;) {
        for (int i = 0; i < length; ++i) line[i] = alphabet[index[i]];
        if (checkLine(line.data(), length, scratch)) {
            ++trueLines;
            LineReader reader;
            for (int i = 0; i + 1 < length; ++i) {
                ASSERT_TRUE(ofForm(reader.next(), line[i]));
                ASSERT_TRUE(reader.read(line[i]));
            }
            const LineReader::LastTile last = reader.lastTile();
            const TileCode tile = line[length - 1];
            ASSERT_NE(last.kind, LineReader::LastTile::Kind::None);
            if (last.kind == LineReader::LastTile::Kind::Exact) {
                ASSERT_EQ(last.value, identity(tile));
            }
            ASSERT_TRUE(ofForm(reader.next(), tile));
            ASSERT_TRUE(reader.read(tile));
            ASSERT_TRUE(reader.finish());
        }
        int d = length - 1;
        while (d >= 0 && ++index[d] == static_cast<int>(alphabet.size())) index[d--] = 0;
        if (d < 0) return;
    }
}

TEST(LineReader, NeverRefusesATrueLine) {
    int trueLines = 0;
    // Small numbers, a zero, two-digit tiles and every operator, in all short lines.
    const std::vector<TileCode> wide{1100, 1101, 1102, 2107, 3212, 5220,
                                     2331, 2332, 2433, 2434, 1999};
    for (int length = 3; length <= 5; ++length) readEveryLine(wide, length, trueLines);
    // Longer lines over fewer tiles: numbers of three digits, chains of products and
    // quotients, several sides.
    const std::vector<TileCode> narrow{1101, 1102, 3212, 2332, 2433, 2434, 1999};
    for (int length = 6; length <= 7; ++length) readEveryLine(narrow, length, trueLines);
    const std::vector<TileCode> tiny{1101, 1102, 2332, 2433, 2434, 1999};
    readEveryLine(tiny, 8, trueLines);
    EXPECT_GT(trueLines, 500);
}

TEST(LineReader, RefusesWhatCannotBeTrue) {
    const auto reads = [](std::initializer_list<TileCode> tiles) {
        LineReader reader;
        for (TileCode t : tiles)
            if (!reader.read(t)) return false;
        return reader.finish();
    };
    EXPECT_TRUE(reads({1101, 2331, 1102, 1999, 1103}));              // 1 + 2 = 3
    EXPECT_FALSE(reads({1101, 2331, 1102, 1999, 2104}));             // 1 + 2 = 4
    EXPECT_FALSE(reads({1101, 1999, 1101, 1999, 1102}));             // 1 = 1 = 2
    EXPECT_FALSE(reads({1101, 2331, 1102}));                         // no equals
    EXPECT_FALSE(reads({1101, 1102, 1103, 2104, 1999, 1101}));       // four digits
    EXPECT_FALSE(reads({2105, 2434, 1100, 1999, 1100}));             // 5 % 0 = 0
    EXPECT_FALSE(reads({1101, 2331, 2332, 1101, 1999, 1100}));       // 1 + - 1 = 0
    EXPECT_FALSE(reads({1100, 2105, 2331, 1101, 1999, 2106}));       // 0 5 + 1 = 6
    EXPECT_FALSE(reads({2332, 1100, 1999, 1100}));                   // - 0 = 0
    EXPECT_FALSE(reads({1103, 1999, 2332, 1100}));                   // 3 = - 0
    EXPECT_FALSE(reads({2105, 2434, 1100, 2105, 1999, 1101}));       // 5 % 0 5 = 1
    EXPECT_TRUE(reads({1103, 2332, 1100, 1999, 1103}));              // 3 - 0 = 3
    EXPECT_TRUE(reads({2332, 2105, 2331, 1103, 1999, 2332, 1102}));  // - 5 + 3 = - 2
    // 7 % 2 + 7 % 2 = 7, 1 2 3 x 2 = 2 4 6, 20 x 19 % 4 = 9 5
    EXPECT_TRUE(reads({2107, 2434, 1102, 2331, 2107, 2434, 1102, 1999, 2107}));
    EXPECT_TRUE(reads({1101, 1102, 1103, 2433, 1102, 1999, 1102, 2104, 2106}));
    EXPECT_TRUE(reads({5220, 2433, 7219, 2434, 2104, 1999, 2109, 2105}));
}

}  // namespace
}  // namespace zelqor
