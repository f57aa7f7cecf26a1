/*
 * Judges a line of tiles by one left-to-right parse that evaluates each side as an exact fraction.
 * readLine collects the sides, readSide sums terms into one, and readNumber joins tiles into a
 * number; they share the cursor at_, which moves forward only. A false from any of them refuses
 * the whole line. Otherwise exactLineTruth compares every side with the last.
 */
#include "exact_line.h"

#include <vector>

#include "game/portable.h"

namespace zelqor::fuzz {
namespace {

// A value as numerator over positive denominator. Fifteen tiles hold no number above 999,
// so every product and cross product stays far inside 128 bits.
struct Ratio {
    // Fractions are not reduced, so 2/4 and 1/2 can both occur and sides have to be compared by
    // cross products.
    Int128 num = 0;
    Int128 den = 1;
};

class GrammarReader {
public:
    GrammarReader(const TileCode* tiles, int count) : tiles_(tiles), count_(count) {}

    bool readLine(std::vector<Ratio>& sides) {
        Ratio side;
        if (!readSide(side)) return false;
        sides.push_back(side);
        while (at_ < count_) {
            if (!isEquals(tiles_[at_++])) return false;
            if (!readSide(side)) return false;
            sides.push_back(side);
        }
        return sides.size() >= 2;
    }

private:
    bool atEnd() const { return at_ >= count_; }
    // Past the end this gives 0, which readNumber refuses, so a line ending in an operator or an
    // equals fails.
    TileCode next() const { return atEnd() ? 0 : tiles_[at_]; }

    bool readNumber(Int128& value) {
        const TileCode first = next();
        if (first == 0 || !isNumber(first)) return false;
        value = identity(first);
        ++at_;
        if (tileClass(first) == 1) {
            int digits = 1;
            while (!atEnd() && tileClass(next()) == 1) {
                // A lone 0 is a number, but 0 before another digit is not, and neither is a fourth
                // digit.
                if (digits == 3 || isZero(first)) return false;
                value = value * 10 + identity(next());
                ++at_;
                ++digits;
            }
        }
        // A number ends at an operator, an equals or the end of the line.
        return atEnd() || isOperator(next()) || isEquals(next());
    }

    bool readSide(Ratio& side) {
        side = {0, 1};
        bool negative = false;
        if (!atEnd() && isMinus(next())) {
            ++at_;
            if (isZero(next())) return false;
            negative = true;
        }
        Int128 value = 0;
        if (!readNumber(value)) return false;
        Ratio term{negative ? -value : value, 1};
        while (!atEnd() && isOperator(next())) {
            const TileCode op = tiles_[at_++];
            // Refusing the tile 0 here keeps every denominator above zero, since no longer number
            // can start with it.
            if (isDivide(op) && isZero(next())) return false;
            if (!readNumber(value)) return false;
            if (isPlus(op) || isMinus(op)) {
                // Plus or minus closes the running term, which gives times and divide their
                // precedence: 2 + 3 x 4 first adds 2, then builds the term 12, and ends at 14.
                add(side, term);
                term = {isMinus(op) ? -value : value, 1};
            } else if (isDivide(op)) {
                term.den *= value;
            } else {
                term.num *= value;
            }
        }
        add(side, term);
        return true;
    }

    static void add(Ratio& sum, const Ratio& term) {
        sum.num = sum.num * term.den + term.num * sum.den;
        sum.den *= term.den;
    }

    static bool isDivide(TileCode t) { return face(t) == 434; }

    const TileCode* tiles_;
    int count_;
    int at_ = 0;
};

}  // namespace

bool exactLineTruth(const TileCode* tiles, int count) {
    std::vector<Ratio> sides;
    if (!GrammarReader(tiles, count).readLine(sides)) return false;
    for (const Ratio& side : sides)
        if (side.num * sides.back().den != sides.back().num * side.den) return false;
    return true;
}

}  // namespace zelqor::fuzz
