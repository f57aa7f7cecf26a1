#include "game/clock.h"

#include <chrono>

namespace zelqor {

std::int64_t SystemClock::nowSeconds() {
    // Only differences are used, so a clock that never jumps serves best.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace zelqor
