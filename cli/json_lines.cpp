/*
 * Formats results as JSON objects, one line each. A single move and a self-play turn share
 * addTurn, so both describe a turn with the same keys; the self-play form sets its game and turn
 * numbers first. dump is called without an indent, which keeps an object on one line, and line
 * breaks inside strings come out escaped.
 */
#include "cli/json_lines.h"

#include <nlohmann/json.hpp>

#include "cli/tile_tokens.h"

namespace zelqor {
namespace {

// Objects keep their keys in the order they are set.
using Json = nlohmann::ordered_json;

void addTurn(Json& line, const PlayedTurn& turn, std::string_view position) {
    const TurnOutcome& outcome = turn.outcome;
    switch (outcome.kind) {
        case TurnOutcome::Kind::Played: {
            line["action"] = "play";
            line["score"] = outcome.score;
            // Made an array from the start, so that an empty list prints as [] and not as null.
            Json tiles = Json::array();
            for (const PlayedTile& tile : tilesLaid(outcome)) {
                Json laid;
                laid["col"] = tile.column;
                laid["row"] = tile.row;
                laid["tile"] = tileToken(tile.code);
                tiles.push_back(std::move(laid));
            }
            line["tiles"] = std::move(tiles);
            break;
        }
        case TurnOutcome::Kind::Exchanged: {
            line["action"] = "exchange";
            Json returned = Json::array();
            for (const TileCode code : tilesReturned(outcome)) returned.push_back(tileToken(code));
            line["returned"] = std::move(returned);
            break;
        }
        case TurnOutcome::Kind::Passed:
        case TurnOutcome::Kind::Stopped:
            // A stopped turn is written as a pass, so a reader cannot tell the two apart by the
            // action.
            line["action"] = "pass";
            break;
    }
    line["messages"] = turn.messages;
    line["position"] = std::string(position);
}

}  // namespace

std::string lineJson(bool isTrue) {
    Json line;
    line["true"] = isTrue;
    return line.dump();
}

std::string judgementJson(const Judgement& judgement) {
    Json line;
    line["accepted"] = judgement.accepted;
    line["score"] = judgement.score;
    return line.dump();
}

std::string moveJson(const PlayedTurn& turn, std::string_view position) {
    Json line = Json::object();
    addTurn(line, turn, position);
    // dump throws when a string is not valid UTF-8, and the exception passes on to the caller.
    return line.dump();
}

std::string selfplayTurnJson(int game, int turn, const PlayedTurn& played,
                             std::string_view position) {
    Json line;
    line["game"] = game;
    line["turn"] = turn;
    addTurn(line, played, position);
    return line.dump();
}

std::string gameEndJson(int game, int side1, int side2, std::string_view result) {
    Json line;
    line["game"] = game;
    // The scores go out in side order: 210 and 185 become [210,185].
    line["final"] = Json::array({side1, side2});
    line["result"] = std::string(result);
    return line.dump();
}

}  // namespace zelqor
