#pragma once
#include <string>
#include <string_view>

#include "cli/computer_move.h"
#include "cli/judge.h"

namespace zelqor {

// The lines zelqor-cli prints: each one JSON object, returned without its newline, with its
// keys in the order shown.

// line: {"true":true}
std::string lineJson(bool isTrue);

// judge: {"accepted":true,"score":23}
std::string judgementJson(const Judgement& judgement);

// move: {"action":"play","score":23,"tiles":[{"col":7,"row":7,"tile":"?7"},...],
// "messages":["True"],"position":"zelqor-position 1\n..."}. An exchange has
// "returned":["8","12"] instead of the score and tiles; a pass has neither.
std::string moveJson(const PlayedTurn& turn, std::string_view position);

// selfplay: the move line with "game" and "turn" first.
std::string selfplayTurnJson(int game, int turn, const PlayedTurn& played,
                             std::string_view position);

// selfplay: {"game":1,"final":[120,98],"result":"side 1 wins"}
std::string gameEndJson(int game, int side1, int side2, std::string_view result);

}  // namespace zelqor
