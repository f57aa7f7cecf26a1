/*
 * Starts a program, waits for its end and measures the wall time between. timeProgram holds the
 * clock, and run, written once for Windows and once for POSIX systems, does the starting, waiting
 * and judging of the exit status. Both versions send output and errors to the null device, leave
 * standard input as the caller has it, and pass each argument as one word without a shell.
 */
#include "program_run.h"

#include <chrono>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;
#endif

namespace zelqor::bench {
namespace {

using Clock = std::chrono::steady_clock;

#if defined(_WIN32)

// One word of a command line, as the C runtime splits it back.
std::wstring quotedWord(const std::wstring& word) {
    // Always quoted, so that spaces and empty arguments survive as one word.
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        // Backslashes are copied as they come and only counted here, since they need doubling only
        // when a quote follows. For a\"b the count is 1 at the quote, two more backslashes are
        // added, and the result is "a\\\"b".
        if (c == L'\\') {
            ++backslashes;
        } else {
            // Backslashes before a quote are doubled, and the quote escaped.
            if (c == L'"') quoted.append(backslashes + 1, L'\\');
            backslashes = 0;
        }
        quoted += c;
    }
    // Without this, a word ending in a backslash would escape the closing quote and swallow the
    // next argument.
    quoted.append(backslashes, L'\\');  // doubled before the closing quote
    return quoted + L"\"";
}

std::wstring wide(const std::string& text) { return std::filesystem::path(text).wstring(); }

bool run(const std::filesystem::path& program, const std::vector<std::string>& args,
         std::string& error) {
    std::wstring line = quotedWord(program.wstring());
    for (const std::string& arg : args) line += L" " + quotedWord(wide(arg));
    // The TRUE makes the handle inheritable; the child could not write to it otherwise.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, hence the mutable buffer. Handles must be
    // inherited for the three standard ones to reach the child.
    const BOOL started = CreateProcessW(program.wstring().c_str(), line.data(), nullptr, nullptr,
                                        TRUE, 0, nullptr, nullptr, &startup, &process);
    // The child holds its own copy by now, so the parent's can go whether or not the start
    // succeeded.
    if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
    if (!started) {
        error = "cannot start '" + program.string() + "'";
        return false;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    // Starts as a failure, so that an exit code that cannot be read is not taken for success.
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (status != 0) {
        error = "'" + program.string() + "' exited with " + std::to_string(status);
        return false;
    }
    return true;
}

#else

bool run(const std::filesystem::path& program, const std::vector<std::string>& args,
         std::string& error) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    // Holds pointers into the strings of words, which must not be changed or resized until the
    // child is started. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // No shell: the words reach the program as they are.
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        // posix_spawn returns the error number itself, so errno is not consulted.
        error = "cannot start '" + program.string() + "': " + std::strerror(failed);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs; only then is it tried again.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) {
            error = "cannot wait for '" + program.string() + "'";
            return false;
        }
    // The exit status has a meaning only when the child ended by itself, so WIFEXITED is tested
    // first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "'" + program.string() + "' " +
                (WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                   : std::string("was killed"));
        return false;
    }
    return true;
}

#endif

}  // namespace

// The clock starts before the process is created, so start-up cost is part of the time. On failure
// seconds is left untouched.
bool timeProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                 double& seconds, std::string& error) {
    const Clock::time_point start = Clock::now();
    if (!run(program, args, error)) return false;
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return true;
}

}  // namespace zelqor::bench
