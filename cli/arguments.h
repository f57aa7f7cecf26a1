#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zelqor {

// Command lines as zelqor-cli and zelqor-bench read them, with CLI11 (in arguments.cpp alone,
// as it is slow to compile): an option's value is the word after it, whatever that word is;
// every value of an option given more than once is kept, for the tool to refuse or to take in
// turn; an unknown option is kept for the tool to name in its own words; and a word that
// begins with '/' is a word, such as a path, on Windows too. Help is each tool's own.

// What a command takes: flags (each its names, such as "-h,--help"), options with a value,
// whether words that are not options, and subcommands of the same kind, each with its name.
struct CommandShape {
    std::string name;
    std::vector<std::string> flags;
    std::vector<std::string> options;
    bool takesWords = false;
    std::vector<CommandShape> subcommands;
};

// What a command was given.
struct CommandGiven {
    std::vector<std::string> flags;                          // as named in the shape
    std::map<std::string, std::vector<std::string>> values;  // by option, in the order given
    std::vector<std::string> words;                          // when it takes words
    std::vector<std::string> unknown;                        // unknown options, unknown words
    std::optional<std::string> subcommand;                   // the one given, by name
};

// Reads argv by `shape` into `given`, and into `subcommand` what the subcommand named in
// `given.subcommand` was given. False with a one-line `error` when the last word is an option
// that has no value.
bool readCommandLine(const CommandShape& shape, int argc, const char* const* argv,
                     CommandGiven& given, CommandGiven& subcommand, std::string& error);

// Whether the flag named `flag` in the shape was given.
bool hasFlag(const CommandGiven& given, const std::string& flag);

// Every value given to `option`, in order; none when it was not given.
std::vector<std::string> optionValues(const CommandGiven& given, const std::string& option);

// The value of `option`, or nothing when it was not given; the first when it was given twice.
std::optional<std::string> optionValue(const CommandGiven& given, const std::string& option);

// "unknown option '--x'" for the first unknown option or word; empty when there is none.
std::string unknownOption(const CommandGiven& given);

// "option '--x' given twice" for an option given more than once; empty when none was.
std::string repeatedOption(const CommandGiven& given);

}  // namespace zelqor
