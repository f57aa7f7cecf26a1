#pragma once
#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zelqor {

// Command lines as zelqor-cli and zelqor-bench read them, with CLI11: an option's value is
// the word after it, whatever that word is; every value of an option given more than once is
// kept, for the caller to refuse or to take in turn; and an unknown option is kept for the
// caller to name, in the tool's own words.

// Sets `app` to read words as the tools do on every platform: no help flag of CLI11's own (each
// tool prints its own help), unknown options kept for the tool to name, and a word that begins
// with '/' a word, such as a path, not a Windows-style option. Subcommands added afterwards
// take the same.
void useToolConventions(CLI::App& app);

// Adds `--name VALUE` to `app`.
CLI::Option* addValueOption(CLI::App& app, const std::string& name);

// Every value given to the option `name` of `app`, in the order given.
std::vector<std::string> optionValues(const CLI::App& app, const std::string& name);

// The value of the option `name` of `app`, or nothing when it was not given; the first when it
// was given twice.
std::optional<std::string> optionValue(const CLI::App& app, const std::string& name);

// Reads argv into `app` and its subcommands. False with a one-line `error` when the last word
// is an option that has no value.
bool parseCommandLine(CLI::App& app, int argc, const char* const* argv, std::string& error);

// "unknown option '--x'" for the first unknown option `app` was given; empty when none was.
std::string unknownOption(const CLI::App& app);

// "option '--x' given twice" for the first option of `app` with a value that was given more
// than once; empty when none was.
std::string repeatedOption(const CLI::App& app);

}  // namespace zelqor
