#pragma once
// Runs a program of the build as a user would from a shell, with nothing but standard C++:
// std::system, with standard input, output and error in files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace zelqor::test {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// The text of a file, read as text: on Windows, where programs end their lines with "\r\n",
// the lines end in "\n" as elsewhere.
inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One word of a command line, quoted for the shell std::system runs: cmd on Windows, whose
// programs split their command line by the C runtime's rules; sh elsewhere.
inline std::string quotedWord(const std::string& word) {
#if defined(_WIN32)
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
        } else {
            // Backslashes before a quote are doubled, and the quote escaped.
            if (c == '"') quoted.append(backslashes + 1, '\\');
            backslashes = 0;
        }
        quoted += c;
    }
    quoted.append(backslashes, '\\');  // doubled before the closing quote
    return quoted + "\"";
#else
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

// Files of this process alone, even beside other runs of the same test on the machine.
inline std::filesystem::path scratchBase() {
    static const std::string token = [] {
        std::random_device random;
        std::ostringstream text;
        text << std::hex << random() << random();
        return text.str();
    }();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test != nullptr
                                 ? std::string(test->test_suite_name()) + "." + test->name()
                                 : std::string("run");
    return std::filesystem::path(::testing::TempDir()) / ("zelqor_" + token + "_" + name);
}

// Runs `program` with `args` and `input` on standard input; `launcher`, a command line of
// its own, goes first (an emulator, when the tests run under one).
inline ProgramRun runProgram(const std::string& launcher, const std::string& program,
                             const std::vector<std::string>& args, const std::string& input = "") {
    const std::filesystem::path base = scratchBase();
    const std::string in = base.string() + ".in", out = base.string() + ".out",
                      err = base.string() + ".err";
    std::ofstream(in, std::ios::binary) << input;
    std::string command = launcher.empty() ? "" : launcher + " ";
    command += quotedWord(program);
    for (const std::string& arg : args) command += " " + quotedWord(arg);
    command += " <" + quotedWord(in) + " >" + quotedWord(out) + " 2>" + quotedWord(err);
#if defined(_WIN32)
    command = "\"" + command + "\"";  // cmd /c drops the outer quotes
#endif
    const int raw = std::system(command.c_str());
    ProgramRun run;
#if defined(_WIN32)
    run.status = raw;
#else
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    run.out = slurp(out);
    run.err = slurp(err);
    for (const std::string& file : {in, out, err}) std::filesystem::remove(file);
    return run;
}

}  // namespace zelqor::test
