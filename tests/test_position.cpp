// Position files: reading, defaults, refusals with their line, and canonical printing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/position.h"
#include "cli/tile_tokens.h"

namespace zelqor {
namespace {

// Feeds position texts to readPosition and checks the resulting record, the text writePosition
// makes of it, or the line and message of the refusal. Most cases start from one small valid
// position held as a list of lines, change a line or two, join them and load the result. Canonical
// text serves as the measure of equality: two inputs mean the same position when they print alike.
std::string readFile(const std::string& name) {
    std::ifstream in(std::string(ZELQOR_TEST_POSITIONS) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Expects success but returns the record either way, because a fatal assertion cannot be used in a
// function that returns a value. After a refusal the caller's own checks therefore still run on
// whatever the record holds.
GameState load(const std::string& text) {
    GameState g;
    PositionError error;
    EXPECT_TRUE(readPosition(text, g, error)) << error.line << ": " << error.message;
    return g;
}

int stackTotal(const TileStacks& stacks) {
    int n = 0;
    for (const auto& s : stacks) n += static_cast<int>(s.size());
    return n;
}

// The token must be one that parses, since the result is dereferenced without a check.
int kindOfToken(const std::string& token) { return tileKindOf(*parseTileToken(token)); }

const std::string kEmptyRow = ". . . . . . . . . . . . . . .\n";

// A valid position whose lines the error cases replace one at a time.
std::vector<std::string> baseLines() {
    // The error cases rely on these positions: index i is line i + 1 of the text, 'board' sits at
    // index 6 and board row r at index 7 + r. There is no bag line, so the bag has to be worked
    // out.
    std::vector<std::string> lines = {
        "zelqor-position 1",
        "score 12 7",
        "streak 2",
        "seed 99",
        "player 1 + 7 = . ? 12 x/%",
        "computer 3 3 - = 9 +/- 0 .",
        "board",
    };
    // Fifteen dots and fourteen spaces make 29 characters; the cut drops the newline, which
    // joined() adds again.
    for (int row = 0; row < kBoardSide; ++row)
        lines.push_back(row == 7 ? ". . . . . 1 + ?2 = 3 . . . . ." : kEmptyRow.substr(0, 29));
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// Checks a fixed point: text printed from a loaded position must load and print as itself.
TEST(Position, CanonicalPrintReadsBackUnchanged) {
    const GameState g = load(readFile("midgame.txt"));
    const std::string canonical = writePosition(g);
    EXPECT_EQ(canonical.find('#'), std::string::npos);
    EXPECT_EQ(writePosition(load(canonical)), canonical);

    // Keys shuffled, comments, blank lines and extra spaces give the same canonical text.
    std::vector<std::string> lines;
    std::stringstream in(canonical);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The header stays first and only the five keys at indexes 1 to 5 change places. The loop
    // below then adds the bag, 'board' and the rows in their old order, since the order of the
    // rows carries meaning.
    std::vector<std::string> messy = {"  # hand-written", lines[0], "",       lines[5] + "   # bag",
                                      lines[4],           lines[2], lines[3], lines[1]};
    for (std::size_t i = 6; i < lines.size(); ++i) messy.push_back("\t" + lines[i] + "  ");
    EXPECT_EQ(writePosition(load(joined(messy))), canonical);
}

TEST(Position, PrintsKeysInOrderAndTheBagInKindOrder) {
    const GameState g = load(joined(baseLines()));
    const std::string text = writePosition(g);
    std::stringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One line more than the input has, because the bag is printed even when it was not given.
    // That moves 'board' to index 7 and row 7 to index 8 + 7.
    ASSERT_EQ(lines.size(), 8u + kBoardSide);
    EXPECT_EQ(lines[0], "zelqor-position 1");
    EXPECT_EQ(lines[1], "score 12 7");
    EXPECT_EQ(lines[2], "streak 2");
    EXPECT_EQ(lines[3], "seed 99");
    EXPECT_EQ(lines[4], "player 1 + 7 = . ? 12 x/%");
    EXPECT_EQ(lines[5], "computer 3 3 - = 9 +/- 0 .");
    EXPECT_EQ(lines[7], "board");
    EXPECT_EQ(lines[8 + 7], ". . . . . 1 + ?2 = 3 . . . . .");
    // Kind order: numbers, then ? = + - x % +/- x/%.
    EXPECT_EQ(lines[6],
              "bag 0 0 0 0 1 1 1 1 2 2 2 2 2 2 3 3 4 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 8 8 8 8 9 9 9 "
              "10 10 11 12 13 14 15 16 17 18 19 20 ? ? = = = = = = = = + + - - - x x x x % % % % "
              "+/- +/- +/- +/- x/% x/% x/%");
}

TEST(Position, DefaultBagIsTheSetLessBoardAndRacks) {
    // The expected counts read as the size of the full set, less the tiles on racks, less those on
    // the board.
    GameState g = load(joined(baseLines()));
    const auto bagOf = [&](const std::string& token) {
        return static_cast<int>(g.Bag[kindOfToken(token)].size());
    };
    EXPECT_EQ(bagOf("?"), 4 - 1 - 1);   // one on the player's rack, one on the board as ?2
    EXPECT_EQ(bagOf("="), 11 - 2 - 1);  // one on each rack, one on the board
    EXPECT_EQ(bagOf("3"), 5 - 2 - 1);
    EXPECT_EQ(bagOf("2"), 6);  // the board's 2 is a blank
    EXPECT_EQ(bagOf("+/-"), 5 - 1);
    EXPECT_EQ(bagOf("x/%"), 4 - 1);
    EXPECT_EQ(bagOf("12"), 1);
    // Five tiles lie on the board, and the two racks hold 14 because each has one empty slot among
    // its eight.
    EXPECT_EQ(stackTotal(g.Bag), 100 - 5 - 14);
    // For each kind the unseen pool must equal the bag plus both racks, so tiles on the board are
    // in neither.
    for (int k = 0; k < kKindCount; ++k) {
        int onRacks = 0;
        for (TileCode t : g.playerRack) onRacks += t == kTileKinds[k].code;
        for (TileCode t : g.computerRack) onRacks += t == kTileKinds[k].code;
        EXPECT_EQ(g.UnseenPool[k].size(), g.Bag[k].size() + onRacks) << k;
    }

    // A resolved dual operator on the board counts as its dual tile.
    auto lines = baseLines();
    // The plain plus becomes a resolved dual tile. The "+/-" count loses a second tile, one being
    // on the computer's rack, and the "+" count now loses only the one on the player's rack.
    lines[7 + 7] = ". . . . . 1 +/-:+ ?2 = 3 . . . . .";
    g = load(joined(lines));
    EXPECT_EQ(static_cast<int>(g.Bag[kindOfToken("+/-")].size()), 5 - 2);
    EXPECT_EQ(static_cast<int>(g.Bag[kindOfToken("+")].size()), 4 - 1);  // the rack's
}

TEST(Position, LoadsTheRecordAsTheGameWouldHoldIt) {
    GameState g = load(joined(baseLines()));
    EXPECT_EQ(g.playerScore, 12);
    EXPECT_EQ(g.computerScore, 7);
    EXPECT_EQ(g.exchangeStreak, 2);
    EXPECT_EQ(g.randomState, 99u);
    EXPECT_EQ(g.gameActive, 1);
    EXPECT_EQ(g.computerTurn, 0);
    // A loaded position is the start of a turn: nothing is laid yet, so all three boards agree.
    EXPECT_EQ(g.board, g.turnStartBoard);
    EXPECT_EQ(g.board, g.resolvedBoard);
    EXPECT_EQ(g.board[cellIndex(7, 7)], 102);  // ?2
    EXPECT_EQ(g.board[cellIndex(6, 7)], 2331);
    // Rack slots keep their places: the "." in the fifth slot is an empty slot, not a gap to close
    // up.
    EXPECT_EQ(g.playerRack[4], 0);
    EXPECT_EQ(g.playerRack[7], kTimesDivide);
    for (int cell = 0; cell < kCellCount; ++cell) {
        // A premium under a tile counts as spent and reads 1; the other cells keep the layout's
        // value.
        EXPECT_EQ(g.premiumBoard[cell], g.board[cell] != 0 ? 1 : kPremiumLayout[cell]) << cell;
        if (g.board[cell] != 0) {
            EXPECT_EQ(g.closedCells[cell], 1) << cell;
        }
    }

    auto lines = baseLines();
    lines.erase(lines.begin() + 3);  // no seed
    // With the seed gone, index 5 is 'board', so the bag line lands just before it. A bag key
    // without tiles means an empty bag, unlike a missing key, which gives the default; the 14
    // unseen tiles are then those on the racks.
    lines.insert(lines.begin() + 5, "bag");
    g = load(joined(lines));
    EXPECT_EQ(g.randomState, 1u);
    EXPECT_EQ(stackTotal(g.Bag), 0);
    EXPECT_EQ(stackTotal(g.UnseenPool), 14);
}

TEST(Position, RefusesFaultsNamingTheLine) {
    struct Case {
        const char* what;
        int replace;  // index into baseLines(); -1 appends, -2 inserts before 'board'
        std::string text;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"header", 0, "zelqor-position 2", 1, "zelqor-position 1"},
        {"header missing", 0, "score 1 2", 1, "zelqor-position 1"},
        {"unknown key", -2, "colour red", 7, "unknown key 'colour'"},
        {"key twice", -2, "streak 1", 7, "'streak' given twice"},
        {"missing key", 2, "# no streak", 7, "missing key 'streak'"},
        {"score word", 1, "score 12 x", 2, "bad score 'x'"},
        {"score count", 1, "score 12", 2, "'score'"},
        {"streak range", 2, "streak 6", 3, "bad streak '6'"},
        {"seed range", 3, "seed 4294967296", 4, "bad seed"},
        {"seed sign", 3, "seed -1", 4, "bad seed"},
        {"rack size", 4, "player 1 + 7 =", 5, "needs 8 slots, found 4"},
        {"unknown tile", 5, "computer 3 3 - = y +/- 0 .", 6, "unknown tile 'y'"},
        {"resolved on rack", 4, "player 1 + 7 = . ?7 12 x/%", 5, "resolved tile '?7'"},
        {"dual resolved on rack", 4, "player 1 + 7 = . +/-:+ 12 x/%", 5, "resolved tile"},
        {"empty slot in bag", -2, "bag 1 . 2", 7, "'.'"},
        {"resolved in bag", -2, "bag 1 x/%:x", 7, "resolved tile 'x/%:x'"},
        {"too many in bag", -2, "bag 12 12", 7, "too many '12' tiles"},
        {"unresolved on board", 7 + 3, ". . ? . . . . . . . . . . . .", 11, "unresolved tile '?'"},
        {"dual unresolved on board", 7 + 3, ". . +/- . . . . . . . . . . . .", 11,
         "unresolved tile '+/-'"},
        {"short row", 7 + 4, ". . . . . . . . . . . . . .", 12, "14 cells"},
        {"unknown board tile", 7 + 4, ". . . . . . . . . . . . . . 21", 12, "unknown tile '21'"},
        {"leading zero", 7 + 4, ". . . . . . . . . . . . . . 07", 12, "unknown tile '07'"},
        {"too many on board", 7 + 2, "?1 ?2 ?3 ?4 . . . . . . . . . . .", 10, "too many '?' tiles"},
        {"text after board", -1, "score 1 1", 23, "after the board"},
        {"board text", 6, "board now", 7, "after 'board'"},
    };
    for (const Case& c : cases) {
        auto lines = baseLines();
        if (c.replace == -1)
            lines.push_back(c.text);
        else if (c.replace == -2)
            lines.insert(lines.begin() + 6, c.text);
        else
            lines[c.replace] = c.text;
        GameState g;
        PositionError error;
        EXPECT_FALSE(readPosition(joined(lines), g, error)) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.message;
        // Only a fragment has to appear, so the rest of the wording may change without breaking
        // the table.
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << c.what << ": " << error.message;
    }

    auto shortBoard = baseLines();
    // Seven lines before the rows and ten rows leave 17 lines, and the refusal names the last one
    // present.
    shortBoard.resize(7 + 10);
    PositionError error;
    GameState g;
    EXPECT_FALSE(readPosition(joined(shortBoard), g, error));
    EXPECT_EQ(error.line, 17);
    EXPECT_NE(error.message.find("10 rows"), std::string::npos) << error.message;

    auto noBoard = baseLines();
    // Cuts off 'board' and everything after it, leaving the header and the five keys.
    noBoard.resize(6);
    EXPECT_FALSE(readPosition(joined(noBoard), g, error));
    EXPECT_NE(error.message.find("missing 'board'"), std::string::npos) << error.message;

    EXPECT_FALSE(readPosition("", g, error));
    EXPECT_EQ(error.line, 1);
}

TEST(Position, AByteOrderMarkCountsOnlyAtTheStart) {
    const std::string text = readFile("midgame.txt");
    // The three bytes are the UTF-8 byte order mark; at the very start they must not change what
    // is read.
    EXPECT_EQ(writePosition(load("\xEF\xBB\xBF" + text)), writePosition(load(text)));

    GameState g;
    PositionError error;
    EXPECT_FALSE(readPosition("\n\xEF\xBB\xBF" + text, g, error));
    EXPECT_EQ(error.line, 2);
}

TEST(Position, ARefusedPositionLeavesTheRecordAlone) {
    GameState g = load(readFile("midgame.txt"));
    const std::string before = writePosition(g);
    // The canonical text has no line for premiums or closed cells, so comparing the text alone
    // would not notice a change in them.
    const Board premiums = g.premiumBoard;
    const ByteMap closed = g.closedCells;

    auto lines = baseLines();
    // With the fault in the last row, everything before it has already been read, which would
    // expose a reader that fills the record as it goes.
    lines.back() = ". . . . . . . . . . . . . . y";  // fails on the last line
    PositionError error;
    EXPECT_FALSE(readPosition(joined(lines), g, error));
    EXPECT_EQ(writePosition(g), before);
    EXPECT_EQ(g.premiumBoard, premiums);
    EXPECT_EQ(g.closedCells, closed);
}

}  // namespace
}  // namespace zelqor
