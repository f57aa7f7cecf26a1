#pragma once
#include <array>
#include <cstdint>

#include "ai/listing/line_reader.h"
#include "ai/listing/meanings.h"
#include "game/tiles.h"

namespace zelqor {

// Every code a rack tile can be laid as, numbered so that a set of codes is a bit mask: the
// printed tiles and the wildcards' meanings.
using CodeMask = std::uint64_t;

struct CodeIds {
    static constexpr int kMaxCode = 8000;
    std::array<std::int8_t, kMaxCode> id{};
    std::array<TileCode, 64> code{};
    // Each code's class and identity, for the line reader.
    std::array<std::uint8_t, 64> tileClass{};
    std::array<std::uint8_t, 64> identity{};
    constexpr CodeIds() {
        for (auto& v : id) v = -1;
        int next = 0;
        for (const auto& kind : kTileKinds) {
            code[next] = kind.code;
            id[kind.code] = static_cast<std::int8_t>(next++);
        }
        for (TileCode wildcard : {kBlank, kTimesDivide, kPlusMinus}) {
            for (TileCode meaning : meaningsOf(wildcard)) {
                code[next] = meaning;
                id[meaning] = static_cast<std::int8_t>(next++);
            }
        }
        for (int i = 0; i < next; ++i) {
            tileClass[i] = static_cast<std::uint8_t>(zelqor::tileClass(code[i]));
            identity[i] = static_cast<std::uint8_t>(zelqor::identity(code[i]));
        }
    }
};
inline constexpr CodeIds kCodeIds{};
static_assert(kTileKinds.size() + kBlankChoices.size() + kTimesDivideChoices.size() +
                  kPlusMinusChoices.size() <=
              64);

constexpr CodeMask bitOf(TileCode code) { return CodeMask{1} << kCodeIds.id[code]; }

// A rack tile's meanings have consecutive code ids in meaning order, so the meanings a mask
// of codes allows are that mask shifted down by the first id.
constexpr bool meaningIdsConsecutive() {
    for (TileCode tile : {kBlank, kTimesDivide, kPlusMinus}) {
        const auto meanings = meaningsOf(tile);
        for (std::size_t m = 0; m < meanings.size(); ++m)
            if (kCodeIds.id[meanings[m]] != kCodeIds.id[meanings[0]] + static_cast<int>(m))
                return false;
    }
    return true;
}
static_assert(meaningIdsConsecutive());

// The codes of each form a line reader may expect next, of each number, and the equals.
struct FormCodes {
    std::array<CodeMask, 5> next{};
    std::array<CodeMask, 21> number{};
    CodeMask digits = 0;
    CodeMask twoDigits = 0;
    CodeMask numbers = 0;  // digits and two-digit tiles
    CodeMask equals = 0;
    constexpr FormCodes() {
        using Next = LineReader::Next;
        for (int id = 0; id < 64; ++id) {
            const TileCode code = kCodeIds.code[id];
            if (code == 0 || isWildcard(code)) continue;
            const CodeMask bit = CodeMask{1} << id;
            const int kind = tileClass(code);
            const auto allow = [&](Next n) { next[static_cast<int>(n)] |= bit; };
            if (kind == 1 || kind == 2) {
                number[identity(code)] |= bit;
                numbers |= bit;
                allow(Next::SideStart);
                allow(Next::Number);
                if (identity(code) != 0) allow(Next::NonZeroNumber);
                if (kind == 1) {
                    allow(Next::DigitOrSign);
                    digits |= bit;
                } else {
                    twoDigits |= bit;
                }
            } else {
                if (isMinus(code)) allow(Next::SideStart);
                allow(Next::DigitOrSign);
                allow(Next::Sign);
                if (kind == 9) equals |= bit;
            }
        }
    }
};
inline constexpr FormCodes kFormCodes{};

}  // namespace zelqor
