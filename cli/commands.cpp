#include "cli/commands.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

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
constexpr long long kMaxBudgetSeconds = 1000000;

constexpr const char* kUsage =
    "usage: zelqor-cli line TOKEN... | judge POSITION --move \"C R TILE, ...\" | "
    "move POSITION [--budget SECONDS|unlimited] [--search fast|literal] | "
    "selfplay --seed N [--games K] [--budget SECONDS|unlimited] [--search fast|literal]";

struct SubcommandHelp {
    std::string_view name;
    std::string_view synopsis;
    std::string_view text;
};

constexpr SubcommandHelp kHelp[] = {
    {"line", "line TOKEN...",
     "Judges one line of resolved tiles with the equation check alone and prints\n"
     "{\"true\":true} or {\"true\":false}. At most 15 tokens; '.', '?', '+/-' and 'x/%'\n"
     "are refused.\n"},
    {"judge", "judge POSITION --move \"C R TILE, ...\"",
     "The human is to move in POSITION: lays the tiles from the player rack at column C,\n"
     "row R, and prints what Submit decides and scores, {\"accepted\":true,\"score\":23}.\n"
     "A blank is written with its choice (?7), a dual operator too (+/-:-).\n"},
    {"move", "move POSITION [--budget SECONDS|unlimited] [--search fast|literal]",
     "The computer is to move in POSITION: runs its whole turn and prints the action,\n"
     "the tiles laid or returned, the messages shown and the position afterwards.\n"
     "  --budget   replaces the computer's own time budget; 'unlimited' removes it\n"
     "  --search   'literal' tries every candidate in turn; the default 'fast' plays\n"
     "             the same move sooner\n"},
    {"selfplay",
     "selfplay --seed N [--games K] [--budget SECONDS|unlimited] [--search fast|literal]",
     "The computer plays both sides of K games (default 1), game k dealt from seed\n"
     "N + k - 1, and prints every turn as `move` does, then each game's final scores.\n"},
};

constexpr const char* kHelpFooter =
    "POSITION is a file in the position format, or - for standard input. Every subcommand\n"
    "prints one JSON object per line and exits 0; bad input exits 2 with one line on\n"
    "standard error. See zelqor-cli(6).\n";

bool isHelp(std::string_view word) { return word == "--help" || word == "-h"; }

int printHelp() {
    std::cout << "usage: zelqor-cli SUBCOMMAND ARGUMENTS...\n"
                 "       zelqor-cli [SUBCOMMAND] --help | --version\n"
                 "Judges lines and moves and lets the computer play positions.\n";
    for (const SubcommandHelp& help : kHelp) {
        std::cout << "\nzelqor-cli " << help.synopsis << '\n';
        for (std::string_view text = help.text; !text.empty();) {
            const std::size_t end = text.find('\n') + 1;
            std::cout << "    " << text.substr(0, end);
            text.remove_prefix(end);
        }
    }
    std::cout << '\n' << kHelpFooter;
    return 0;
}

int printSubcommandHelp(const SubcommandHelp& help) {
    std::cout << "usage: zelqor-cli " << help.synopsis << "\n" << help.text << '\n' << kHelpFooter;
    return 0;
}

// --help or -h among a subcommand's arguments, not as the value of an option.
bool wantsHelp(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (isHelp(word)) return true;
        if (word.size() > 2 && word.rfind("--", 0) == 0) ++i;  // its value
    }
    return false;
}

const SubcommandHelp* helpFor(std::string_view name) {
    for (const SubcommandHelp& help : kHelp)
        if (help.name == name) return &help;
    return nullptr;
}

int badInput(const std::string& message) {
    std::cerr << "zelqor-cli: " << message << '\n';
    return kBadInput;
}

// Options of the form --name VALUE, and the words that are not options.
struct Arguments {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> options;
};

// Splits argv[first..] into words and the options in `known`; false with `error` on an
// unknown option, a missing value or an option given twice.
bool splitArguments(int argc, char** argv, int first, std::initializer_list<const char*> known,
                    Arguments& args, std::string& error) {
    for (int i = first; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.size() > 2 && word.rfind("--", 0) == 0) {
            bool isKnown = false;
            for (const char* name : known) isKnown = isKnown || word == name;
            if (!isKnown) {
                error = "unknown option '" + word + "'";
                return false;
            }
            if (i + 1 >= argc) {
                error = "option '" + word + "' needs a value";
                return false;
            }
            for (const auto& [name, value] : args.options)
                if (name == word) {
                    error = "option '" + word + "' given twice";
                    return false;
                }
            args.options.emplace_back(word, argv[++i]);
        } else {
            args.words.push_back(word);
        }
    }
    return true;
}

