// The standard fallbacks of game/portable.h against what the compiler provides: in a build
// that has the extensions, any difference is a fault in a fallback.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/portable.h"

namespace zelqor {
namespace {

// Runs the fallbacks in namespace standard and WideInt over every pair of edge values and expects
// the same answers as the unqualified functions and Int128. Wide values are compared as decimal
// text, so both types pass through one template and a mismatch prints readably. A few constants
// with known answers back this up, since comparing two implementations alone would miss an error
// they share.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Around zero, around the square root of the range, and at its ends.
const std::vector<std::int64_t> kEdges = {
    0,           1,           -1,       2,        -2,       7,        -10,  3037000499, 3037000500,
    -3037000499, -3037000500, kMax / 2, kMin / 2, kMax - 1, kMin + 1, kMax, kMin};

// Builds the digits from the last to the first, dividing until nothing is left. A negative value
// stays negative and only the single digit is negated, so the most negative value never needs a
// positive counterpart.
template <typename Integer>
std::string decimal(Integer value) {
    // The loop below would produce no digits at all for zero.
    if (value == 0) return "0";
    const bool negative = value < 0;
    std::string digits;
    for (; value != 0; value /= 10) {
        const Integer digit = value % 10;
        digits.insert(
            digits.begin(),
            static_cast<char>('0' + static_cast<std::int64_t>(digit < 0 ? -digit : digit)));
    }
    return negative ? "-" + digits : digits;
}

template <typename Integer>
std::vector<std::string> arithmetic(std::int64_t a, std::int64_t b, std::int64_t c) {
    // Values beyond 64 bits, small enough that nothing below overflows.
    const Integer x = Integer{a} * b / 8 + c;
    // The largest square is 2^126, and dividing by 8 brings it to 2^123, so even the factor of 5
    // below stays under 2^127.
    const Integer y = Integer{c} * c / 8 - a;
    std::vector<std::string> results = {decimal(x),  decimal(y),     decimal(x + y), decimal(x - y),
                                        decimal(-x), decimal(x * 3), decimal(y * -5)};
    // Zero divisors are skipped. If the two types disagreed on whether y is zero, the lists would
    // differ in length and the comparison would fail.
    if (y != 0) results.insert(results.end(), {decimal(x / y), decimal(x % y)});
    if (c != 0) results.insert(results.end(), {decimal(x / c), decimal(x % c)});
    results.push_back(x < y ? "less" : x == y ? "equal" : "greater");
    return results;
}

TEST(Portable, WideIntegerAgreesWithTheCompilers) {
    for (const std::int64_t a : kEdges)
        for (const std::int64_t b : kEdges)
            for (const std::int64_t c :
                 {std::int64_t{0}, std::int64_t{-3}, std::int64_t{1} << 40, kMin, kMax})
                EXPECT_EQ(arithmetic<WideInt>(a, b, c), arithmetic<Int128>(a, b, c))
                    << a << " " << b << " " << c;
    // These expected values do not depend on Int128; the second is 2^126 / -2 = -2^125.
    EXPECT_EQ(decimal(WideInt{kMax} * kMax), "85070591730234615847396907784232501249");
    EXPECT_EQ(decimal(WideInt{kMin} * kMin / -2), "-42535295865117307932921825928971026432");
}

TEST(Portable, OverflowChecksAgreeWithTheCompilers) {
    for (const std::int64_t a : kEdges) {
        for (const std::int64_t b : kEdges) {
            std::int64_t expected = 0, actual = 0;
            EXPECT_EQ(standard::addOverflows(a, b, actual), addOverflows(a, b, expected))
                << a << " + " << b;
            // The stored result is compared after overflows too, so a fallback has to leave the
            // same value as its counterpart, not just the same flag.
            EXPECT_EQ(actual, expected) << a << " + " << b;
            EXPECT_EQ(standard::subtractOverflows(a, b, actual), subtractOverflows(a, b, expected))
                << a << " - " << b;
            EXPECT_EQ(actual, expected) << a << " - " << b;
            EXPECT_EQ(standard::multiplyOverflows(a, b, actual), multiplyOverflows(a, b, expected))
                << a << " * " << b;
            EXPECT_EQ(actual, expected) << a << " * " << b;
        }
    }
    std::int64_t out = 0;
    // 3037000500 squared is 9223372037000250000, just above the maximum 9223372036854775807, while
    // 3037000499 squared still fits.
    EXPECT_TRUE(standard::multiplyOverflows(3037000500, 3037000500, out));
    EXPECT_FALSE(standard::multiplyOverflows(3037000499, 3037000499, out));
    EXPECT_TRUE(standard::addOverflows(kMax, 1, out));
    EXPECT_TRUE(standard::subtractOverflows(kMin, 1, out));
}

}  // namespace
}  // namespace zelqor
