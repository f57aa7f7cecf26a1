#pragma once
#include <cstdint>

namespace zelqor {

// Exact value for the equation check. A line has at most 15 tiles, so every numerator
// and denominator stays below 10^13 once reduced; 128 bits leave room for the products
// taken before reduction.
struct Fraction {
    __int128 num = 0;
    __int128 den = 1;
};

Fraction makeFraction(__int128 num, __int128 den);
Fraction operator+(Fraction a, Fraction b);
Fraction operator*(Fraction a, Fraction b);
Fraction operator/(Fraction a, Fraction b);
Fraction operator-(Fraction a);
bool operator==(Fraction a, Fraction b);
inline bool isNegative(Fraction a) { return a.num < 0; }

}  // namespace zelqor