std::optional<std::string> option(const Arguments& args, std::string_view name) {
    for (const auto& [key, value] : args.options)
        if (key == name) return value;
    return std::nullopt;
}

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
bool parseSearch(const std::optional<std::string>& text, TurnBudget& budget, std::string& error) {
    if (!text || *text == "fast") {
        budget.search = TurnBudget::Search::Fast;
    } else if (*text == "literal") {
        budget.search = TurnBudget::Search::Literal;
    } else {
        error = "--search '" + *text + "': expected 'fast' or 'literal'";
        return false;
    }
    return true;
}

int runLine(int argc, char** argv) {
    // Tokens are separated by white space, also inside one quoted argument.
    std::vector<std::string_view> tokens;
    for (int i = 2; i < argc; ++i)
        for (std::string_view word : splitWords(argv[i])) tokens.push_back(word);
    bool isTrue = false;
    std::string error;
    if (!judgeLine(tokens, isTrue, error)) return badInput(error);
    std::cout << lineJson(isTrue) << '\n';
    return 0;
}

int runJudge(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!splitArguments(argc, argv, 2, {"--move"}, args, error)) return badInput("judge: " + error);
    const auto moveText = option(args, "--move");
    if (args.words.size() != 1 || !moveText)
        return badInput("judge: expected POSITION --move \"C R TILE, ...\"");
    std::vector<MoveTile> tiles;
    if (!parseMoveText(*moveText, tiles, error)) return badInput(error);
    GameState g;
    if (!loadPositionFile(args.words[0], g, error)) return badInput(error);
    Judgement result;
    if (!judgeMove(g, tiles, result, error)) return badInput(error);
    std::cout << judgementJson(result) << '\n';
    return 0;
}

int runMove(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!splitArguments(argc, argv, 2, {"--budget", "--search"}, args, error))
        return badInput("move: " + error);
    if (args.words.size() != 1)
        return badInput(
            "move: expected POSITION [--budget SECONDS|unlimited] [--search fast|literal]");
    TurnBudget budget;
    if (!parseBudget(option(args, "--budget"), budget, error)) return badInput(error);
    if (!parseSearch(option(args, "--search"), budget, error)) return badInput(error);
    GameState g;
    if (!loadPositionFile(args.words[0], g, error)) return badInput(error);
    const std::atomic<bool> running{true};
    const PlayedTurn turn = playComputerTurn(g, budget, running);
    std::cout << moveJson(turn, writePosition(g)) << '\n';
    return 0;
}

int runSelfplayCommand(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!splitArguments(argc, argv, 2, {"--seed", "--games", "--budget", "--search"}, args, error))
        return badInput("selfplay: " + error);
    if (!args.words.empty()) return badInput("selfplay: unexpected '" + args.words[0] + "'");
    const auto seedText = option(args, "--seed");
    if (!seedText) return badInput("selfplay: --seed N is required");
    long long seed = 0;
    if (!parseInteger(*seedText, 0, 4294967295LL, seed))
        return badInput("selfplay: --seed '" + *seedText + "': expected 0 to 4294967295");
    long long games = 1;
    if (const auto gamesText = option(args, "--games");
        gamesText && !parseInteger(*gamesText, 1, 1000000, games))
        return badInput("selfplay: --games '" + *gamesText + "': expected a count from 1");
    SelfplayOptions options;
    options.seed = static_cast<std::uint32_t>(seed);
    options.games = static_cast<int>(games);
    if (!parseBudget(option(args, "--budget"), options.budget, error)) return badInput(error);
    if (!parseSearch(option(args, "--search"), options.budget, error)) return badInput(error);
    if (!runSelfplay(options, std::cout, error)) {
        std::cerr << "zelqor-cli: selfplay: " << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int runCli(int argc, char** argv) {
    try {
        if (argc < 2) return badInput(kUsage);
        const std::string command = argv[1];
        if (isHelp(command)) return printHelp();
        if (command == "--version") {
            std::cout << "zelqor-cli " << kVersion << '\n';
            return 0;
        }
        const SubcommandHelp* help = helpFor(command);
        if (help == nullptr) {
            if (command.rfind("-", 0) == 0)
                return badInput("unknown option '" + command + "'; see zelqor-cli --help");
            return badInput("unknown subcommand '" + command + "'; " + kUsage);
        }
        if (wantsHelp(argc, argv)) return printSubcommandHelp(*help);
        if (command == "line") return runLine(argc, argv);
        if (command == "judge") return runJudge(argc, argv);
        if (command == "move") return runMove(argc, argv);
        return runSelfplayCommand(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "zelqor-cli: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace zelqor
