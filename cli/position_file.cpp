#include "cli/position_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cli/position.h"

namespace zelqor {
namespace {

// Why a file could not be read: a directory is named as one, whatever the system said.
std::string readFailure(const std::string& path, int errorNumber) {
    std::error_code ec;
    if (path != "-" && std::filesystem::is_directory(path, ec)) return ": it is a directory";
    return std::string(": ") + std::strerror(errorNumber);
}

// Reads the file at `path` ("-": standard input) into `text`, up to one byte past the bound.
// C's streams, not C++'s: a position is read once, in a process of its own, where setting up a
// file stream's locale costs more than reading the file.
bool readText(const std::string& path, std::string& text, std::string& error) {
    error = "cannot read position file '" + path + "'";
    const bool standardInput = path == "-";
    std::FILE* in = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        error += readFailure(path, errno);
        return false;
    }
    constexpr std::size_t kStep = 4096;
    text.clear();
    bool failed = false;
    while (text.size() <= kMaxPositionBytes) {
        const std::size_t had = text.size();
        text.resize(had + kStep);
        const std::size_t got = std::fread(text.data() + had, 1, kStep, in);
        text.resize(had + got);
        if (got < kStep) {
            failed = std::ferror(in) != 0;
            break;
        }
    }
    const int errorNumber = errno;
    if (!standardInput) std::fclose(in);
    if (failed) {
        error += readFailure(path, errorNumber);
        return false;
    }
    if (text.size() > kMaxPositionBytes) {
        error += ": longer than " + std::to_string(kMaxPositionBytes) + " bytes, no position is";
        return false;
    }
    return true;
}

}  // namespace

bool loadPositionFile(const std::string& path, GameState& g, std::string& error) {
    std::string text;
    if (!readText(path, text, error)) return false;
    PositionError fault;
    if (!readPosition(text, g, fault)) {
        error = "position line " + std::to_string(fault.line) + ": " + fault.message;
        return false;
    }
    return true;
}

}  // namespace zelqor
