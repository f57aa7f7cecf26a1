#pragma once
#include <compare>
#include <cstdint>

namespace zelqor {

// A signed 128-bit integer in two's complement, in standard C++ for compilers that have no
// such type. It wraps as the compilers' own type does, divides with the same truncation
// toward zero, and is laid out as theirs, so records keep their size.
class alignas(16) WideInt {
public:
    constexpr WideInt() = default;
    constexpr WideInt(std::int64_t value)
        : low_(static_cast<std::uint64_t>(value)), high_(value < 0 ? ~std::uint64_t{0} : 0) {}

    // The low 64 bits, as a conversion of the compilers' type gives them.
    explicit constexpr operator std::int64_t() const { return static_cast<std::int64_t>(low_); }

    friend constexpr bool operator==(const WideInt&, const WideInt&) = default;
    friend constexpr std::strong_ordering operator<=>(const WideInt& a, const WideInt& b) {
        if (a.high_ != b.high_)
            return static_cast<std::int64_t>(a.high_) <=> static_cast<std::int64_t>(b.high_);
        return a.low_ <=> b.low_;
    }

    friend constexpr WideInt operator+(const WideInt& a, const WideInt& b) {
        const std::uint64_t low = a.low_ + b.low_;
        return {low, a.high_ + b.high_ + (low < a.low_ ? 1 : 0)};
    }
    friend constexpr WideInt operator-(const WideInt& a) { return WideInt{~a.low_, ~a.high_} + 1; }
    friend constexpr WideInt operator-(const WideInt& a, const WideInt& b) { return a + -b; }

    friend constexpr WideInt operator*(const WideInt& a, const WideInt& b) {
        WideInt product = multiplyWhole(a.low_, b.low_);
        product.high_ += a.low_ * b.high_ + a.high_ * b.low_;
        return product;
    }

    friend constexpr WideInt operator/(const WideInt& a, const WideInt& b) {
        WideInt quotient, remainder;
        divide(a, b, quotient, remainder);
        return quotient;
    }
    friend constexpr WideInt operator%(const WideInt& a, const WideInt& b) {
        WideInt quotient, remainder;
        divide(a, b, quotient, remainder);
        return remainder;
    }

    constexpr WideInt& operator+=(const WideInt& b) { return *this = *this + b; }
    constexpr WideInt& operator-=(const WideInt& b) { return *this = *this - b; }
    constexpr WideInt& operator*=(const WideInt& b) { return *this = *this * b; }
    constexpr WideInt& operator/=(const WideInt& b) { return *this = *this / b; }
    constexpr WideInt& operator%=(const WideInt& b) { return *this = *this % b; }

private:
    constexpr WideInt(std::uint64_t low, std::uint64_t high) : low_(low), high_(high) {}

    constexpr bool negative() const { return (high_ >> 63) != 0; }

    // The whole product of two 64-bit halves, from their 32-bit quarters.
    static constexpr WideInt multiplyWhole(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t mask = 0xFFFFFFFFu;
        const std::uint64_t lowLow = (a & mask) * (b & mask);
        const std::uint64_t highLow = (a >> 32) * (b & mask);
        const std::uint64_t lowHigh = (a & mask) * (b >> 32);
        const std::uint64_t highHigh = (a >> 32) * (b >> 32);
        const std::uint64_t middle = (lowLow >> 32) + (highLow & mask) + (lowHigh & mask);
        return {(middle << 32) | (lowLow & mask),
                highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32)};
    }

    // Division of the magnitudes, signs as C++ gives them: the quotient truncated toward
    // zero, the remainder with the sign of the dividend.
    static constexpr void divide(const WideInt& a, const WideInt& b, WideInt& quotient,
                                 WideInt& remainder) {
        const WideInt top = a.negative() ? -a : a;
        const WideInt bottom = b.negative() ? -b : b;
        if (top.high_ == 0 && bottom.high_ == 0) {  // the usual case, at the cost of one
            quotient = WideInt{top.low_ / bottom.low_, 0};
            remainder = WideInt{top.low_ % bottom.low_, 0};
        } else {
            quotient = remainder = WideInt{};
            for (int bit = 127; bit >= 0; --bit) {
                remainder = WideInt{remainder.low_ << 1 | top.bitAt(bit),
                                    remainder.high_ << 1 | remainder.low_ >> 63};
                if (!lessUnsigned(remainder, bottom)) {
                    remainder = remainder - bottom;
                    if (bit >= 64)
                        quotient.high_ |= std::uint64_t{1} << (bit - 64);
                    else
                        quotient.low_ |= std::uint64_t{1} << bit;
                }
            }
        }
        if (a.negative() != b.negative()) quotient = -quotient;
        if (a.negative()) remainder = -remainder;
    }

    constexpr std::uint64_t bitAt(int bit) const {
        return (bit >= 64 ? high_ >> (bit - 64) : low_ >> bit) & 1;
    }
    static constexpr bool lessUnsigned(const WideInt& a, const WideInt& b) {
        return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
    }

    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
};

}  // namespace zelqor
