#include "cli/judge.h"

#include <array>
#include <charconv>

#include "cli/tile_tokens.h"
#include "game/interfaces.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool parseCoordinate(std::string_view word, int& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

// Answers the choice dialogs from the move as written: the cell being asked is the first
// laid wildcard, in reading order, still waiting for its answer.
class ScriptedChooser final : public Chooser {
public:
    ScriptedChooser(const GameState& g, const Board& answers) : g_(g), answers_(answers) {}

    TileCode choose(TileCode laid, std::span<const TileCode> choices) override {
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (answered_[cell] || answers_[cell] == 0 || g_.resolvedBoard[cell] != laid) continue;
            answered_[cell] = 1;
            for (TileCode choice : choices)
                if (choice == answers_[cell]) return choice;
            return 0;
        }
        return 0;
    }

private:
    const GameState& g_;
    const Board& answers_;
    ByteMap answered_{};
};

std::string itemName(const MoveTile& tile, std::size_t index) {
    return "--move tile " + std::to_string(index + 1) + " ('" + tile.text + "')";
}

}  // namespace

bool parseMoveText(std::string_view text, std::vector<MoveTile>& tiles, std::string& error) {
    tiles.clear();
    if (splitWords(text).empty()) return true;
    std::size_t start = 0;
    for (std::size_t index = 0;; ++index) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = text.substr(start, end - start);
        const auto words = splitWords(item);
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
        if (end == text.size()) return true;
        start = end + 1;
    }
}

bool judgeMove(GameState& g, const std::vector<MoveTile>& tiles, Judgement& result,
               std::string& error) {
    Board answers{};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const MoveTile& tile = tiles[i];
        const std::string name = itemName(tile, i);
        if (!onBoard(tile.column, tile.row)) {
            error = name + ": the cell is off the board";
            return false;
        }
        const int cell = cellIndex(tile.column, tile.row);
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
        g.board[cell] = base;
        if (base != tile.code) answers[cell] = tile.code;
    }

    g.computerTurn = 0;
    ScriptedChooser chooser(g, answers);
    result.accepted = checkPlacement(g, chooser) && checkEquations(g);
    result.score = result.accepted ? scoreMove(g) : 0;
    return true;
}

}  // namespace zelqor
