/*
 * Turns a written move into tiles on the board with a verdict and a score, and tests single lines
 * of tiles for truth. For a move, layMove takes the tiles from the player's rack, puts them on the
 * board and notes the written wildcard choices on a side board; the placement check then gets
 * those choices back through MoveChooser, and the equation check and the score work on the same
 * GameState. A false return with an error means the input could not be used, while a refused move
 * or an untrue line is an ordinary result.
 */
#include "cli/judge.h"

#include <array>
#include <climits>

#include "cli/tile_tokens.h"
#include "cli/words.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor {
namespace {

// Takes the whole int range: a column of 20 parses here and is refused later by layMove, which can
// then say that the cell is off the board.
bool parseCoordinate(std::string_view word, int& value) {
    long long parsed = 0;
    if (!parseInteger(word, INT_MIN, INT_MAX, parsed)) return false;
    value = static_cast<int>(parsed);
    return true;
}

// The index counts from 0 and the message from 1, so index 0 reads "--move tile 1".
std::string itemName(const MoveTile& tile, std::size_t index) {
    return "--move tile " + std::to_string(index + 1) + " ('" + tile.text + "')";
}

}  // namespace

bool parseMoveText(std::string_view text, std::vector<MoveTile>& tiles, std::string& error) {
    tiles.clear();
    // Without this, blank text would enter the loop as one item of no words and be refused.
    if (splitWords(text).empty()) return true;
    std::size_t start = 0;
    for (std::size_t index = 0;; ++index) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = text.substr(start, end - start);
        const auto words = splitWords(item);
        // The words are joined again with single spaces before they are counted, so even a
        // malformed item can be quoted in its message.
        MoveTile tile;
        for (std::size_t w = 0; w < words.size(); ++w)
            tile.text += (w > 0 ? " " : "") + std::string(words[w]);
        const std::string name = itemName(tile, index);
        if (words.size() != 3) {
            error = name + ": expected 'COLUMN ROW TILE'";
            return false;
        }
        if (!parseCoordinate(words[0], tile.column) || !parseCoordinate(words[1], tile.row)) {
            error = name + ": column and row must be numbers";
            return false;
        }
        const auto code = parseTileToken(words[2]);
        if (!code || *code == 0) {
            error = name + ": unknown tile '" + std::string(words[2]) + "'";
            return false;
        }
        tile.code = *code;
        tiles.push_back(std::move(tile));
        // Only an item that runs to the end of the text finishes the move. After a trailing comma,
        // as in "7 7 5,", the loop goes round once more, finds an item without words and refuses
        // it.
        if (end == text.size()) return true;
        start = end + 1;
    }
}

bool layMove(GameState& g, const std::vector<MoveTile>& tiles, Board& answers, std::string& error) {
    answers = {};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const MoveTile& tile = tiles[i];
        const std::string name = itemName(tile, i);
        if (!onBoard(tile.column, tile.row)) {
            error = name + ": the cell is off the board";
            return false;
        }
        const int cell = cellIndex(tile.column, tile.row);
        // Earlier tiles of the same move are already on the board, so this also refuses two tiles
        // written for one cell.
        if (g.board[cell] != 0) {
            error = name + ": the cell is occupied";
            return false;
        }
        if (tile.code == kBlank) {
            error = name + ": a blank is written with its choice, e.g. '?7'";
            return false;
        }
        if (tile.code == kPlusMinus || tile.code == kTimesDivide) {
            error = name + ": a dual operator is written with its choice, e.g. '+/-:-'";
            return false;
        }
        // The rack holds wildcards without a choice, so "?7" has to be looked up as a plain blank.
        const TileCode base = baseCodeOf(tile.code);
        TileCode* slot = nullptr;
        for (TileCode& held : g.playerRack)
            if (held == base) {
                slot = &held;
                break;
            }
        if (slot == nullptr) {
            error = name + ": no '" + tileToken(base) + "' left on the player's rack";
            return false;
        }
        *slot = 0;
        // The board gets the tile as it lay on the rack; the choice goes to `answers`, where 0
        // means that the cell needs none.
        g.board[cell] = base;
        if (base != tile.code) answers[cell] = tile.code;
    }
    return true;
}

TileCode MoveChooser::choose(TileCode laid, std::span<const TileCode> choices) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (answered_[cell] || answers_[cell] == 0 || g_.resolvedBoard[cell] != laid) continue;
        // Marked before the choice is compared, so a cell is answered at most once, even when its
        // written choice is not among those offered and 0 is returned.
        answered_[cell] = 1;
        for (TileCode choice : choices)
            if (choice == answers_[cell]) return choice;
        return 0;
    }
    return 0;
}

bool judgeMove(GameState& g, const std::vector<MoveTile>& tiles, Judgement& result,
               std::string& error) {
    Board answers{};
    if (!layMove(g, tiles, answers, error)) return false;
    // Set before the checks, since the move is judged as the human's.
    g.computerTurn = 0;
    MoveChooser chooser(g, answers);
    // The equation check runs only once the placement has passed. The laid tiles stay on the board
    // after a refusal too.
    result.accepted = checkPlacement(g, chooser) && checkEquations(g);
    result.score = result.accepted ? scoreMove(g) : 0;
    return true;
}

bool judgeLine(const std::vector<std::string_view>& tokens, bool& isTrue, std::string& error) {
    const int count = static_cast<int>(tokens.size());
    // Must come before the loop, which writes into an array of kLineLength tiles.
    if (count > kLineLength) {
        error = "line: " + std::to_string(count) + " tokens, at most 15";
        return false;
    }
    std::array<TileCode, kLineLength> tiles{};
    for (int i = 0; i < count; ++i) {
        const auto code = parseTileToken(tokens[i]);
        const std::string name =
            "line: token " + std::to_string(i + 1) + " '" + std::string(tokens[i]) + "'";
        if (!code)
            error = name + ": unknown tile";
        else if (*code == 0)
            error = name + ": an empty cell is not a tile";
        else if (isWildcard(*code))
            error = name + ": unresolved tile (give its choice)";
        else {
            // Only a usable tile reaches the `continue`; the other branches set their message and
            // fall through to the shared `return false`.
            tiles[i] = *code;
            continue;
        }
        return false;
    }
    std::array<EvalToken, kLineLength> scratch{};
    isTrue = checkLine(tiles.data(), count, scratch);
    return true;
}

}  // namespace zelqor
