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
constexpr long long kMaxBudgetSeconds = 1000000;

constexpr const char* kUsage =
    "usage: zelqor-cli line TOKEN... | judge POSITION --move \"C R TILE, ...\" | "
    "move POSITION [--budget SECONDS|unlimited] [--search fast|literal] | "
    "selfplay --seed N [--games K] [--budget SECONDS|unlimited] [--search fast|literal]";

// A subcommand: its name, the options it takes (each with a value) and its help.
struct Subcommand {
    std::string_view name;
    std::array<std::string_view, 4> options;
    std::string_view synopsis;
    std::string_view text;
};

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
    for (const Subcommand& help : kSubcommands) {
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

int printSubcommandHelp(const Subcommand& help) {
    std::cout << "usage: zelqor-cli " << help.synopsis << "\n" << help.text << '\n' << kHelpFooter;
    return 0;
}

int badInput(const std::string& message) {
    std::cerr << "zelqor-cli: " << message << '\n';
    return kBadInput;
}

// What a subcommand was given, as CLI11 reads it: the words that are not options, and
// whether its help was asked for; the values of its options stay with its app.
struct Given {
    const Subcommand* subcommand = nullptr;
    CLI::App* app = nullptr;
    std::vector<std::string> words;
    bool help = false;
};

// The command line. Help is printed from kSubcommands, so the flags that ask for it are plain
// flags here.
struct CommandLine {
    CLI::App app{"zelqor-cli"};
    bool help = false;
    bool version = false;
    std::array<Given, std::size(kSubcommands)> given;
};

void describe(CommandLine& line) {
    useToolConventions(line.app);  // an unknown subcommand or option is named below
    line.app.add_flag("-h,--help", line.help);
    line.app.add_flag("--version", line.version);
    for (std::size_t i = 0; i < line.given.size(); ++i) {
        Given& given = line.given[i];
        given.subcommand = &kSubcommands[i];
        given.app = line.app.add_subcommand(std::string(given.subcommand->name));
        given.app->add_flag("-h,--help", given.help);
        given.app->add_option("words", given.words);
        for (std::string_view option : given.subcommand->options)
            if (!option.empty()) addValueOption(*given.app, std::string(option));
    }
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

int runLine(const Given& sub) {
    // Tokens are separated by white space, also inside one quoted argument.
    std::vector<std::string_view> tokens;
    for (const std::string& word : sub.words)
        for (std::string_view token : splitWords(word)) tokens.push_back(token);
    bool isTrue = false;
    std::string error;
    if (!judgeLine(tokens, isTrue, error)) return badInput(error);
    std::cout << lineJson(isTrue) << '\n';
    return 0;
}

int runJudge(const Given& sub) {
    const std::optional<std::string> moveText = optionValue(*sub.app, "--move");
    if (sub.words.size() != 1 || !moveText)
        return badInput("judge: expected POSITION --move \"C R TILE, ...\"");
    std::vector<MoveTile> tiles;
    std::string error;
    if (!parseMoveText(*moveText, tiles, error)) return badInput(error);
    GameState g;
    if (!loadPositionFile(sub.words[0], g, error)) return badInput(error);
    Judgement result;
    if (!judgeMove(g, tiles, result, error)) return badInput(error);
    std::cout << judgementJson(result) << '\n';
    return 0;
}

// --budget and --search, as `move` and `selfplay` take them.
bool readBudget(const Given& sub, TurnBudget& budget, std::string& error) {
    return parseBudget(optionValue(*sub.app, "--budget"), budget, error) &&
           parseSearch(optionValue(*sub.app, "--search"), budget, error);
}

int runMove(const Given& sub) {
    if (sub.words.size() != 1)
        return badInput(
            "move: expected POSITION [--budget SECONDS|unlimited] [--search fast|literal]");
    TurnBudget budget;
    std::string error;
    if (!readBudget(sub, budget, error)) return badInput(error);
    GameState g;
    if (!loadPositionFile(sub.words[0], g, error)) return badInput(error);
    const std::atomic<bool> running{true};
    const PlayedTurn turn = playComputerTurn(g, budget, running);
    std::cout << moveJson(turn, writePosition(g)) << '\n';
    return 0;
}

int runSelfplayCommand(const Given& sub) {
    if (!sub.words.empty()) return badInput("selfplay: unexpected '" + sub.words[0] + "'");
    const std::optional<std::string> seedText = optionValue(*sub.app, "--seed");
    if (!seedText) return badInput("selfplay: --seed N is required");
    long long seed = 0;
    if (!parseInteger(*seedText, 0, 4294967295LL, seed))
        return badInput("selfplay: --seed '" + *seedText + "': expected 0 to 4294967295");
    long long games = 1;
    if (const auto gamesText = optionValue(*sub.app, "--games");
        gamesText && !parseInteger(*gamesText, 1, 1000000, games))
        return badInput("selfplay: --games '" + *gamesText + "': expected a count from 1");
    SelfplayOptions options;
    options.seed = static_cast<std::uint32_t>(seed);
    options.games = static_cast<int>(games);
    std::string error;
    if (!readBudget(sub, options.budget, error)) return badInput(error);
    if (!runSelfplay(options, std::cout, error)) {
        std::cerr << "zelqor-cli: selfplay: " << error << '\n';
        return 1;
    }
    return 0;
}

int runSubcommand(const Given& sub) {
    const std::string name(sub.subcommand->name);
    if (sub.help) return printSubcommandHelp(*sub.subcommand);
    if (const std::string unknown = unknownOption(*sub.app); !unknown.empty())
        return badInput(name + ": " + unknown);
    if (const std::string repeated = repeatedOption(*sub.app); !repeated.empty())
        return badInput(name + ": " + repeated);
    if (name == "line") return runLine(sub);
    if (name == "judge") return runJudge(sub);
    if (name == "move") return runMove(sub);
    return runSelfplayCommand(sub);
}

}  // namespace

int runCli(int argc, char** argv) {
    try {
        if (argc < 2) return badInput(kUsage);
        CommandLine line;
        describe(line);
        std::string error;
        if (!parseCommandLine(line.app, argc, argv, error)) {
            const std::vector<CLI::App*> chosen = line.app.get_subcommands();
            return badInput(chosen.empty() ? error : chosen.front()->get_name() + ": " + error);
        }
        if (line.help) return printHelp();
        if (line.version) {
            std::cout << "zelqor-cli " << kVersion << '\n';
            return 0;
        }
        if (const std::vector<std::string> unknown = line.app.remaining(); !unknown.empty()) {
            if (unknown.front().rfind("-", 0) == 0)
                return badInput("unknown option '" + unknown.front() + "'; see zelqor-cli --help");
            return badInput("unknown subcommand '" + unknown.front() + "'; " + kUsage);
        }
        for (const Given& given : line.given)
            if (given.app->parsed()) return runSubcommand(given);
        return badInput(kUsage);
    } catch (const std::exception& e) {
        std::cerr << "zelqor-cli: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace zelqor
