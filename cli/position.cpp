/*
 * Converts between the position text and a GameState. Reading has two stages: parsePosition goes
 * through the lines into a plain Position and stops at the first fault, then loadPosition builds a
 * complete GameState from it, so the caller's state is replaced only once the whole text has been
 * accepted. A single TileCounter follows the racks, the bag and the board, because the limit of
 * the tile set applies to their sum. writePosition goes the other way, from the live board, racks
 * and bag.
 */
#include "cli/position.h"

#include <array>
#include <optional>
#include <vector>

#include "ai/analysis/board_analysis.h"
#include "cli/tile_tokens.h"
#include "cli/words.h"

namespace zelqor {
namespace {

constexpr std::string_view kHeader = "zelqor-position";
constexpr std::string_view kVersion = "1";
// Far above any real score, and small enough that the engine's sums cannot overflow.
constexpr long long kScoreLimit = 1000000;
// The message in parseKey spells this limit out, so the two must change together.
constexpr int kMaxStreak = 5;

// The values index kKeyNames, kKeyRequired and the parser's keyLine, so a new key needs its place
// in the same order in the tables, before kKeyCount.
enum Key { kScore, kStreak, kSeed, kPlayer, kComputer, kBag, kKeyCount };
constexpr std::array<std::string_view, kKeyCount> kKeyNames{"score",  "streak",   "seed",
                                                            "player", "computer", "bag"};
// Only the seed and the bag may be left out: the seed then stays 1, and the bag becomes what the
// racks and the board leave of the set.
constexpr std::array<bool, kKeyCount> kKeyRequired{true, true, false, true, true, false};

// The position as written, before it becomes a GameState.
struct Position {
    int playerScore = 0;
    int computerScore = 0;
    int streak = 0;
    std::uint32_t seed = 1;
    Rack playerRack{};
    Rack computerRack{};
    Board board{};
    // Tells a missing bag, which is worked out, from a "bag" line without tiles, which is an empty
    // bag.
    bool hasBag = false;
    // Tiles per kind; the order in which the bag was written is not kept.
    std::array<int, kKindCount> bag{};
};

using Fault = std::optional<PositionError>;

// An empty Fault means success, which is why callers can write `if (auto f = ...) return f;`.
Fault fault(int line, std::string message) { return PositionError{line, std::move(message)}; }

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The tokens of one line, comment removed.
std::vector<std::string_view> lineTokens(std::string_view line) {
    // Without a '#', find gives npos and substr keeps the whole line. A line holding only a
    // comment yields no tokens and counts as blank.
    return splitWords(line.substr(0, line.find('#')));
}

// Keeps the running tile count per kind and refuses the line that exceeds the set.
class TileCounter {
public:
    Fault add(const TileCode* codes, int count, int line) {
        for (int i = 0; i < count; ++i) {
            if (codes[i] == 0) continue;
            // A wildcard with a choice counts as the wildcard it is made from, so "?7" uses up a
            // blank and not a 7.
            const int kind = tileKindOf(baseCodeOf(codes[i]));
            // Counts first and compares after: if the set has 4 of a kind, the fifth is refused,
            // on whichever line it stands.
            if (++used_[kind] > kTileKinds[kind].count)
                return fault(line, "too many " + quoted(tileToken(kTileKinds[kind].code)) +
                                       " tiles: the set has " +
                                       std::to_string(kTileKinds[kind].count));
        }
        return std::nullopt;
    }
    int used(int kind) const { return used_[kind]; }

private:
    std::array<int, kKindCount> used_{};
};

// Rack slots and bag tiles: unresolved tokens only.
Fault parseUnresolved(std::string_view token, int line, bool slot, TileCode& code) {
    // `slot` is true for racks, where '.' is an empty slot, and false for the bag, where it is
    // refused.
    const auto parsed = parseTileToken(token);
    if (!parsed) return fault(line, "unknown tile " + quoted(token));
    if (isResolvedWildcard(*parsed))
        return fault(line, "resolved tile " + quoted(token) + " (" + (slot ? "racks" : "the bag") +
                               " hold unresolved tiles)");
    if (*parsed == 0 && !slot) return fault(line, "empty slot '.' in the bag");
    code = *parsed;
    return std::nullopt;
}

Fault parseRack(const std::vector<std::string_view>& tokens, int line, Rack& rack) {
    // tokens[0] is the key itself, so the slots start at index 1.
    if (tokens.size() != kRackSize + 1)
        return fault(line, quoted(tokens[0]) + " needs " + std::to_string(kRackSize) +
                               " slots, found " + std::to_string(tokens.size() - 1));
    for (int i = 0; i < kRackSize; ++i)
        if (auto f = parseUnresolved(tokens[i + 1], line, true, rack[i])) return f;
    return std::nullopt;
}

Fault parseKey(const std::vector<std::string_view>& tokens, int line, Key key, Position& p,
               TileCounter& counter) {
    // Cannot wrap below zero, since parsePosition skips lines without tokens.
    const std::size_t args = tokens.size() - 1;
    long long value = 0;
    switch (key) {
        case kScore: {
            if (args != 2) return fault(line, "'score' needs 2 numbers (player, computer)");
            long long scores[2];
            for (int i = 0; i < 2; ++i)
                if (!parseInteger(tokens[i + 1], -kScoreLimit, kScoreLimit, scores[i]))
                    return fault(line, "bad score " + quoted(tokens[i + 1]));
            p.playerScore = static_cast<int>(scores[0]);
            p.computerScore = static_cast<int>(scores[1]);
            return std::nullopt;
        }
        case kStreak:
            if (args != 1) return fault(line, "'streak' needs 1 number");
            if (!parseInteger(tokens[1], 0, kMaxStreak, value))
                return fault(line, "bad streak " + quoted(tokens[1]) + " (0 to 5)");
            p.streak = static_cast<int>(value);
            return std::nullopt;
        case kSeed:
            if (args != 1) return fault(line, "'seed' needs 1 number");
            // The upper bound is the largest 32-bit unsigned value, so the cast below loses
            // nothing.
            if (!parseInteger(tokens[1], 0, 4294967295LL, value))
                return fault(line, "bad seed " + quoted(tokens[1]) + " (0 to 4294967295)");
            p.seed = static_cast<std::uint32_t>(value);
            return std::nullopt;
        case kPlayer:
        case kComputer: {
            Rack& rack = key == kPlayer ? p.playerRack : p.computerRack;
            if (auto f = parseRack(tokens, line, rack)) return f;
            // Empty slots are skipped by the counter, so a rack need not be full.
            return counter.add(rack.data(), kRackSize, line);
        }
        case kBag: {
            p.hasBag = true;
            std::vector<TileCode> tiles(args);
            for (std::size_t i = 0; i < args; ++i)
                if (auto f = parseUnresolved(tokens[i + 1], line, false, tiles[i])) return f;
            // parseUnresolved has refused '.', so each code here belongs to a real kind.
            for (TileCode code : tiles) ++p.bag[tileKindOf(code)];
            return counter.add(tiles.data(), static_cast<int>(tiles.size()), line);
        }
        // Not a key; parsePosition reports an unknown name before it could get here.
        case kKeyCount:
            break;
    }
    return std::nullopt;
}

Fault parseBoardRow(const std::vector<std::string_view>& tokens, int line, int row, Position& p,
                    TileCounter& counter) {
    // The loop below reads kBoardSide tokens, so the count has to be right first. Rows are
    // numbered from 0 in this message.
    if (tokens.size() != kBoardSide)
        return fault(line, "board row " + std::to_string(row) + " has " +
                               std::to_string(tokens.size()) + " cells, expected 15");
    std::array<TileCode, kBoardSide> cells{};
    for (int column = 0; column < kBoardSide; ++column) {
        const auto parsed = parseTileToken(tokens[column]);
        if (!parsed) return fault(line, "unknown tile " + quoted(tokens[column]));
        if (isWildcard(*parsed))
            return fault(line, "unresolved tile " + quoted(tokens[column]) +
                                   " on the board (board tiles carry their choice)");
        cells[column] = *parsed;
    }
    // Copied only after every cell of the row has parsed.
    for (int column = 0; column < kBoardSide; ++column)
        p.board[cellIndex(column, row)] = cells[column];
    return counter.add(cells.data(), kBoardSide, line);
}

// The text passes through three states in order: the header, then the keys in any order, then
// "board" and its rows. Blank and comment lines are skipped in all of them but still counted, so
// the reported line numbers match the text.
Fault parsePosition(std::string_view text, Position& p) {
    bool headerSeen = false;
    int boardLine = 0;  // line of the 'board' key, 0 until seen
    int rows = 0;
    int lineNumber = 0;
    std::array<int, kKeyCount> keyLine{};
    TileCounter counter;

    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const auto tokens = lineTokens(text.substr(start, end - start));
        // On a last line without a newline this goes past the size and ends the loop; a final
        // newline does not produce an extra line.
        start = end + 1;
        ++lineNumber;
        if (tokens.empty()) continue;

        if (!headerSeen) {
            if (tokens[0] != kHeader)
                return fault(lineNumber, "expected 'zelqor-position 1' first");
            if (tokens.size() != 2 || tokens[1] != kVersion)
                return fault(lineNumber, "unsupported header; expected 'zelqor-position 1'");
            headerSeen = true;
            continue;
        }
        // Tested before the keys, so once "board" has been seen each line is a row, and a key
        // placed after it is refused.
        if (boardLine != 0) {
            if (rows == kBoardSide) return fault(lineNumber, "unexpected text after the board");
            if (auto f = parseBoardRow(tokens, lineNumber, rows, p, counter)) return f;
            ++rows;
            continue;
        }
        if (tokens[0] == "board") {
            if (tokens.size() != 1)
                return fault(lineNumber, "unexpected " + quoted(tokens[1]) + " after 'board'");
            // The required keys are checked here because no key can follow "board".
            for (int k = 0; k < kKeyCount; ++k)
                if (kKeyRequired[k] && keyLine[k] == 0)
                    return fault(lineNumber,
                                 "missing key " + quoted(kKeyNames[k]) + " before 'board'");
            boardLine = lineNumber;
            continue;
        }
        // Stops at kKeyCount if no name matches.
        int key = 0;
        while (key < kKeyCount && kKeyNames[key] != tokens[0]) ++key;
        if (key == kKeyCount) return fault(lineNumber, "unknown key " + quoted(tokens[0]));
        if (keyLine[key] != 0)
            return fault(lineNumber, "key " + quoted(tokens[0]) + " given twice (first on line " +
                                         std::to_string(keyLine[key]) + ")");
        // Also serves as the mark that the key was seen: lines count from 1, so 0 means not given.
        keyLine[key] = lineNumber;
        if (auto f = parseKey(tokens, lineNumber, static_cast<Key>(key), p, counter)) return f;
    }

