#include "cli/selfplay.h"

#include <algorithm>
#include <utility>

#include "cli/position.h"
#include "game/bag.h"

namespace zelqor {
namespace {

// The side to move holds the computer rack and score.
void swapSides(GameState& g) {
    std::swap(g.playerRack, g.computerRack);
    std::swap(g.playerScore, g.computerScore);
}

std::string resultText(const TurnReport& last, int side1, int side2) {
    const auto& m = last.messages;
    if (std::find(m.begin(), m.end(), "NEW GAME !!!") != m.end()) return "new game";
    if (side1 > side2) return "side 1 wins";
    if (side2 > side1) return "side 2 wins";
    return "draw";
}

}  // namespace

bool runSelfplay(const SelfplayOptions& options, std::ostream& out, std::string& error,
                 const SelfplayObserver& observer) {
    // Games of their own: nothing else stops them.
    const std::atomic<bool> running{true};
    for (int game = 1; game <= options.games; ++game) {
        GameState g;
        newGame(g, options.seed + static_cast<std::uint32_t>(game - 1));
        drawTiles(g, g.playerRack);  // side 1
        drawTiles(g, g.computerRack);
        g.gameActive = 1;

        TurnReport report;
        int turn = 0;
        do {
            ++turn;
            swapSides(g);
            // Exactly `move` on the position as printed.
            const std::string before = writePosition(g);
            PositionError fault;
            if (!readPosition(before, g, fault)) {
                error = "game " + std::to_string(game) + " turn " + std::to_string(turn) +
                        ": position line " + std::to_string(fault.line) + ": " + fault.message;
                return false;
            }
            report = playComputerTurn(g, options.budget, running);
            const std::string fields =
                "\"game\":" + std::to_string(game) + ",\"turn\":" + std::to_string(turn) + ",";
            out << turnReportJson(report, writePosition(g), fields) << '\n';
            out.flush();
            if (observer) observer({game, turn, before, g, report});
        } while (g.gameActive);

        const bool side1Moved = turn % 2 == 1;
        const int side1 = side1Moved ? g.computerScore : g.playerScore;
        const int side2 = side1Moved ? g.playerScore : g.computerScore;
        out << "{\"game\":" << game << ",\"final\":[" << side1 << ',' << side2 << "],\"result\":\""
            << resultText(report, side1, side2) << "\"}\n";
        out.flush();
    }
    return true;
}

}  // namespace zelqor
