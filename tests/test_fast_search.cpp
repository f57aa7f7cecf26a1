// The fast search against the literal one: the same move and the same game record on every
// position, whatever way the premium phase ends; and the line reading it prunes with never
// refuses a line the equation check accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "ai/listing/flat_table.h"
#include "ai/listing/line_forms.h"
#include "ai/listing/line_reader.h"
#include "ai/listing/listing_context.h"
#include "ai/listing/placement.h"
#include "ai/listing/tile_set_equations.h"
#include "ai/search/fast_search.h"
#include "cli/position.h"
#include "rules/equations.h"
#include "support/ai_fixture.h"
#include "support/json_lines.h"
#include "support/run_program.h"
#include "support/same_record.h"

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

std::vector<std::string> turn(GameState& g, SearchKind search) {
    test::RecordingSink sink;
    test::FakeClock clock;
    const std::atomic<bool> running{true};
    test::playTurnWith(search, g, sink, {running, clock, TurnBudget{TurnBudget::Kind::Unlimited}});
    return sink.messages;
}

TEST(FastSearch, SameTurnAsTheLiteralSearch) {
    for (const auto& path : searchPositions()) {
        const GameState start = load(path);
        GameState literal = start;
        GameState fast = start;
        const auto literalMessages = turn(literal, SearchKind::Literal);
        const auto fastMessages = turn(fast, SearchKind::Fast);
        const std::string what = path.filename().string();
        EXPECT_EQ(fastMessages, literalMessages) << what;
        EXPECT_EQ(writePosition(fast), writePosition(literal)) << what;
        EXPECT_TRUE(test::sameRecord(fast, literal)) << what;
    }
}