    const int lastLine = lineNumber == 0 ? 1 : lineNumber;
    if (!headerSeen) return fault(lastLine, "empty position; expected 'zelqor-position 1'");
    if (boardLine == 0) return fault(lastLine, "missing 'board'");
    if (rows < kBoardSide)
        return fault(lastLine, "the board has " + std::to_string(rows) + " rows, expected 15");
    // Has to wait until the board is read, when the counter covers both racks and all rows. If the
    // set has 8 of a kind and 3 are in use, the bag gets 5; the counter has refused any excess, so
    // the result is never negative.
    if (!p.hasBag)
        for (int k = 0; k < kKindCount; ++k) p.bag[k] = kTileKinds[k].count - counter.used(k);
    return std::nullopt;
}

void loadPosition(const Position& p, GameState& g) {
    // Comes first, so that the assignments below replace what it sets up.
    newGame(g, p.seed);
    g.board = g.turnStartBoard = g.resolvedBoard = g.priorBoard = p.board;
    // The text has no entry for the premiums, so the map is derived from the occupied cells.
    for (int cell = 0; cell < kCellCount; ++cell)
        if (p.board[cell] != 0) g.premiumBoard[cell] = 1;
    g.playerRack = p.playerRack;
    g.computerRack = p.computerRack;
    g.playerScore = p.playerScore;
    g.computerScore = p.computerScore;
    g.exchangeStreak = p.streak;
    g.gameActive = 1;
    g.computerTurn = 0;
    // The pool starts as a copy of the bag and then gains the tiles of both racks: 5 of a kind in
    // the bag and 2 on the racks make 7 unseen. With a bag given in the text, tiles of the set
    // that it omits are in neither.
    for (int k = 0; k < kKindCount; ++k) {
        g.Bag[k].assign(p.bag[k], kTileKinds[k].code);
        g.UnseenPool[k].assign(p.bag[k], kTileKinds[k].code);
    }
    for (const Rack* rack : {&p.playerRack, &p.computerRack})
        for (TileCode code : *rack)
            if (code != 0) g.UnseenPool[tileKindOf(code)].push_back(code);
    // The analysis maps come last, once the board they describe is in place.
    markClosedCells(g);
    markSingleTileCells(g);
}

// The space goes before each token, so an empty bag is written as "bag" alone, which reads back as
// an empty bag and not as a missing one.
void appendTokens(std::string& out, std::string_view key, const TileCode* codes, int count) {
    out += key;
    for (int i = 0; i < count; ++i) {
        out += ' ';
        out += tileToken(codes[i]);
    }
    out += '\n';
}

}  // namespace

