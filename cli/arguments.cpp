/*
 * Turns argv into plain records of flags, values and words by running CLI11 over a description
 * that the caller supplies. readCommandLine registers the shape with describe, parses, and then
 * collect copies the results out, since the CLI11 objects die when it returns. Words are the
 * exception: CLI11 writes them straight into the record. The lookups further down read the
 * finished record and leave it to the caller to turn a complaint into an exit.
 */
#include "cli/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace zelqor {
namespace {

void describe(CLI::App& app, const CommandShape& shape, CommandGiven& given) {
    for (const std::string& flag : shape.flags) app.add_flag(flag);
    for (const std::string& option : shape.options)
        app.add_option(option)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    if (shape.takesWords) app.add_option("words", given.words);
}

void collect(const CLI::App& app, const CommandShape& shape, CommandGiven& given) {
    // One name is enough for the lookup, so the part after the last comma is used: "-h,--help"
    // gives "--help". Without a comma find_last_of returns npos, npos + 1 wraps to 0 and the whole
    // name stays.
    for (const std::string& flag : shape.flags)
        if (app.get_option(flag.substr(flag.find_last_of(',') + 1))->count() > 0)
            given.flags.push_back(flag);
    for (const std::string& option : shape.options)
        if (const CLI::Option* read = app.get_option(option); read->count() > 0)
            given.values[option] = read->results();
    given.unknown = app.remaining();
}

}  // namespace

bool readCommandLine(const CommandShape& shape, int argc, const char* const* argv,
                     CommandGiven& given, CommandGiven& subcommand, std::string& error) {
    CLI::App app{shape.name};
    // Drops CLI11's built-in help flag, which would clash with a "-h,--help" in the shape.
    app.set_help_flag();
    app.allow_extras();
    app.allow_windows_style_options(false);  // subcommands added below take the same
    describe(app, shape, given);
    std::vector<CLI::App*> subcommands;
    for (const CommandShape& sub : shape.subcommands) {
        subcommands.push_back(app.add_subcommand(sub.name));
        describe(*subcommands.back(), sub, subcommand);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ArgumentMismatch&) {
        // A value is taken from the next word whatever it is, so only the last can lack one.
        error = "option '" + std::string(argv[argc - 1]) + "' needs a value";
        // collect has not run at this point, so the subcommand is named here for the caller to put
        // before the error.
        const auto chosen = app.get_subcommands();
        if (!chosen.empty()) given.subcommand = chosen.front()->get_name();
        return false;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return false;
    }
    collect(app, shape, given);
    // subcommands and shape.subcommands share their indexes, as one was built in the order of the
    // other.
    for (std::size_t i = 0; i < subcommands.size(); ++i) {
        if (!subcommands[i]->parsed()) continue;
        given.subcommand = shape.subcommands[i].name;
        collect(*subcommands[i], shape.subcommands[i], subcommand);
    }
    return true;
}

bool hasFlag(const CommandGiven& given, const std::string& flag) {
    return std::find(given.flags.begin(), given.flags.end(), flag) != given.flags.end();
}

std::vector<std::string> optionValues(const CommandGiven& given, const std::string& option) {
    const auto found = given.values.find(option);
    return found == given.values.end() ? std::vector<std::string>{} : found->second;
}

std::optional<std::string> optionValue(const CommandGiven& given, const std::string& option) {
    const auto found = given.values.find(option);
    if (found == given.values.end() || found->second.empty()) return std::nullopt;
    return found->second.front();
}

std::string unknownOption(const CommandGiven& given) {
    return given.unknown.empty() ? std::string() : "unknown option '" + given.unknown.front() + "'";
}

// The values are in a map, so with several repeated options the first in sorted order is named.
std::string repeatedOption(const CommandGiven& given) {
    for (const auto& [option, values] : given.values)
        if (values.size() > 1) return "option '" + option + "' given twice";
    return {};
}

}  // namespace zelqor
