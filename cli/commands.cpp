#include "cli/commands.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/computer_move.h"
#include "cli/judge.h"
#include "cli/position.h"
#include "cli/selfplay.h"
#include "cli/tile_tokens.h"
#include "rules/equations.h"

namespace zelqor {
namespace {

constexpr int kBadInput = 2;
constexpr long long kMaxBudgetSeconds = 1000000;

constexpr const char* kUsage =
    "usage: zelqor-cli line TOKEN... | judge POSITION --move \"C R TILE, ...\" | "
    "move POSITION [--budget SECONDS|unlimited] [--search fast|literal] | "
    "selfplay --seed N [--games K] [--budget SECONDS|unlimited] [--search fast|literal]";

int badInput(const std::string& message) {
    std::cerr << "zelqor-cli: " << message << '\n';
    return kBadInput;
}

bool parseNumber(std::string_view text, long long low, long long high, long long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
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
    if (!parseNumber(*text, 0, kMaxBudgetSeconds, seconds)) {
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

bool readText(const std::string& path, std::string& text, std::string& error) {
    error = "cannot read position file '" + path + "'";
    try {
        if (path == "-") {
            text.assign(std::istreambuf_iterator<char>(std::cin), {});
            return true;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            error += ": it is a directory";
            return false;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error += std::string(": ") + std::strerror(errno);
            return false;
        }
        text.assign(std::istreambuf_iterator<char>(in), {});
        return true;
    } catch (const std::ios_base::failure& e) {  // the file buffer throws on a read error
        error += std::string(": ") + e.what();
        return false;
    }
}

bool loadPositionArgument(const std::string& path, GameState& g, std::string& error) {
    std::string text;
    if (!readText(path, text, error)) return false;
    PositionError fault;
    if (!readPosition(text, g, fault)) {
        error = "position line " + std::to_string(fault.line) + ": " + fault.message;
        return false;
    }
    return true;
}

int runLine(int argc, char** argv) {
    // Tokens are separated by white space, also inside one quoted argument.
    std::vector<std::string> tokens;
    for (int i = 2; i < argc; ++i) {
        std::istringstream words(argv[i]);
        for (std::string word; words >> word;) tokens.push_back(word);
    }
    const int count = static_cast<int>(tokens.size());
    if (count > kLineLength)
        return badInput("line: " + std::to_string(count) + " tokens, at most 15");
    std::array<TileCode, kLineLength> tiles{};
    for (int i = 0; i < count; ++i) {
        const std::string& token = tokens[i];
        const auto code = parseTileToken(token);
        const std::string name = "line: token " + std::to_string(i + 1) + " '" + token + "'";
        if (!code) return badInput(name + ": unknown tile");
        if (*code == 0) return badInput(name + ": an empty cell is not a tile");
        if (isWildcard(*code)) return badInput(name + ": unresolved tile (give its choice)");
        tiles[i] = *code;
    }
    std::array<EvalToken, kLineLength> scratch{};
    const bool isTrue = checkLine(tiles.data(), count, scratch);
    std::cout << "{\"true\":" << (isTrue ? "true" : "false") << "}\n";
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
    if (!loadPositionArgument(args.words[0], g, error)) return badInput(error);
    Judgement result;
    if (!judgeMove(g, tiles, result, error)) return badInput(error);
    std::cout << "{\"accepted\":" << (result.accepted ? "true" : "false")
              << ",\"score\":" << result.score << "}\n";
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
    if (!loadPositionArgument(args.words[0], g, error)) return badInput(error);
    const std::atomic<bool> running{true};
    const TurnReport report = playComputerTurn(g, budget, running);
    std::cout << turnReportJson(report, writePosition(g)) << '\n';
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
    if (!parseNumber(*seedText, 0, 4294967295LL, seed))
        return badInput("selfplay: --seed '" + *seedText + "': expected 0 to 4294967295");
    long long games = 1;
    if (const auto gamesText = option(args, "--games");
        gamesText && !parseNumber(*gamesText, 1, 1000000, games))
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
        if (command == "line") return runLine(argc, argv);
        if (command == "judge") return runJudge(argc, argv);
        if (command == "move") return runMove(argc, argv);
        if (command == "selfplay") return runSelfplayCommand(argc, argv);
        return badInput("unknown subcommand '" + command + "'; " + kUsage);
    } catch (const std::exception& e) {
        std::cerr << "zelqor-cli: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace zelqor
