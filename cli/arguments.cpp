#include "cli/arguments.h"

namespace zelqor {

void useToolConventions(CLI::App& app) {
    app.set_help_flag();
    app.allow_extras();
    app.allow_windows_style_options(false);
}

CLI::Option* addValueOption(CLI::App& app, const std::string& name) {
    return app.add_option(name)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::vector<std::string> optionValues(const CLI::App& app, const std::string& name) {
    return app.get_option(name)->results();
}

std::optional<std::string> optionValue(const CLI::App& app, const std::string& name) {
    const std::vector<std::string> values = optionValues(app, name);
    if (values.empty()) return std::nullopt;
    return values.front();
}

bool parseCommandLine(CLI::App& app, int argc, const char* const* argv, std::string& error) {
    try {
        app.parse(argc, argv);
        return true;
    } catch (const CLI::ArgumentMismatch&) {
        // A value is taken from the next word whatever it is, so only the last can lack one.
        error = "option '" + std::string(argv[argc - 1]) + "' needs a value";
    } catch (const CLI::ParseError& e) {
        error = e.what();
    }
    return false;
}

std::string unknownOption(const CLI::App& app) {
    const std::vector<std::string> unknown = app.remaining();
    return unknown.empty() ? std::string() : "unknown option '" + unknown.front() + "'";
}

std::string repeatedOption(const CLI::App& app) {
    for (const CLI::Option* option : app.get_options())
        if (!option->get_positional() && option->get_expected_min() > 0 && option->count() > 1)
            return "option '" + option->get_name() + "' given twice";
    return {};
}

}  // namespace zelqor
