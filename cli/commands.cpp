/*
 * Runs the zelqor-cli tool: reads a command line, carries out one subcommand and turns the result
 * into output and an exit status. The table kSubcommands feeds the parser's shape, the help text
 * and the dispatch, so the three agree on names and options. runCli parses and settles the
 * top-level flags, runSubcommand refuses unknown and repeated options, and the run function then
 * checks its own arguments, loads its input and prints JSON. Errors travel back as a false result
 * with a message, which badInput prints. Status 1 marks a failed self-play run or an exception.
 */
#include "cli/commands.h"

#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/computer_move.h"
#include "cli/json_lines.h"
#include "cli/judge.h"
#include "cli/position.h"
#include "cli/position_file.h"
#include "cli/selfplay.h"
#include "cli/words.h"
#include "zelqor_version.h"

namespace zelqor {
namespace {

constexpr int kBadInput = 2;
// Small enough for the int that parseBudget narrows the seconds to.
constexpr long long kMaxBudgetSeconds = 1000000;

constexpr const char* kUsage =
    "usage: zelqor-cli line TOKEN... | judge POSITION --move \"C R TILE, ...\" | "
    "move POSITION [--budget SECONDS|unlimited] [--search fast|literal] | "
    "selfplay --seed N [--games K] [--budget SECONDS|unlimited] [--search fast|literal]";

// A subcommand: its name, the options it takes (each with a value) and its help.
struct Subcommand {
    std::string_view name;
    // selfplay fills all four slots, so a fifth option needs a larger array. commandShape skips
    // the empty ones.
    std::array<std::string_view, 4> options;  // the first ones; the rest empty
    std::string_view synopsis;
    // Must end with a newline, which printHelp relies on to advance.
    std::string_view text;
};

// The order here is the order of the help. A new row also needs a branch in runSubcommand, where a
// name that matches no branch runs selfplay.
constexpr Subcommand kSubcommands[] = {
    {"line",
     {},
     "line TOKEN...",
     "Judges one line of resolved tiles with the equation check alone and prints\n"
     "{\"true\":true} or {\"true\":false}. At most 15 tokens; '.', '?', '+/-' and 'x/%'\n"
     "are refused.\n"},
    {"judge",
     {"--move"},
     "judge POSITION --move \"C R TILE, ...\"",
     "The human is to move in POSITION: lays the tiles from the player rack at column C,\n"
     "row R, and prints what Submit decides and scores, {\"accepted\":true,\"score\":23}.\n"
     "A blank is written with its choice (?7), a dual operator too (+/-:-).\n"},
    {"move",
     {"--budget", "--search"},
     "move POSITION [--budget SECONDS|unlimited] [--search fast|literal]",
     "The computer is to move in POSITION: runs its whole turn and prints the action,\n"
     "the tiles laid or returned, the messages shown and the position afterwards.\n"
     "  --budget   replaces the computer's own time budget; 'unlimited' removes it\n"
     "  --search   'literal' tries every candidate in turn; the default 'fast' plays\n"
     "             the same move sooner\n"},
    {"selfplay",
     {"--seed", "--games", "--budget", "--search"},
     "selfplay --seed N [--games K] [--budget SECONDS|unlimited] [--search fast|literal]",
     "The computer plays both sides of K games (default 1), game k dealt from seed\n"
     "N + k - 1, and prints every turn as `move` does, then each game's final scores.\n"},
};

constexpr const char* kHelpFooter =
    "POSITION is a file in the position format, or - for standard input. Every subcommand\n"
    "prints one JSON object per line and exits 0; bad input exits 2 with one line on\n"
    "standard error. See zelqor-cli(6).\n";

int printHelp() {
    std::cout << "usage: zelqor-cli SUBCOMMAND ARGUMENTS...\n"
                 "       zelqor-cli [SUBCOMMAND] --help | --version\n"
                 "Judges lines and moves and lets the computer play positions.\n";
    for (const Subcommand& subcommand : kSubcommands) {
        std::cout << "\nzelqor-cli " << subcommand.synopsis << '\n';
        for (std::string_view text = subcommand.text; !text.empty();) {
            // Takes one line with its newline, to indent it. For a last line without a newline,
            // find would return npos, end would be 0 and the loop would never finish.
            const std::size_t end = text.find('\n') + 1;
            std::cout << "    " << text.substr(0, end);
            text.remove_prefix(end);
        }
    }
    std::cout << '\n' << kHelpFooter;
    return 0;
}

int printSubcommandHelp(const Subcommand& subcommand) {
    std::cout << "usage: zelqor-cli " << subcommand.synopsis << "\n"
              << subcommand.text << '\n'
              << kHelpFooter;
    return 0;
}

int badInput(const std::string& message) {
    std::cerr << "zelqor-cli: " << message << '\n';
    return kBadInput;
}

// The command line: the subcommands, each with its options, and help and version flags.
// Help is printed from kSubcommands.
CommandShape commandShape() {
    CommandShape shape;
    shape.name = "zelqor-cli";
    shape.flags = {"-h,--help", "--version"};
    for (const Subcommand& subcommand : kSubcommands) {
        // The next emplace_back may move the elements, so this reference is used within the one
        // pass and not kept.
        CommandShape& sub = shape.subcommands.emplace_back();
        sub.name = subcommand.name;
        sub.flags = {"-h,--help"};
        for (std::string_view option : subcommand.options)
            if (!option.empty()) sub.options.emplace_back(option);
        // Set for selfplay too, which accepts no words, so that runSelfplayCommand can name a
        // stray one itself. Otherwise it would be reported as an unknown option.
        sub.takesWords = true;
    }
    return shape;
}

// Without text the budget stays at its default, which leaves the computer's own budget in force. A
// number makes it Fixed: "30" gives 30 seconds, and "0" is accepted too.
bool parseBudget(const std::optional<std::string>& text, TurnBudget& budget, std::string& error) {
    budget = {};
    if (!text) return true;
    if (*text == "unlimited") {
        budget.kind = TurnBudget::Kind::Unlimited;
        return true;
    }
    long long seconds = 0;
    if (!parseInteger(*text, 0, kMaxBudgetSeconds, seconds)) {
        error = "--budget '" + *text + "': expected whole seconds or 'unlimited'";
        return false;
    }
    budget.kind = TurnBudget::Kind::Fixed;
    budget.seconds = static_cast<int>(seconds);
    return true;
}

// The fast search is the game's; the literal one, which tries every candidate in turn,
// is the reference it is checked against.
bool parseSearch(const std::optional<std::string>& text, SearchKind& search, std::string& error) {
    // An absent option means the fast search. On any other word `search` is left as it was.
    if (!text || *text == "fast") {
        search = SearchKind::Fast;
    } else if (*text == "literal") {
        search = SearchKind::Literal;
    } else {
        error = "--search '" + *text + "': expected 'fast' or 'literal'";
        return false;
    }
    return true;
}

// A false line is an answer, not an error: it prints {"true":false} and exits 0. Status 2 is for
// tokens that judgeLine will not judge.
int runLine(const CommandGiven& sub) {
    // Tokens are separated by white space, also inside one quoted argument.
    std::vector<std::string_view> tokens;
    // For example, the arguments "1 + 2" = 3 arrive as three words and become five tokens.
    for (const std::string& word : sub.words)
        for (std::string_view token : splitWords(word)) tokens.push_back(token);
    bool isTrue = false;
    std::string error;
    if (!judgeLine(tokens, isTrue, error)) return badInput(error);
    std::cout << lineJson(isTrue) << '\n';
    return 0;
}

int runJudge(const CommandGiven& sub) {
    const std::optional<std::string> moveText = optionValue(sub, "--move");
    if (sub.words.size() != 1 || !moveText)
        return badInput("judge: expected POSITION --move \"C R TILE, ...\"");
    std::vector<MoveTile> tiles;
    std::string error;
    // The move text is parsed before the position is loaded, so when both are bad the move is the
    // one reported.
    if (!parseMoveText(*moveText, tiles, error)) return badInput(error);
    GameState g;
    if (!loadPositionFile(sub.words[0], g, error)) return badInput(error);
    Judgement result;
    // False means that the move could not be judged at all. A refused move comes back in `result`
    // with accepted false, is printed and exits 0.
    if (!judgeMove(g, tiles, result, error)) return badInput(error);
    std::cout << judgementJson(result) << '\n';
    return 0;
}

// --budget and --search, as `move` and `selfplay` take them.
bool readBudget(const CommandGiven& sub, TurnBudget& budget, SearchKind& search,
                std::string& error) {
    // && stops at the first failure, so when both options are bad the budget is the one reported.
    return parseBudget(optionValue(sub, "--budget"), budget, error) &&
           parseSearch(optionValue(sub, "--search"), search, error);
}

int runMove(const CommandGiven& sub) {
    if (sub.words.size() != 1)
        return badInput(
            "move: expected POSITION [--budget SECONDS|unlimited] [--search fast|literal]");
    TurnBudget budget;
    std::string error;
    SearchKind search = SearchKind::Fast;
    // The options are checked before the position is read, so a mistyped one is reported without
    // consuming standard input.
    if (!readBudget(sub, budget, search, error)) return badInput(error);
    GameState g;
    if (!loadPositionFile(sub.words[0], g, error)) return badInput(error);
    // Nothing here clears this flag, so the turn is not cancelled from outside and its length
    // rests on the budget and the search.
    const std::atomic<bool> running{true};
    // One turn in a process of its own: a helper thread costs more to start, wake and join
    // than it saves on all but the heaviest turns, and a script that wants both cores runs
    // two positions at once.
    ComputerPlayer player(1);
    const PlayedTurn turn = playComputerTurn(g, budget, running, searchOf(search, player));
    // playComputerTurn has changed g by now, so this writes the position after the turn.
    std::cout << moveJson(turn, writePosition(g)) << '\n';
    return 0;
}

int runSelfplayCommand(const CommandGiven& sub) {
    if (!sub.words.empty()) return badInput("selfplay: unexpected '" + sub.words[0] + "'");
    const std::optional<std::string> seedText = optionValue(sub, "--seed");
    if (!seedText) return badInput("selfplay: --seed N is required");
    long long seed = 0;
    // The bounds are those of std::uint32_t, so the cast below keeps the value. A seed of
    // 4294967296 is refused here, where the cast would wrap it to 0.
    if (!parseInteger(*seedText, 0, 4294967295LL, seed))
        return badInput("selfplay: --seed '" + *seedText + "': expected 0 to 4294967295");
    long long games = 1;
    // `games` keeps its 1 when the option is absent, and the text is dereferenced only after the
    // test that it is there.
    if (const auto gamesText = optionValue(sub, "--games");
        gamesText && !parseInteger(*gamesText, 1, 1000000, games))
        return badInput("selfplay: --games '" + *gamesText + "': expected a count from 1");
    SelfplayOptions options;
    options.seed = static_cast<std::uint32_t>(seed);
    options.games = static_cast<int>(games);
    std::string error;
    if (!readBudget(sub, options.budget, options.search, error)) return badInput(error);
    // The arguments have been accepted by now, so a failure here exits 1 and not 2.
    if (!runSelfplay(options, std::cout, error)) {
        std::cerr << "zelqor-cli: selfplay: " << error << '\n';
        return 1;
    }
    return 0;
}

// Help comes first, so `move --help` works without a POSITION and even beside an unknown option.
// Unknown and repeated options are refused before a run function is called, which lets those
// functions use optionValue, the first value, as the sole one.
int runSubcommand(const Subcommand& subcommand, const CommandGiven& sub) {
    const std::string name(subcommand.name);
    if (hasFlag(sub, "-h,--help")) return printSubcommandHelp(subcommand);
    if (const std::string unknown = unknownOption(sub); !unknown.empty())
        return badInput(name + ": " + unknown);
    if (const std::string repeated = repeatedOption(sub); !repeated.empty())
        return badInput(name + ": " + repeated);
    if (name == "line") return runLine(sub);
    if (name == "judge") return runJudge(sub);
    if (name == "move") return runMove(sub);
    return runSelfplayCommand(sub);
}

}  // namespace

// Help and version are looked at before unknown words, and help wins when both are given. The try
// block spans the whole run, so an exception from parsing, loading or playing ends in a status and
// a line on standard error.
int runCli(int argc, char** argv) {
    try {
        if (argc < 2) return badInput(kUsage);
        CommandGiven given, sub;
        std::string error;
        // When a subcommand was reached its name goes in front, as in "move: option '--budget'
        // needs a value".
        if (!readCommandLine(commandShape(), argc, argv, given, sub, error))
            return badInput(given.subcommand ? *given.subcommand + ": " + error : error);
        if (hasFlag(given, "-h,--help")) return printHelp();
        if (hasFlag(given, "--version")) {
            std::cout << "zelqor-cli " << kVersion << '\n';
            return 0;
        }
        if (!given.unknown.empty()) {
            const std::string& word = given.unknown.front();
            // rfind from position 0 can match only at the start, so this tests for a leading dash
            // without searching the rest of the word.
            if (word.rfind("-", 0) == 0)
                return badInput("unknown option '" + word + "'; see zelqor-cli --help");
            return badInput("unknown subcommand '" + word + "'; " + kUsage);
        }
        // given.subcommand is an optional. When it is empty it equals no name, and control falls
        // through to the usage line.
        for (const Subcommand& subcommand : kSubcommands)
            if (given.subcommand == subcommand.name) return runSubcommand(subcommand, sub);
        return badInput(kUsage);
    } catch (const std::exception& e) {
        std::cerr << "zelqor-cli: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace zelqor
