// Any text is either refused with a line of it and a message, or read; what is read, printed
// canonically, reads again to the same text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/position.h"
#include "fuzz_check.h"

using namespace zelqor;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GameState g;
    PositionError error;
    if (!readPosition(text, g, error)) {
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        require(error.line >= 1 && error.line <= lines,
                "refused on line " + std::to_string(error.line) + " of " + std::to_string(lines),
                text);
        require(!error.message.empty() && error.message.find('\n') == std::string::npos,
                "a refusal is one line: '" + error.message + "'", text);
        return 0;
    }
    const std::string printed = writePosition(g);
    GameState again;
    require(readPosition(printed, again, error),
            "the printed position does not read: line " + std::to_string(error.line) + ": " +
                error.message + "\n" + printed,
            text);
    require(writePosition(again) == printed, "the printed position reads back differently", text);
    return 0;
}
