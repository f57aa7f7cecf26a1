#pragma once
// What standard C++20 leaves to each compiler, in one place: a 128-bit integer, arithmetic
// that reports overflow, and a hint to inline. Each has a fallback in standard C++ below, which
// a build with ZELQOR_STANDARD_ONLY takes on every compiler, so that the fallbacks are built
// and tested where the extensions exist too.
#include <cstdint>
#include <limits>

#include "game/wide_int.h"

namespace zelqor {

// The standard fallbacks, also for tests that hold the extensions to them.
namespace standard {

inline bool addOverflows(std::int64_t a, std::int64_t b, std::int64_t& sum) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    sum = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
    return b > 0 ? a > kMax - b : a < kMin - b;
}

inline bool subtractOverflows(std::int64_t a, std::int64_t b, std::int64_t& difference) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    difference =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
    return b < 0 ? a > kMax + b : a < kMin + b;
}

inline bool multiplyOverflows(std::int64_t a, std::int64_t b, std::int64_t& product) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    product =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
    if (a > 0) return b > 0 ? a > kMax / b : b < kMin / a;
    return b > 0 ? a < kMin / b : a != 0 && b < kMax / a;
}

}  // namespace standard

#if defined(__SIZEOF_INT128__) && !defined(ZELQOR_STANDARD_ONLY)
__extension__ typedef __int128 Int128;
#else
using Int128 = WideInt;
#endif

// Each computes a result that wraps as two's complement does and tells whether it did.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(ZELQOR_STANDARD_ONLY)
inline bool addOverflows(std::int64_t a, std::int64_t b, std::int64_t& sum) {
    return __builtin_add_overflow(a, b, &sum);
}
inline bool subtractOverflows(std::int64_t a, std::int64_t b, std::int64_t& difference) {
    return __builtin_sub_overflow(a, b, &difference);
}
inline bool multiplyOverflows(std::int64_t a, std::int64_t b, std::int64_t& product) {
    return __builtin_mul_overflow(a, b, &product);
}
#else
using standard::addOverflows;
using standard::multiplyOverflows;
using standard::subtractOverflows;
#endif

}  // namespace zelqor

// A small function that a hot loop calls for every step, compiled into the loop where the
// compiler can be told so; elsewhere the compiler decides, as it does without the hint.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(ZELQOR_STANDARD_ONLY)
#define ZELQOR_ALWAYS_INLINE [[gnu::always_inline]]
#else
#define ZELQOR_ALWAYS_INLINE
#endif
