// The tokens of `zelqor-cli line` through the equation check, compared with the exact
// evaluation of the line's grammar; a true line must also pass the search's line reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ai/listing/line_reader.h"
#include "cli/judge.h"
#include "cli/tile_tokens.h"
#include "cli/words.h"
#include "exact_line.h"
#include "fuzz_check.h"

using namespace zelqor;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto tokens = splitWords(text);
    bool isTrue = false;
    std::string error;
    if (!judgeLine(tokens, isTrue, error)) return 0;

    TileCode tiles[kLineLength] = {};
    for (std::size_t i = 0; i < tokens.size(); ++i) tiles[i] = *parseTileToken(tokens[i]);
    const int count = static_cast<int>(tokens.size());
    const bool exact = fuzz::exactLineTruth(tiles, count);
    require(isTrue == exact,
            std::string("the equation check says ") + (isTrue ? "true" : "false") +
                ", the exact evaluation " + (exact ? "true" : "false"),
            text);
    if (!exact) return 0;
    LineReader reader;
    bool read = true;
    for (int i = 0; i < count; ++i) read = read && reader.read(tiles[i]);
    require(read && reader.finish(), "the line reader refuses a true line", text);
    return 0;
}
