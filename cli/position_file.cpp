#include "cli/position_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/position.h"

namespace zelqor {
namespace {

// Reads `in` up to one byte past the bound; false when the text is longer than the bound.
bool readBounded(std::istream& in, std::string& text) {
    std::array<char, 1 << 16> chunk;
    text.clear();
    while (in && text.size() <= kMaxPositionBytes) {
        in.read(chunk.data(), chunk.size());
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    return text.size() <= kMaxPositionBytes;
}

bool readText(const std::string& path, std::string& text, std::string& error) {
    error = "cannot read position file '" + path + "'";
    const std::string tooLong =
        ": longer than " + std::to_string(kMaxPositionBytes) + " bytes, no position is";
    try {
        if (path == "-") {
            if (readBounded(std::cin, text)) return true;
            error += tooLong;
            return false;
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
        if (readBounded(in, text)) return true;
        error += tooLong;
        return false;
    } catch (const std::ios_base::failure& e) {  // the file buffer throws on a read error
        error += std::string(": ") + e.what();
        return false;
    }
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
