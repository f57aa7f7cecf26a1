/*
 * Does exact arithmetic on fractions in lowest terms. Sums, products and quotients pass through
 * makeFraction, and equality depends on that because it compares the parts directly.
 */
#include "game/fraction.h"

namespace zelqor {
namespace {
Int128 absolute(Int128 v) { return v < 0 ? -v : v; }
Int128 gcd(Int128 a, Int128 b) {
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}
}  // namespace

Fraction makeFraction(Int128 num, Int128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // For 6/-4 the signs have become -6/4, the divisor is 2 and the result -3/2. A zero numerator
    // gives 0/1.
    Int128 g = gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    return {num, den};
}

Fraction operator+(Fraction a, Fraction b) {
    return makeFraction(a.num * b.den + b.num * a.den, a.den * b.den);
}
Fraction operator*(Fraction a, Fraction b) { return makeFraction(a.num * b.num, a.den * b.den); }
// A negative divisor puts its sign in the denominator; makeFraction moves it up.
Fraction operator/(Fraction a, Fraction b) { return makeFraction(a.num * b.den, a.den * b.num); }
Fraction operator-(Fraction a) { return {-a.num, a.den}; }
bool operator==(Fraction a, Fraction b) { return a.num == b.num && a.den == b.den; }

}  // namespace zelqor
