#include "cli/selfplay.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cli/json_lines.h"
#include "cli/position.h"
#include "game/bag.h"

namespace zelqor {
namespace {

// The side to move holds the computer rack and score.
void swapSides(GameState& g) {
    std::swap(g.playerRack, g.computerRack);
    std::swap(g.playerScore, g.computerScore);
}

std::string resultText(const PlayedTurn& last, int side1, int side2) {
    const auto& m = last.messages;
    if (std::find(m.begin(), m.end(), "NEW GAME !!!") != m.end()) return "new game";
    if (side1 > side2) return "side 1 wins";
    if (side2 > side1) return "side 2 wins";
    return "draw";
}

// One whole game, its lines written to `out`; false (with `error`) if a position failed to
// read back.
bool playGame(const SelfplayOptions& options, int game, ComputerPlayer& player, std::ostream& out,
              std::string& error, const SelfplayObserver& observer) {
    const ComputerSearch search = searchOf(options.search, player);
    // Games of their own: nothing else stops them.
    const std::atomic<bool> running{true};
    GameState g;
    newGame(g, options.seed + static_cast<std::uint32_t>(game - 1));
    drawTiles(g, g.playerRack);  // side 1
    drawTiles(g, g.computerRack);
    g.gameActive = 1;

    PlayedTurn played;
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
        played = playComputerTurn(g, options.budget, running, search);
        out << selfplayTurnJson(game, turn, played, writePosition(g)) << '\n';
        out.flush();
        if (observer) observer({game, turn, before, g, played});
    } while (g.gameActive);

    const bool side1Moved = turn % 2 == 1;
    const int side1 = side1Moved ? g.computerScore : g.playerScore;
    const int side2 = side1Moved ? g.playerScore : g.computerScore;
    out << gameEndJson(game, side1, side2, resultText(played, side1, side2)) << '\n';
    out.flush();
    return true;
}

// Games are taken in turn by the calling thread and a second one, each with a player of its
// own whose search works alone; a single game has both threads for its search. The games'
// lines are written in the games' order as soon as all before them are.
class GamesAtOnce {
public:
    GamesAtOnce(const SelfplayOptions& options, std::ostream& out)
        : options_(options), out_(out), games_(static_cast<std::size_t>(options.games)) {}

    bool run(std::string& error) {
        std::thread second;
        if (options_.games > 1 && options_.threads > 1) {
            try {
                second = std::thread([this] {
                    ComputerPlayer player(1);
                    play(player);
                });
            } catch (const std::system_error&) {
                // Without a second thread the caller plays every game.
            }
        }
        ComputerPlayer player(second.joinable() ? 1 : options_.threads);
        play(player);
        if (second.joinable()) second.join();
        writeFinished();
        for (const Game& game : games_) {
            if (!game.failed) continue;
            error = game.error;
            return false;
        }
        return true;
    }

private:
    struct Game {
        std::string lines;
        std::string error;
        bool done = false;
        bool failed = false;
    };

    void play(ComputerPlayer& player) {
        for (;;) {
            const int game = next_.fetch_add(1);
            if (game > options_.games || failed_) return;
            std::ostringstream lines;
            std::string error;
            const bool ok = playGame(options_, game, player, lines, error, {});
            {
                std::lock_guard lock(mutex_);
                Game& g = games_[static_cast<std::size_t>(game - 1)];
                g.lines = lines.str();
                g.error = std::move(error);
                g.failed = !ok;
                g.done = true;
            }
            if (!ok) failed_ = true;
            if (onCaller()) writeFinished();
        }
    }

    bool onCaller() const { return std::this_thread::get_id() == caller_; }

    // The games done with none missing before them; a failed game ends the output.
    void writeFinished() {
        std::lock_guard lock(mutex_);
        while (written_ < games_.size() && games_[written_].done) {
            Game& game = games_[written_];
            out_ << game.lines;
            std::string().swap(game.lines);  // written: its memory goes too
            written_ = game.failed ? games_.size() : written_ + 1;
        }
        out_.flush();
    }

    const SelfplayOptions& options_;
    std::ostream& out_;
    std::vector<Game> games_;
    std::mutex mutex_;
    std::atomic<int> next_{1};
    std::atomic<bool> failed_{false};
    std::size_t written_ = 0;
    const std::thread::id caller_ = std::this_thread::get_id();
};

}  // namespace

bool runSelfplay(const SelfplayOptions& options, std::ostream& out, std::string& error,
                 const SelfplayObserver& observer) {
    if (!observer) return GamesAtOnce(options, out).run(error);
    // The observer sees the turns in order, on this thread.
    ComputerPlayer player(options.threads);
    for (int game = 1; game <= options.games; ++game)
        if (!playGame(options, game, player, out, error, observer)) return false;
    return true;
}

}  // namespace zelqor