// The search positions and the bench's, with the computer to move.
std::vector<std::filesystem::path> everyPosition() {
    std::vector<std::filesystem::path> paths = searchPositions();
    for (const auto& entry : std::filesystem::directory_iterator(ZELQOR_BENCH_POSITIONS))
        paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The turn on each position by a player of one thread, by one of two, and by a player of two
// whose search was stopped midway through the same turn just before: the same messages and
// the same record, and the stopped turn left the game as it was. The first three have played
// every position before, and play each as a new player does: nothing a search keeps for the
// next turn changes it.
TEST(FastSearch, SameTurnOnOneThreadOnTwoAndAfterAStop) {
    ComputerPlayer alone(1), paired(2), stopped(2);
    for (const auto& path : everyPosition()) {
        const std::string what = path.filename().string();
        const GameState start = load(path);
        const auto play = [&](ComputerPlayer& player, GameState& g, int stopAt) {
            test::RecordingSink sink;
            test::FakeClock clock;
            std::atomic<bool> running{true};
            clock.onRead = [&](test::FakeClock& c) {
                if (c.reads == stopAt) running = false;
            };
            const TurnOutcome outcome =
                player.playTurn(g, sink, {running, clock, {TurnBudget::Kind::Fixed, 1000}});
            return std::pair(outcome, sink.messages);
        };
        GameState one = start, two = start, again = start, anew = start;
        const auto [oneOutcome, oneMessages] = play(alone, one, -1);
        ComputerPlayer newcomer(1);
        const auto [newOutcome, newMessages] = play(newcomer, anew, -1);
        EXPECT_EQ(oneMessages, newMessages) << what;
        EXPECT_TRUE(test::sameRecord(one, anew)) << what;
        const auto [twoOutcome, twoMessages] = play(paired, two, -1);
        EXPECT_EQ(twoMessages, oneMessages) << what;
        EXPECT_EQ(twoOutcome.kind, oneOutcome.kind) << what;
        EXPECT_TRUE(test::sameRecord(two, one)) << what;

        GameState halted = start;
        const auto [haltedOutcome, haltedMessages] = play(stopped, halted, 3);
        if (haltedOutcome.kind == TurnOutcome::Kind::Stopped) {
            EXPECT_TRUE(haltedMessages.empty()) << what;
            EXPECT_EQ(halted.turnStartBoard, start.turnStartBoard) << what;
            EXPECT_EQ(halted.computerRack, start.computerRack) << what;
            EXPECT_EQ(halted.computerScore, start.computerScore) << what;
            EXPECT_EQ(halted.Bag, start.Bag) << what;
        }
        const auto [againOutcome, againMessages] = play(stopped, again, -1);
        EXPECT_EQ(againMessages, oneMessages) << what;
        EXPECT_TRUE(test::sameRecord(again, one)) << what;
    }
}

// The positions above are only worth comparing if they take the search down every road.
TEST(FastSearch, PositionsEndThePremiumPhaseEveryWay) {
    using End = FastSearchStats::PremiumEnd;
    std::set<End> ends;
    bool sweepSkipped = false;
    bool endedEarly = false;  // a spot's trials ended before its placement's later parts
    for (const auto& path : searchPositions()) {
        GameState g = load(path);
        if (g.playerScore + g.computerScore == 0) continue;
        test::FakeClock clock;
        test::RecordingSink sink;
        FastSearchStats stats;
        const std::atomic<bool> running{true};
        ComputerPlayer player;
        player.playTurn(g, sink, {running, clock, TurnBudget{TurnBudget::Kind::Unlimited}}, &stats);
        ASSERT_NE(stats.premiumEnd, End::Cancelled) << path;
        ends.insert(stats.premiumEnd);
        sweepSkipped = sweepSkipped || (!stats.sweepRan && stats.premiumEnd == End::AllSpots);
        endedEarly = endedEarly || stats.spotsEndedEarly > 0;
    }
    EXPECT_EQ(ends, (std::set<End>{End::AllSpots, End::BingoElsewhere, End::BlankAndSeventy,
                                   End::BlankBingo}));
    EXPECT_TRUE(sweepSkipped);
    EXPECT_TRUE(endedEarly);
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

// Whether the form automaton, started in form `f`, takes the tiles and may end after them.
bool formTakes(int f, std::span<const TileCode> tiles) {
    for (TileCode t : tiles) {
        f = form::after(f, form::classOf(t));
        if (f == form::kRefused) return false;
    }
    return form::mayEnd(f);
}

// Every line of up to `length` tokens from `alphabet`: whenever the equation check accepts
// it, the reader lets it through tile by tile, each of the form it expects, and before its
// last tile it names that tile or cannot tell, and so before the last two when they are both
// digits, and before the tile that ends the first side when only the first equals and a number
// follow it; and from the reader's form after each tile, the form automaton takes the rest of
// the line.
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
                ASSERT_TRUE(formTakes(form::formOf(reader), std::span(line).subspan(i)));
                // Two digits that end the line: the reader names the first or cannot tell.
                if (i + 2 == length && tileClass(line[i]) == 1 && tileClass(line[i + 1]) == 1) {
                    const LineReader::LastTile first = reader.firstOfTwoLastDigits();
                    ASSERT_NE(first.kind, LineReader::LastTile::Kind::None);
                    if (first.kind == LineReader::LastTile::Kind::Exact) {
                        ASSERT_EQ(first.value, identity(line[i]));
                    }
                }
                if (i + 3 == length && !reader.hasEquals() && isEquals(line[i + 1]) &&
                    isNumber(line[i + 2])) {
                    const LineReader::LastTile end =
                        reader.lastTileOfFirstSide(identity(line[i + 2]));
                    ASSERT_NE(end.kind, LineReader::LastTile::Kind::None);
                    if (end.kind == LineReader::LastTile::Kind::Exact) {
                        ASSERT_EQ(end.value, identity(line[i]));
                    }
                }
                ASSERT_TRUE(ofForm(reader.next(), line[i]));
                ASSERT_TRUE(reader.read(line[i]));
            }
            ASSERT_TRUE(formTakes(form::formOf(reader), std::span(line).last(1)));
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

TEST(LineForms, RefusesWhatNoLineCanBe) {
    const auto takes = [](std::initializer_list<TileCode> tiles) {
        return formTakes(form::kSideStart, std::span(tiles.begin(), tiles.size()));
    };
    EXPECT_TRUE(takes({1101, 2331, 1102, 1999, 1103}));         // 1 + 2 = 3
    EXPECT_TRUE(takes({2332, 1101, 1999, 2332, 1101}));         // - 1 = - 1
    EXPECT_TRUE(takes({1101, 1102, 1103, 1999, 3212}));         // 1 2 3 = 12
    EXPECT_FALSE(takes({1101, 2331, 1102}));                    // no equals
    EXPECT_FALSE(takes({2331, 1101, 1999, 1101}));              // + 1 = 1
    EXPECT_FALSE(takes({1101, 2331, 1999, 1101}));              // 1 + = 1
    EXPECT_FALSE(takes({3212, 1103, 1999, 1101}));              // 12 3 = 1
    EXPECT_FALSE(takes({1101, 1102, 1103, 2104, 1999, 1101}));  // four digits
    EXPECT_FALSE(takes({1101, 1999, 2332}));                    // 1 = -
    EXPECT_FALSE(takes({1101, 2433, 2332, 1101, 1999, 1101}));  // 1 x - 1 = 1
}

// Whether the tiles at `positions` of the rack can fill the cells from `depth` on, each as a
// class its cell takes, so that the form automaton from `f` may end: every order tried, each
// tile told apart from the others.
bool formableInEveryOrder(const ListingContext& context, const Placement& p, int depth,
                          unsigned positions, int f) {
    if (depth == p.length) return form::mayEnd(f);
    for (int i = 0; i < context.rack.tilesHeld; ++i) {
        if ((positions >> i & 1) == 0) continue;
        const CodeMask codes =
            context.groupCodes[context.groupOf(context.rack.rackArray[i])] & p.crossAccepts[depth];
        for (int id = 0; id < 64; ++id) {
            if ((codes >> id & 1) == 0) continue;
            const int next = form::after(f, form::classOf(kCodeIds.code[id]));
            if (next != form::kRefused &&
                formableInEveryOrder(context, p, depth + 1, positions & ~(1u << i), next))
                return true;
        }
    }
    return false;
}

// The lookahead keeps one verdict for sets of tiles that differ only by tiles whose classes
// agree at every cell: its verdicts are those of a search that tells every tile apart.
TEST(LineForms, LookaheadAsEveryOrderTried) {
    ListingInputs inputs;
    inputs.rack = readRack(test::rackOf("1 2 2 + = ? x/% 12"));
    const ListingContext context(inputs);
    Placement p;
    p.length = 6;
    p.mainCount = 6;
    p.readable = true;
    for (int d = 0; d < p.length; ++d) p.mainPosition[d] = d;
    p.crossAccepts.fill(~CodeMask{0});
    p.crossAccepts[1] = kFormCodes.digits;  // a cross line that takes digits only
    p.crossAccepts[3] = kFormCodes.next[static_cast<int>(LineReader::Next::Sign)];
    p.crossAccepts[4] = bitOf(1102) | bitOf(3212);  // "2" or "12"
    FormLookahead lookahead;
    lookahead.startTurn(context);
    lookahead.start(p);
    const unsigned all = (1u << context.rack.tilesHeld) - 1;
    int yes = 0;
    for (int depth = 0; depth < p.length; ++depth)
        for (unsigned left = 0; left <= all; ++left) {
            // The listing lays one tile per depth.
            if (std::popcount(left) != context.rack.tilesHeld - depth) continue;
            // Sets as the listing keeps them: of equal tiles, the lowest positions.
            bool kept = true;
            for (int g = 0; g < context.groups; ++g) {
                unsigned lowest = 0, rest = context.groupMask[g];
                for (int n = std::popcount(left & rest); n > 0; --n) {
                    lowest |= rest & (0u - rest);
                    rest &= rest - 1;
                }
                kept = kept && (left & context.groupMask[g]) == lowest;
            }
            if (!kept) continue;
            for (int f = 0; f < form::kForms; ++f) {
                const bool expected = formableInEveryOrder(context, p, depth, left, f);
                ASSERT_EQ(lookahead.canFinish(depth, left, f), expected)
                    << "depth " << depth << " left " << left << " form " << f;
                yes += expected ? 1 : 0;
            }
        }
    EXPECT_GT(yes, 100);
}

// Whether the line reader lets some order of the tiles, every dual meaning tried, through
// to a finished line.
bool someOrderReads(std::vector<TileCode>& tiles, const LineReader& reader, unsigned left) {
    if (left == 0) {
        LineReader end = reader;
        return end.finish();
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if ((left >> i & 1) == 0) continue;
        bool repeat = false;  // an equal tile before it was tried in this place
        for (std::size_t j = 0; j < i; ++j)
            repeat = repeat || ((left >> j & 1) && tiles[j] == tiles[i]);
        if (repeat) continue;
        const auto meanings =
            isWildcard(tiles[i]) ? meaningsOf(tiles[i]) : std::span<const TileCode>(&tiles[i], 1);
        for (TileCode code : meanings) {
            LineReader next = reader;
            if (next.read(code) && someOrderReads(tiles, next, left & ~(1u << i))) return true;
        }
    }
    return false;
}

// The check by sets of tiles refuses only sets of which the reader refuses every order, and
// so the equation check too; it refuses many of them.
TEST(TileSetEquations, RefusesOnlySetsNoOrderOfWhichReads) {
    TileSetEquations check;
    // The rack is all but the last tile.
    const auto may = [&](const std::vector<TileCode>& tiles) {
        check.startRack(std::span<const TileCode>(tiles.data(), tiles.size() - 1));
        check.addTile(tiles.back());
        return check.mayFormEquation((1u << (tiles.size() - 1)) - 1);
    };
    EXPECT_TRUE(may(test::tiles("1 2 + 3 =")));        // 1 + 2 = 3
    EXPECT_TRUE(may(test::tiles("2 3 x 6 = 1 + 5")));  // 5 x 3 + 6 = 21
    EXPECT_TRUE(may(test::tiles("12 4 % 3 = = 3")));   // 12 % 4 = 3 = 3
    EXPECT_TRUE(may(test::tiles("5 - 1 2 = 7 x/%")));  // 7 - 5 = 2 x 1
    EXPECT_FALSE(may(test::tiles("1 2 + 3 4")));       // no equals
    EXPECT_FALSE(may(test::tiles("1 + 2 = 4")));
    EXPECT_TRUE(may(test::tiles("1 + ? = 4")));  // a blank is not judged
    // Sets drawn from the tiles of a game, blanks left out, of eight and nine tiles.
    std::vector<TileCode> pool;
    for (const auto& kind : kTileKinds)
        if (kind.code != kBlank) pool.insert(pool.end(), kind.count, kind.code);
    std::mt19937 random(17);
    int refused = 0, judged = 0;
    for (int n = 0; n < 400; ++n) {
        std::shuffle(pool.begin(), pool.end(), random);
        std::vector<TileCode> tiles(pool.begin(), pool.begin() + 8 + n % 2);
        const int equals = static_cast<int>(std::count_if(tiles.begin(), tiles.end(), isEquals));
        if (equals == 0 || equals > 2) continue;
        ++judged;
        const bool reads = someOrderReads(tiles, LineReader{}, (1u << tiles.size()) - 1);
        const bool mayRead = may(tiles);
        if (reads) {
            ASSERT_TRUE(mayRead) << ::testing::PrintToString(tiles);
        }
        refused += mayRead ? 0 : 1;
    }
    EXPECT_GT(refused * 2, judged) << "judged " << judged << " refused " << refused;
}

// Judged a part of the rack at a time, with the added tile or none, the check keeps to the
// same rule: every set some order of which reads is let through.
TEST(TileSetEquations, JudgesEachSubsetOfTheRackAlike) {
    TileSetEquations check;
    std::vector<TileCode> pool;
    for (const auto& kind : kTileKinds) pool.insert(pool.end(), kind.count, kind.code);
    std::mt19937 random(29);
    int refused = 0, passed = 0;
    for (int n = 0; n < 60; ++n) {
        std::shuffle(pool.begin(), pool.end(), random);
        const std::vector<TileCode> rack(pool.begin(), pool.begin() + 8);
        check.startRack(rack);
        // The first sets have no tile more; a blank in the rack leaves its sets unjudged.
        const TileCode extra = n < 20 ? 0 : pool[8];
        check.addTile(extra);
        for (unsigned positions = 1; positions < 256; positions += 1 + random() % 7) {
            std::vector<TileCode> tiles;
            for (int i = 0; i < 8; ++i)
                if ((positions >> i & 1) != 0) tiles.push_back(rack[i]);
            if (extra != 0) tiles.push_back(extra);
            const int equals =
                static_cast<int>(std::count_if(tiles.begin(), tiles.end(), isEquals));
            if (tiles.size() < 4 || equals == 0 || equals > 2) continue;
            const bool blank = std::count(tiles.begin(), tiles.end(), kBlank) > 0;
            const bool mayRead = check.mayFormEquation(positions);
            if (blank) {
                EXPECT_TRUE(mayRead);
                continue;
            }
            const bool reads = someOrderReads(tiles, LineReader{}, (1u << tiles.size()) - 1);
            if (reads) {
                ASSERT_TRUE(mayRead) << ::testing::PrintToString(tiles);
                ++passed;
            }
            refused += mayRead ? 0 : 1;
        }
    }
    EXPECT_GT(refused, 100);
    EXPECT_GT(passed, 20);
}

// The table numbers rests and memos by insertion: every key keeps its first value through the
// growths of a large fill, and a clear forgets every key.
TEST(FlatTable, KeysKeepTheirValuesThroughGrowthAndClear) {
    FlatTable table;
    const auto key = [](int i) {
        return FlatTable::Key{
            static_cast<std::uint64_t>(i % 97) << 40 | static_cast<std::uint64_t>(i),
            static_cast<std::uint64_t>(i / 3)};
    };
    for (int round = 0; round < 2; ++round) {
        const int count = round == 0 ? 5000 : 300;
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(table.findOrInsert(key(i), static_cast<int>(table.size())), i);
        for (int i = 0; i < count; ++i) ASSERT_EQ(table.findOrInsert(key(i), -1), i);
        EXPECT_EQ(table.size(), static_cast<std::size_t>(count));
        table.clear();
        EXPECT_EQ(table.size(), 0u);
        EXPECT_EQ(table.findOrInsert(key(0), 7), 7);
        table.clear();
    }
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
