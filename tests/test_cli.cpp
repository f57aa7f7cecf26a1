// zelqor-cli from the outside: output lines, exit status and the one-line errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/json_lines.h"
#include "support/run_program.h"
#include "zelqor_version.h"

namespace {

using zelqor::test::JsonLine;
using zelqor::test::keysOf;
using zelqor::test::slurp;
using CliRun = zelqor::test::ProgramRun;
using Keys = std::vector<std::string>;

// Both command-line programs are started through here, so the launcher setting applies to each of
// them. It is empty when they run directly and set when they need an emulator.
CliRun runTool(const char* program, const std::vector<std::string>& args,
               const std::string& input = "") {
    return zelqor::test::runProgram(ZELQOR_TOOL_LAUNCHER, program, args, input);
}

CliRun cli(const std::vector<std::string>& args, const std::string& input = "") {
    return runTool(ZELQOR_CLI, args, input);
}

std::string position(const std::string& name) {
    return std::string(ZELQOR_TEST_POSITIONS) + "/" + name;
}

// Bad input: status 2, nothing on standard output, one line on standard error.
void expectBadInput(const CliRun& run, const std::string& fragment, const std::string& what) {
    EXPECT_EQ(run.status, 2) << what;
    EXPECT_EQ(run.out, "") << what;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix: the message has to begin with the program's name.
    EXPECT_EQ(run.err.rfind("zelqor-cli: ", 0), 0u) << what << ": " << run.err;
    // A single newline rules out a usage text or a second message after the error.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
    EXPECT_NE(run.err.find(fragment), std::string::npos) << what << ": " << run.err;
}

// A false line is still a successful run: the verdict is in the output and the status stays 0.
// Status 2 is kept for tokens that cannot be read as tiles.
TEST(CliLine, JudgesOneLine) {
    struct Case {
        std::vector<std::string> tokens;
        bool isTrue;
    };
    // Neighbouring digits join, so "1 2 = 12" is true, and x and % go from left to right: 8 % 4 x
    // 2 is 2 x 2 = 4. Dividing by zero makes a line false, not an error, and so does an empty
    // line. The last case has 7 + 1 + 7 = 15 tokens, the most that are accepted, so it is judged
    // and not refused.
    const Case cases[] = {
        {{"1", "+", "2", "x", "3", "=", "7"}, true},
        {{"1", "+", "2", "=", "4"}, false},
        {{"1", "2", "=", "12"}, true},
        {{"?1", "+/-:+", "?2", "?=", "3"}, true},
        {{"8", "%", "4", "x", "2", "=", "4"}, true},
        {{"5", "x/%:%", "0", "=", "0"}, false},
        {{"-", "5", "+", "3", "=", "-", "2"}, true},
        {{}, false},
        {{"1 + 2", "=  3"}, true},  // white space inside a quoted argument separates too
        {{"1", "1", "1", "1", "1", "1", "1", "=", "1", "1", "1", "1", "1", "1", "1"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"line"};
        args.insert(args.end(), c.tokens.begin(), c.tokens.end());
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(JsonLine::parse(run.out), JsonLine({{"true", c.isTrue}}))
            << ::testing::PrintToString(c.tokens);
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
        EXPECT_EQ(run.err, "");
    }
}

// Tokens are counted from 1 after the subcommand, so the "y" in "1 = y" is token 3. A blank or a
// dual operator has to carry its choice, as in "?1" or "+/-:+", because a line has no cell or
// player to ask.
TEST(CliLine, RefusesTokensThatAreNotResolvedTiles) {
    const std::vector<std::string> sixteen(16, "1");
    std::vector<std::string> tooMany = {"line"};
    tooMany.insert(tooMany.end(), sixteen.begin(), sixteen.end());
    expectBadInput(cli(tooMany), "at most 15", "16 tokens");
    expectBadInput(cli({"line", "1", "=", "y"}), "token 3 'y'", "unknown");
    expectBadInput(cli({"line", "1", ".", "1"}), "token 2 '.'", "empty cell");
    expectBadInput(cli({"line", "?", "=", "1"}), "unresolved", "blank");
    expectBadInput(cli({"line", "1", "+/-", "1", "=", "2"}), "unresolved", "dual");
    // Both sides are equal, yet the line is not judged at all: 21 is no tile, and the token check
    // comes first.
    expectBadInput(cli({"line", "21", "=", "21"}), "unknown", "21");
}

// An illegal move is an answer, not an error: status 0, accepted false and score 0. The order of
// the items does not matter, since each names its own cell; the two cases that lay ?3, +/-:- and
// ?1 on the same cells in a different order both score 5.
TEST(CliJudge, DecidesAndScoresAsSubmitWould) {
    struct Case {
        const char* file;
        const char* move;
        const char* expected;
    };
    // The bonuses add up as 16 + 40 = 56 for the eight-tile move and 5 + 2 x 8 = 21 for going out.
    const Case cases[] = {
        // 1 + 1 = 2 across the centre, the plus on the tile x 3 square.
        {"opening.txt", "6 7 1, 7 7 +, 8 7 1, 9 7 =, 10 7 2", "{\"accepted\":true,\"score\":10}"},
        {"opening.txt", "6 7 1, 7 7 +, 8 7 1, 9 7 =, 10 7 ?3", "{\"accepted\":false,\"score\":0}"},
        // Any white space separates the words of an item.
        {"opening.txt", "6\t7 1,\n7 7\v+, 8\f7 1, 9\r7 =, 10 7  2",
         "{\"accepted\":true,\"score\":10}"},
        // Each wildcard is answered by its cell: 3 - 1 = 2 holds, 1 - 3 = 2 does not.
        {"opening.txt", "6 7 ?3, 7 7 +/-:-, 8 7 ?1, 9 7 =, 10 7 2",
         "{\"accepted\":true,\"score\":5}"},
        {"opening.txt", "8 7 ?1, 7 7 +/-:-, 6 7 ?3, 9 7 =, 10 7 2",
         "{\"accepted\":true,\"score\":5}"},
        {"opening.txt", "6 7 ?1, 7 7 +/-:-, 8 7 ?3, 9 7 =, 10 7 2",
         "{\"accepted\":false,\"score\":0}"},
        {"opening.txt", "7 6 ?3, 7 7 +/-:-, 7 8 ?1, 7 9 =, 7 10 2",
         "{\"accepted\":true,\"score\":5}"},
        {"opening.txt", "7 6 ?3, 7 7 +/-:+, 7 8 ?1, 7 9 =, 7 10 2",
         "{\"accepted\":false,\"score\":0}"},
        // Off the centre on the first move, and a Submit with nothing laid.
        {"opening.txt", "0 0 1, 1 0 +, 2 0 1, 3 0 =, 4 0 2", "{\"accepted\":false,\"score\":0}"},
        {"opening.txt", "", "{\"accepted\":false,\"score\":0}"},
        // Eight tiles: 16 points and the 40 bonus.
        {"bingo.txt", "4 7 2, 5 7 x, 6 7 3, 7 7 +, 8 7 4, 9 7 =, 10 7 1, 11 7 0",
         "{\"accepted\":true,\"score\":56}"},
        // Going out with the bag empty: 5 points and twice the 8 left on the other rack.
        {"rack_out.txt", "5 8 =, 5 9 1", "{\"accepted\":true,\"score\":21}"},
    };
    for (const Case& c : cases) {
        const CliRun run = cli({"judge", position(c.file), "--move", c.move});
        EXPECT_EQ(run.status, 0) << c.move << ": " << run.err;
        EXPECT_EQ(JsonLine::parse(run.out), JsonLine::parse(c.expected))
            << c.file << ": " << c.move;
    }
}

// A "-" in place of the file name means standard input. The move and the position are those of the
// going-out case above, so the result must be the same 21 points.
TEST(CliJudge, ReadsThePositionFromStandardInput) {
    const CliRun run =
        cli({"judge", "-", "--move", "5 8 =, 5 9 1"}, slurp(position("rack_out.txt")));
    EXPECT_EQ(JsonLine::parse(run.out), JsonLine::parse(R"({"accepted":true,"score":21})"))
        << run.err;
}

// These moves fail before there is anything to judge, so they end with status 2 and not with
// accepted false. Tiles leave the rack as the items are read: the opening rack can supply two
// "1"s, and the third is refused. A comma at the end starts an empty second item, which is why
// that error names tile 2.
TEST(CliJudge, RefusesMovesThatCannotBeLaid) {
    struct Case {
        const char* move;
        const char* fragment;
    };
    const Case cases[] = {
        {"7 7 5", "no '5' left on the player's rack"},
        {"6 7 1, 7 7 1, 8 7 1", "no '1' left"},
        {"15 7 1", "off the board"},
        {"7 -1 1", "off the board"},
        {"7 7 1, 7 7 +", "occupied"},
        {"7 7 ?", "blank is written with its choice"},
        {"7 7 +/-", "dual operator is written with its choice"},
        {"7 7 ?7, 8 7 ?", "tile 2"},
        {"7 7", "COLUMN ROW TILE"},
        {"7 7 1,", "tile 2"},
        {"a 7 1", "numbers"},
        {"7 7 q", "unknown tile 'q'"},
        {"7 7 .", "unknown tile '.'"},
    };
    for (const Case& c : cases)
        expectBadInput(cli({"judge", position("opening.txt"), "--move", c.move}), c.fragment,
                       c.move);
    // Here the cell is taken by a tile of the position itself; in the table above it was taken by
    // an earlier item of the same move.
    expectBadInput(cli({"judge", position("rack_out.txt"), "--move", "5 7 ="}), "occupied",
                   "board tile");
}

// The cases keep neighbouring faults apart. An unknown word in first place is an unknown
// subcommand, but one starting with dashes is an unknown option. Leaving out --move is an error,
// while --move with an empty text is a valid Submit of nothing, so the file errors below can use
// it without causing a second fault.
TEST(CliErrors, OneLineAndStatusTwo) {
    expectBadInput(cli({}), "usage", "no subcommand");
    expectBadInput(cli({"castle"}), "unknown subcommand", "castle");
    expectBadInput(cli({"--colour"}), "unknown option '--colour'", "option first");
    expectBadInput(cli({"judge", position("opening.txt")}), "--move", "no move");
    expectBadInput(cli({"judge", position("opening.txt"), "--move", "7 7 1", "--color", "x"}),
                   "unknown option '--color'", "option");
    expectBadInput(cli({"judge", "/nonexistent/p.txt", "--move", ""}), "cannot read", "file");
    expectBadInput(cli({"judge", ZELQOR_TEST_POSITIONS, "--move", ""}), "directory", "folder");
    expectBadInput(cli({"judge", "-", "--move", ""}, "zelqor-position 1\nscore 1\n"),
                   "position line 2: 'score' needs 2 numbers", "position fault");
    expectBadInput(cli({"move", "-"}, "zelqor-position 1\nstreak 0\ncolour red\n"),
                   "position line 3: unknown key 'colour'", "position fault");
    expectBadInput(cli({"move", position("midgame.txt"), "--budget", "soon"}), "--budget",
                   "budget");
    expectBadInput(cli({"selfplay"}), "--seed", "no seed");
    expectBadInput(cli({"selfplay", "--seed", "-3"}), "--seed", "bad seed");
    expectBadInput(cli({"selfplay", "--seed", "1", "--games", "0"}), "--games", "no games");
    // A repeated option is refused; neither the first nor the last value silently wins.
    expectBadInput(cli({"selfplay", "--seed", "1", "--seed", "2"}), "twice", "seed twice");
}

TEST(CliMove, ReportsExchangesAndPasses) {
    // Eight numbers on the opening rack: exchanged at once, keeping the two "1"s.
    CliRun run = cli({"move", position("opening_exchange.txt")});
    // A failed run has no JSON on standard output, so the test must stop here before the text is
    // parsed.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    JsonLine line = JsonLine::parse(run.out);
    // The complete key list is compared, so a key that is added, dropped or renamed fails the
    // test. An exchange has "returned", a pass has neither that nor "score".
    EXPECT_EQ(keysOf(line), (Keys{"action", "returned", "messages", "position"}));
    EXPECT_EQ(line["action"], "exchange");
    // Six tiles go back and the two "1"s stay, which accounts for the eight on the rack. The check
    // further down finds those two first on the computer's rack, ahead of the tiles drawn.
    EXPECT_EQ(line["returned"], JsonLine::array({"8", "3", "3", "12", "7", "9"}));
    EXPECT_EQ(line["messages"], JsonLine::array({"Exchange"}));
    const std::string after = line["position"];
    EXPECT_NE(after.find("\nstreak 1\n"), std::string::npos) << after;
    EXPECT_NE(after.find("\ncomputer 1 1 "), std::string::npos) << after;

    // The sixth pass in a row ends the game and settles the racks.
    run = cli({"move", position("sixth_pass.txt"), "--budget", "unlimited"});
    ASSERT_EQ(run.status, 0) << run.err;
    line = JsonLine::parse(run.out);
    EXPECT_EQ(keysOf(line), (Keys{"action", "messages", "position"}));
    EXPECT_EQ(line["action"], "pass");
    // A pass also reports "Exchange", so the action, not the message, is what tells the two apart.
    // The settled scores that follow show that a score may go below zero.
    EXPECT_EQ(line["messages"], JsonLine::array({"Exchange", "YOU WIN !!!"}));
    EXPECT_NE(line["position"].get<std::string>().find("\nscore 9 -7\n"), std::string::npos)
        << run.out;
}

// The unlimited budget keeps a search cut short from changing the expected play. The six tiles
// follow a 20 already on column 3 of the bottom row and complete 20 - 18 = 10 % 5, which is 2 on
// both sides.
TEST(CliMove, PlaysAndPrintsThePositionAfterwards) {
    const CliRun run = cli({"move", position("endgame.txt"), "--budget", "unlimited"});
    ASSERT_EQ(run.status, 0) << run.err;
    const JsonLine line = JsonLine::parse(run.out);
    EXPECT_EQ(keysOf(line), (Keys{"action", "score", "tiles", "messages", "position"}));
    EXPECT_EQ(line["action"], "play") << run.out;
    EXPECT_EQ(line["score"], 57);
    EXPECT_EQ(line["tiles"], JsonLine::parse(R"([{"col":4,"row":14,"tile":"-"},)"
                                             R"({"col":5,"row":14,"tile":"18"},)"
                                             R"({"col":6,"row":14,"tile":"="},)"
                                             R"({"col":7,"row":14,"tile":"10"},)"
                                             R"({"col":8,"row":14,"tile":"%"},)"
                                             R"({"col":9,"row":14,"tile":"5"}])"));
    EXPECT_EQ(line["messages"], JsonLine::array({"True"}));

    // The position after the turn reads back: the score added, the last tile drawn.
    const std::string after = line["position"];
    // The score line gives the player first and the computer second. The 57 points of this move
    // brought the computer to 452, so it stood at 395 before.
    EXPECT_NE(after.find("\nscore 271 452\nstreak 0\n"), std::string::npos) << after;
    EXPECT_NE(after.find("\nbag\n"), std::string::npos) << after;
    EXPECT_NE(after.find("\n4 . . 20 - 18 = 10 % 5 . . . . .\n"), std::string::npos) << after;
    // Only the status is checked: laying nothing is not accepted, but status 0 proves that the
    // printed position can be read in again.
    const CliRun judged = cli({"judge", "-", "--move", ""}, after);
    EXPECT_EQ(judged.status, 0) << judged.err;
}

// The position of a `move` line with the roles swapped: the side that moved becomes the
// human, its opponent the computer to move.
std::string nextMoverPosition(const JsonLine& moveLine) {
    // Works on the text alone, line by line, so the board, the bag and the streak pass through
    // unchanged. "score 271 452" becomes "score 452 271", and each rack line keeps its tiles under
    // the other side's name.
    std::istringstream in(moveLine["position"].get<std::string>());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    for (const std::string& line : lines) {
        if (line.rfind("score ", 0) == 0) {
            std::istringstream scores(line.substr(6));
            std::string player, computer;
            scores >> player >> computer;
            out += "score " + computer + " " + player + "\n";
        } else if (line.rfind("player ", 0) == 0) {
            // The 7 and the 9 below are the lengths of "player " and "computer ", so exactly the
            // key and its space are cut off.
            out += "computer " + line.substr(7) + "\n";
        } else if (line.rfind("computer ", 0) == 0) {
            out += "player " + line.substr(9) + "\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

// Self-play and the move command have to agree: each turn after the first is replayed by giving
// `move` the position printed by the turn before, seen from the other side. This works only while
// a turn depends on nothing but the printed position, so state carried between turns outside that
// text would show up here.
TEST(CliSelfplay, EveryTurnIsAMoveOnTheSwappedPosition) {
    // Seed 2 deals racks that both sides exchange until the sixth turn ends the game.
    const CliRun run = cli({"selfplay", "--seed", "2", "--budget", "unlimited"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<JsonLine> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(JsonLine::parse(line));
    // Six turns and one line for the result of the game. The indexing below relies on this count,
    // so a wrong one has to stop the test.
    ASSERT_EQ(lines.size(), 7u) << run.out;
    EXPECT_EQ(lines.back(), JsonLine::parse(R"({"game":1,"final":[0,0],"result":"new game"})"));
    EXPECT_EQ(lines[5]["messages"], JsonLine::array({"Exchange", "NEW GAME !!!"}));
    // Turns count from 1 and lines from 0, so turn 2 is lines[1] and is replayed from the position
    // in lines[0]. The loop ends at turn 6, before the result line.
    for (std::size_t turn = 1; turn < lines.size(); ++turn) {
        // The `move` line of the turn, after its game and turn.
        JsonLine moveLine = lines[turn - 1];
        ASSERT_EQ(keysOf(moveLine).at(0), "game");
        ASSERT_EQ(keysOf(moveLine).at(1), "turn");
        EXPECT_EQ(moveLine["game"], 1);
        EXPECT_EQ(moveLine["turn"], turn);
        // The `move` command does not print these two keys, so they must go before the lines are
        // compared as a whole.
        moveLine.erase("game");
        moveLine.erase("turn");
        // The first turn has no earlier line to take a position from; its numbering has been
        // checked by now.
        if (turn == 1) continue;
        const CliRun replay =
            cli({"move", "-", "--budget", "unlimited"}, nextMoverPosition(lines[turn - 2]));
        EXPECT_EQ(JsonLine::parse(replay.out), moveLine) << "turn " << turn;
    }
}

TEST(CliConventions, HelpAndVersionOnStandardOutput) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> fragments;
    };
    // Asking for help lifts the need for the other arguments: "judge -h" names no position and
    // still succeeds. It also wins when it comes last, after arguments that would have started a
    // search.
    const Case cases[] = {
        {{"--help"},
         {"zelqor-cli line TOKEN...", "zelqor-cli judge POSITION --move",
          "zelqor-cli move POSITION [--budget", "zelqor-cli selfplay --seed N"}},
        {{"-h"}, {"zelqor-cli selfplay --seed N"}},
        {{"line", "--help"}, {"usage: zelqor-cli line TOKEN..."}},
        {{"judge", "-h"}, {"usage: zelqor-cli judge POSITION --move"}},
        {{"move", "--help"}, {"usage: zelqor-cli move POSITION", "--search"}},
        {{"move", position("midgame.txt"), "--budget", "5", "--help"}, {"usage: zelqor-cli move"}},
        {{"selfplay", "--help"}, {"usage: zelqor-cli selfplay --seed N"}},
        {{"--version"}, {std::string("zelqor-cli ") + zelqor::kVersion + "\n"}},
    };
    for (const Case& c : cases) {
        const CliRun run = cli(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 0) << what;
        EXPECT_EQ(run.err, "") << what;
        for (const std::string& fragment : c.fragments)
            EXPECT_NE(run.out.find(fragment), std::string::npos) << what << ": " << run.out;
    }
}

// expectBadInput cannot be used here, as it demands the other program's name at the start of the
// message. The status, the empty output and the single error line are therefore checked by hand.
TEST(CliConventions, TheBenchKeepsThemToo) {
    CliRun run = runTool(ZELQOR_BENCH, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--soak GAMES"), std::string::npos) << run.out;
    run = runTool(ZELQOR_BENCH, {"--version"});
    EXPECT_EQ(run.out, std::string("zelqor-bench ") + zelqor::kVersion + "\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--colour"}, std::vector<std::string>{"--soak", "0"},
          std::vector<std::string>{"--seed"}, std::vector<std::string>{"--runs", "0"},
          std::vector<std::string>{"--processes", "no-such-program"}}) {
        run = runTool(ZELQOR_BENCH, args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// The bench times whole move processes against --version ones, and a move that fails is a
// failure of the bench, not a time. (A program started under an emulator cannot start another
// of its own platform without it.)
TEST(CliConventions, TheBenchTimesWholeMoveProcesses) {
    if (!std::string(ZELQOR_TOOL_LAUNCHER).empty()) GTEST_SKIP() << "under an emulator";
    const std::string bench = std::string(ZELQOR_BENCH_POSITIONS) + "/19_end_bag0_two_tiles.txt";
    // The program to be timed is itself an argument, so the bench starts the same executable that
    // the tests above run.
    CliRun run = runTool(ZELQOR_BENCH, {"--processes", ZELQOR_CLI, "--runs", "2", bench});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("19_end_bag0_two_tiles.txt"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ratio: median"), std::string::npos) << run.out;

    // The named position does not exist, so the move process fails. The bench must then pass on
    // the failure with the file's name and print no ratio, which would otherwise rest on a run
    // that did no work.
    run = runTool(ZELQOR_BENCH, {"--processes", ZELQOR_CLI, "--runs", "1", position("none.txt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out.find("ratio: median"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("none.txt: "), std::string::npos) << run.err;
}

TEST(CliPositionInput, AByteOrderMarkIsSkippedAndAnOversizedTextRefused) {
    const std::string text = slurp(position("rack_out.txt"));
    // The raw output is compared here, not parsed JSON, so the closing newline is part of the
    // expected text.
    const std::string accepted = R"({"accepted":true,"score":21})"
                                 "\n";
    // The three bytes are the UTF-8 byte order mark. If they were not skipped, the header would
    // not be found at the start of the first line.
    EXPECT_EQ(cli({"judge", "-", "--move", "5 8 =, 5 9 1"}, "\xEF\xBB\xBF" + text).out, accepted);

    // Padded with a comment to exactly the bound, then one byte past it.
    const std::size_t bound = 1 << 20;
    // The "#" and the final newline take two bytes, hence the - 2: for a text of 500 bytes, 500 +
    // 1 + (1048576 - 502) + 1 = 1048576. The text has to end with a newline itself, or the "#"
    // would not start a line of its own, and it must be at least two bytes shorter than the bound,
    // or the unsigned subtraction would wrap round.
    const std::string padded = text + "#" + std::string(bound - text.size() - 2, 'x') + "\n";
    ASSERT_EQ(padded.size(), bound);
    EXPECT_EQ(cli({"judge", "-", "--move", "5 8 =, 5 9 1"}, padded).out, accepted);
    // The extra byte is just an empty line at the end, so the refusal can come only from the
    // length and not from the content.
    expectBadInput(cli({"judge", "-", "--move", ""}, padded + "\n"), "longer than 1048576 bytes",
                   "one byte too many");
}

}  // namespace
