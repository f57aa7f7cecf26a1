#pragma once
// Test helpers: tiles written as their labels ("7", "12", "+", "x", "%", "=", "?",
// "+/-", "x/%"), and resolved wildcards as "?7", "?+", "+/-:+", "x/%:%".
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_state.h"

namespace zelqor::test {

inline TileCode printedTile(const std::string& label) {
    for (const auto& kind : kTileKinds)
        if (kind.label == label) return kind.code;
    if (label == "?") return kBlank;
    throw std::invalid_argument("unknown tile label " + label);
}

inline TileCode tile(const std::string& label) {
    if (label == "+/-:+") return 1331;
    if (label == "+/-:-") return 1332;
    if (label == "x/%:x") return 1433;
    if (label == "x/%:%") return 1434;
    if (label.size() > 1 && label[0] == '?') return face(printedTile(label.substr(1)));
    return printedTile(label);
}

inline std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

inline std::vector<TileCode> tiles(const std::string& labels) {
    std::istringstream in(labels);
    std::vector<TileCode> out;
    for (std::string word; in >> word;) out.push_back(tile(word));
    return out;
}

// Lays `labels` from (column, row) going right (down = false) or down.
inline void lay(Board& board, int column, int row, bool down, const std::string& labels) {
    for (TileCode t : tiles(labels)) {
        board[cellIndex(column, row)] = t;
        (down ? row : column)++;
    }
}

// A game in progress (scores not both 0) whose committed board holds `labels`.
inline void commit(GameState& g, int column, int row, bool down, const std::string& labels) {
    lay(g.board, column, row, down, labels);
    g.turnStartBoard = g.resolvedBoard = g.board;
}

}  // namespace zelqor::test
