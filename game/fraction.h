#pragma once
#include "game/portable.h"

namespace zelqor {

// Exact value for the equation check. A line has at most 15 tiles, so every numerator
// and denominator stays below 10^13 once reduced; 128 bits leave room for the products
// taken before reduction.
struct Fraction {
    Int128 num = 0;
    Int128 den = 1;
};

Fraction makeFraction(Int128 num, Int128 den);
Fraction operator+(Fraction a, Fraction b);
Fraction operator*(Fraction a, Fraction b);
Fraction operator/(Fraction a, Fraction b);
Fraction operator-(Fraction a);
bool operator==(Fraction a, Fraction b);
inline bool isNegative(Fraction a) { return a.num < 0; }

}  // namespace zelqor
