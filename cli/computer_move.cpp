#include "cli/computer_move.h"

#include "ai/reference/literal_turn.h"
#include "cli/json.h"
#include "cli/tile_tokens.h"

namespace zelqor {
namespace {

class RecordingSink final : public MessageSink {
public:
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

}  // namespace

ComputerSearch searchOf(SearchKind kind, ComputerPlayer& player) {
    if (kind == SearchKind::Literal) return &reference::runLiteralTurn;
    return [&player](GameState& g, MessageSink& sink, const TurnControl& control) {
        return player.playTurn(g, sink, control);
    };
}

TurnReport playComputerTurn(GameState& g, TurnBudget budget, const std::atomic<bool>& running,
                            const ComputerSearch& search) {
    RecordingSink sink;
    SystemClock clock;
    g.computerTurn = 1;
    takeHandOverCopy(g);
    const TurnOutcome outcome = search(g, sink, {running, clock, budget});

    TurnReport report;
    report.messages = std::move(sink.messages);
    switch (outcome.kind) {
        case TurnOutcome::Kind::Played:
            report.action = TurnAction::Play;
            report.score = outcome.score;
            report.tiles.assign(outcome.played.begin(),
                                outcome.played.begin() + outcome.playedCount);
            break;
        case TurnOutcome::Kind::Exchanged:
            report.action = TurnAction::Exchange;
            report.returned.assign(outcome.returned.begin(),
                                   outcome.returned.begin() + outcome.returnedCount);
            break;
        case TurnOutcome::Kind::Passed:
        case TurnOutcome::Kind::Stopped:
            report.action = TurnAction::Pass;
            break;
    }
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
