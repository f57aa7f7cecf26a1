/*
 * Defines the tile set and the coding that packs points, class and identity into one integer. The
 * helpers take a code apart by division and remainder. The board may hold base codes from the
 * table or resolved ones, and baseCodeOf turns the second into the first, as tileKindOf requires.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace zelqor {

// points * 1000 + face; face = class * 100 + identity; 0 = no tile.
using TileCode = std::int32_t;

constexpr int kKindCount = 29;
constexpr int kSetSize = 100;
// Must equal the position of the blank in kTileKinds, which follows the numbers 0 to 20.
constexpr int kBlankKind = 21;

// Worth 0 points, and its class 6 fits none of the number, operator or equals tests until a face
// is chosen.
constexpr TileCode kBlank = 666;
constexpr TileCode kPlusMinus = 1342;
constexpr TileCode kTimesDivide = 1441;

struct TileKindInfo {
    std::string_view label;
    TileCode code;
    int count;  // tiles of this kind in the set
};

// The order here is the kind index of Bag, UnseenPool and unseenCounts, so moving a row changes
// what those stacks mean. The counts must add up to kSetSize.
inline constexpr std::array<TileKindInfo, kKindCount> kTileKinds{{
    {"0", 1100, 5},  {"1", 1101, 6},    {"2", 1102, 6},   {"3", 1103, 5},   {"4", 2104, 5},
    {"5", 2105, 4},  {"6", 2106, 4},    {"7", 2107, 4},   {"8", 2108, 4},   {"9", 2109, 4},
    {"10", 3210, 2}, {"11", 4211, 1},   {"12", 3212, 2},  {"13", 6213, 1},  {"14", 4214, 1},
    {"15", 4215, 1}, {"16", 4216, 1},   {"17", 6217, 1},  {"18", 4218, 1},  {"19", 7219, 1},
    {"20", 5220, 1}, {"Blank", 666, 4}, {"=", 1999, 11},  {"+", 2331, 4},   {"-", 2332, 4},
    {"x", 2433, 4},  {"%", 2434, 4},    {"+/-", 1342, 5}, {"x/%", 1441, 4},
}};

// For 4215 the four functions give 4 points, face 215, class 2 and identity 15.
constexpr int points(TileCode t) { return t / 1000; }
constexpr int face(TileCode t) { return t % 1000; }
constexpr int tileClass(TileCode t) { return face(t) / 100; }
constexpr int identity(TileCode t) { return face(t) % 100; }

constexpr bool isNumber(TileCode t) { return t != 0 && (tileClass(t) == 1 || tileClass(t) == 2); }
constexpr bool isOperator(TileCode t) { return t != 0 && (tileClass(t) == 3 || tileClass(t) == 4); }
constexpr bool isEquals(TileCode t) { return t != 0 && tileClass(t) == 9; }
// Points do not matter here: 331, 1331 and 2331 are all plus, while the unresolved 1342 is an
// operator but neither plus nor minus.
constexpr bool isPlus(TileCode t) { return t != 0 && tileClass(t) == 3 && identity(t) == 31; }
constexpr bool isMinus(TileCode t) { return t != 0 && tileClass(t) == 3 && identity(t) == 32; }
constexpr bool isTimesOrDivide(TileCode t) { return t != 0 && tileClass(t) == 4; }
constexpr bool isZero(TileCode t) { return t != 0 && face(t) == 100; }
constexpr bool isWildcard(TileCode t) {
    return t == kBlank || t == kPlusMinus || t == kTimesDivide;
}

// Number value of a number tile (0..20).
constexpr int numberValue(TileCode t) { return identity(t); }

// The tile a board code was laid from.
constexpr TileCode baseCodeOf(TileCode t) {
    if (t == 0) return 0;
    // Printed tiles other than the blank start at 1100, so a smaller code is a blank, resolved or
    // not. Zero must be handled before this.
    if (t < 1000) return kBlank;
    if (t == 1331 || t == 1332) return kPlusMinus;
    if (t == 1433 || t == 1434) return kTimesDivide;
    return t;
}

// Kind 0..28 of a base code; -1 for anything else.
constexpr int tileKindOf(TileCode t) {
    for (int k = 0; k < kKindCount; ++k)
        if (kTileKinds[k].code == t) return k;
    // Resolved codes such as 107 or 1331 are not in the table and end here.
    return -1;
}

// The 26 faces a blank can stand for, in the blank chooser's order.
inline constexpr std::array<TileCode, 26> kBlankChoices{100, 101, 102, 103, 104, 105, 106, 107, 108,
                                                        109, 210, 211, 212, 213, 214, 215, 216, 217,
                                                        218, 219, 220, 434, 999, 332, 433, 331};
// A resolved dual operator keeps its own 1 point, where a printed plus, 2331, has 2.
inline constexpr std::array<TileCode, 2> kPlusMinusChoices{1332, 1331};
inline constexpr std::array<TileCode, 2> kTimesDivideChoices{1434, 1433};

}  // namespace zelqor
