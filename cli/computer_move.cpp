#include "cli/computer_move.h"

#include <algorithm>

#include "cli/json.h"
#include "cli/tile_tokens.h"
#include "game/bag.h"

namespace zelqor {
namespace {

class RecordingSink final : public MessageSink {
public:
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

// How many tiles were drawn: each draw takes one step of the generator.
int drawsBetween(std::uint32_t before, std::uint32_t after) {
    GameState probe;
    probe.randomState = before;
    for (int steps = 0; steps <= kRackSize; ++steps) {
        if (probe.randomState == after) return steps;
        nextRandom(probe);
    }
    return 0;
}

// The tiles `draws` draws take from `bag` with the generator at `state`, in draw order.
std::vector<TileCode> replayDraws(const TileStacks& bag, std::uint32_t state, int draws) {
    GameState scratch;
    scratch.Bag = bag;
    scratch.randomState = state;
    Rack rack{};
    for (int slot = draws; slot < kRackSize; ++slot) rack[slot] = kBlank;  // not to be filled
    drawTiles(scratch, rack);
    return {rack.begin(), rack.begin() + draws};
}

// The tiles that left the rack: the rack before, less the tiles kept (the rack after less
// the new draws). Keepers are taken from the front, as the exchange picks them.
std::vector<TileCode> returnedTiles(const Rack& before, const Rack& after,
                                    const std::vector<TileCode>& drawn) {
    std::vector<TileCode> kept;
    for (TileCode code : after)
        if (code != 0) kept.push_back(code);
    for (TileCode code : drawn) {
        const auto it = std::find(kept.begin(), kept.end(), code);
        if (it != kept.end()) kept.erase(it);
    }
    std::vector<TileCode> returned;
    for (TileCode code : before) {
        if (code == 0) continue;
        const auto it = std::find(kept.begin(), kept.end(), code);
        if (it != kept.end())
            kept.erase(it);
        else
            returned.push_back(code);
    }
    return returned;
}

}  // namespace

TurnReport playComputerTurn(GameState& g, TurnBudget budget, ComputerSearch search) {
    const Board boardBefore = g.turnStartBoard;
    const Rack rackBefore = g.computerRack;
    const TileStacks bagBefore = g.Bag;
    const std::uint32_t stateBefore = g.randomState;
    const int scoreBefore = g.computerScore;

    RecordingSink sink;
    SystemClock clock;
    g.computerTurn = 1;
    search(g, sink, clock, budget);

    TurnReport report;
    report.messages = std::move(sink.messages);
    for (int cell = 0; cell < kCellCount; ++cell)
        if (g.turnStartBoard[cell] != boardBefore[cell])
            report.tiles.push_back({columnOf(cell), rowOf(cell), g.turnStartBoard[cell]});
    if (!report.tiles.empty()) {
        report.action = TurnAction::Play;
        report.score = g.computerScore - scoreBefore;
        return report;
    }
    const int draws = drawsBetween(stateBefore, g.randomState);
    report.returned =
        returnedTiles(rackBefore, g.computerRack, replayDraws(bagBefore, stateBefore, draws));
    if (draws > 0 || !report.returned.empty()) report.action = TurnAction::Exchange;
    return report;
}

std::string turnReportJson(const TurnReport& report, std::string_view position,
                           std::string_view leadingFields) {
    std::string out = "{";
    out += leadingFields;
    switch (report.action) {
        case TurnAction::Play:
            out += "\"action\":\"play\",\"score\":" + std::to_string(report.score) + ",\"tiles\":[";
            for (std::size_t i = 0; i < report.tiles.size(); ++i) {
                const LaidTile& t = report.tiles[i];
                if (i > 0) out += ',';
                out += "{\"col\":" + std::to_string(t.column) +
                       ",\"row\":" + std::to_string(t.row) +
                       ",\"tile\":" + jsonString(tileToken(t.code)) + "}";
            }
            out += "],";
            break;
        case TurnAction::Exchange: {
            std::vector<std::string> tokens;
            for (TileCode code : report.returned) tokens.push_back(tileToken(code));
            out += "\"action\":\"exchange\",\"returned\":" + jsonStringArray(tokens) + ",";
            break;
        }
        case TurnAction::Pass:
            out += "\"action\":\"pass\",";
            break;
    }
    out += "\"messages\":" + jsonStringArray(report.messages);
    out += ",\"position\":" + jsonString(position) + "}";
    return out;
}

}  // namespace zelqor