bool readPosition(std::string_view text, GameState& g, PositionError& error) {
    // Some editors begin a UTF-8 text with a byte order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    Position p;
    if (auto f = parsePosition(text, p)) {
        error = *f;
        return false;
    }
    // Built apart from `g` and moved in whole, so nothing of the old state mixes with the new.
    GameState loaded;
    loadPosition(p, loaded);
    g = std::move(loaded);
    return true;
}

std::string writePosition(const GameState& g) {
    std::string out = "zelqor-position 1\n";
    out += "score " + std::to_string(g.playerScore) + " " + std::to_string(g.computerScore) + "\n";
    out += "streak " + std::to_string(g.exchangeStreak) + "\n";
    // Writes the generator's present state, under the key whose value the reader gives to newGame.
    out += "seed " + std::to_string(g.randomState) + "\n";
    appendTokens(out, "player", g.playerRack.data(), kRackSize);
    appendTokens(out, "computer", g.computerRack.data(), kRackSize);
    std::vector<TileCode> bag;
    // Joins the stacks kind by kind; the reader needs only the number of each.
    for (const auto& stack : g.Bag) bag.insert(bag.end(), stack.begin(), stack.end());
    appendTokens(out, "bag", bag.data(), static_cast<int>(bag.size()));
    out += "board\n";
    // Rows and columns go out in the order in which parseBoardRow takes them, row 0 first.
    for (int row = 0; row < kBoardSide; ++row) {
        for (int column = 0; column < kBoardSide; ++column) {
            if (column > 0) out += ' ';
            out += tileToken(g.board[cellIndex(column, row)]);
        }
        out += '\n';
    }
    return out;
}

}  // namespace zelqor
