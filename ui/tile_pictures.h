#pragma once
#include <array>

#include "game/tiles.h"

namespace zelqor {

constexpr int kTilePictureCount = 59;
constexpr int kTilePictureSize = 30;

// The tile code each picture shows, by picture index; the generator draws from this
// table and the painter looks pictures up in it.
inline constexpr std::array<TileCode, kTilePictureCount> kPictureCodes{
    // printed numbers 0..20
    1100, 1101, 1102, 1103, 2104, 2105, 2106, 2107, 2108, 2109, 3210, 4211, 3212, 6213, 4214, 4215,
    4216, 6217, 4218, 7219, 5220,
    // blank, printed operators and equals, dual operators
    666, 2434, 1999, 2332, 2433, 1441, 2331, 1342,
    // blanks standing for 0..20
    100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 210, 211, 212, 213, 214, 215, 216, 217, 218,
    219, 220,
    // blanks standing for operators and equals, resolved dual operators
    434, 999, 332, 433, 1434, 1433, 331, 1332, 1331};

// Picture index of a tile code; -1 when the code has no picture (0 included).
constexpr int pictureIndexFor(TileCode code) {
    if (code == 0) return -1;
    for (int i = 0; i < kTilePictureCount; ++i)
        if (kPictureCodes[i] == code) return i;
    return -1;
}

}  // namespace zelqor
