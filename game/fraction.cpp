#include "game/fraction.h"

namespace zelqor {
namespace {
__int128 absolute(__int128 v) { return v < 0 ? -v : v; }
__int128 gcd(__int128 a, __int128 b) {
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        __int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}
}  // namespace

Fraction makeFraction(__int128 num, __int128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 g = gcd(num, den);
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
Fraction operator/(Fraction a, Fraction b) { return makeFraction(a.num * b.den, a.den * b.num); }
Fraction operator-(Fraction a) { return {-a.num, a.den}; }
bool operator==(Fraction a, Fraction b) { return a.num == b.num && a.den == b.den; }

}  // namespace zelqor
