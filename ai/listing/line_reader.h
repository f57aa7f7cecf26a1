#pragma once
#include <cstdint>
#include <numeric>

#include "game/portable.h"
#include "game/tiles.h"

namespace zelqor {

// Reads a line tile by tile, left to right, keeping the exact value of every side read so
// far, so that a search can give up a line as soon as its tiles cannot be a true equation.
// It refuses only lines that the equation check refuses too: a number, operator or equals
// out of place, a leading "0", a fourth digit in a row, a division by zero, a line without
// equals, or two sides of different value. Whatever it lets through still goes to the
// equation check. Values that outgrow 64 bits are no longer judged.
class LineReader {
public:
    // A side's exact value, a fraction in lowest terms with a positive denominator.
    struct Value {
        std::int64_t num = 0;
        std::int64_t den = 1;
        bool operator==(const Value&) const = default;
        bool operator<(const Value& other) const {
            return num != other.num ? num < other.num : den < other.den;
        }
    };

    // A reader that starts just after an equals whose side's value is not known: the first
    // side it reads sets the value every later side must have.
    static LineReader afterEquals() {
        LineReader reader;
        reader.afterEquals_ = true;
        return reader;
    }

    // False once the tiles read so far cannot begin a true equation; then stays false.
    bool read(TileCode tile) { return read(tileClass(tile), identity(tile)); }
    // The same for a tile known by its class and identity, as tables give them. Inlined:
    // the listing reads a tile at every step, and a call there costs more than the read.
    ZELQOR_ALWAYS_INLINE bool read(int kind, int id) {
        if (!ok_) return false;
        // Tested in the order the listing meets them most: digits, then equals and operators.
        if (kind == 1) {
            if (expect_ == Expect::InNumber) {
                if (room_ > 0) {
                    number_ = number_ * 10 + id;
                    ++digits_;
                    --room_;
                } else {
                    ok_ = false;
                }
            } else {
                // No "- 0" to begin a side, and no division by "0".
                if (id == 0 && (sideMinus_ || pending_ == Pending::Divide)) ok_ = false;
                startNumber(id, 1);
            }
        } else if (expect_ != Expect::InNumber) {
            if (kind == 2) {
                startNumber(id, 0);  // a two-digit tile takes no more digits
            } else if (kind == 3 && expect_ == Expect::SideStart && id == 32) {
                negative_ = true;
                sideMinus_ = true;
                expect_ = Expect::Number;
            } else {
                ok_ = false;
            }
        } else if (kind == 9) {
            endTerm();
            endSide();
            negative_ = false;
            expect_ = Expect::SideStart;
        } else if (kind == 4) {
            endNumber();
            pending_ = id == 33 ? Pending::Times : Pending::Divide;
            expect_ = Expect::Number;
        } else if (kind == 3) {
            endTerm();
            negative_ = id == 32;
            expect_ = Expect::Number;
        } else {
            ok_ = false;  // a two-digit tile joins no number, and no other class is read
        }
        return ok_;
    }

    // What may come next by the form of the line alone: read may still refuse a tile of
    // that form for its value, never accept one of another.
    enum class Next : std::uint8_t {
        SideStart,      // a number, or a minus
        Number,         // a number
        NonZeroNumber,  // a number but "0": after "- " at a side's start, or a division
        DigitOrSign,    // a digit joining the number, an operator or an equals
        Sign,           // an operator or an equals
    };
    Next next() const {
        switch (expect_) {
            case Expect::SideStart:
                return Next::SideStart;
            case Expect::Number:
                return sideMinus_ || pending_ == Pending::Divide ? Next::NonZeroNumber
                                                                 : Next::Number;
            case Expect::InNumber:
                break;
        }
        return digitsRoom() > 0 ? Next::DigitOrSign : Next::Sign;
    }

    // What the line expects next, without the values: 0 a side's start, 1 a number, 2 + the
    // digits the number in hand may still take.
    int expecting() const {
        return expect_ == Expect::InNumber ? 2 + digitsRoom() : static_cast<int>(expect_);
    }

    // The digits the number in hand may still take: none once it has three, or is "0" or a
    // two-digit tile.
    int digitsRoom() const { return expect_ == Expect::InNumber ? room_ : 0; }

    // The line ends here: true when it may be a true equation.
    bool finish() {
        if (!ok_ || expect_ != Expect::InNumber || !hasEquals()) return ok_ = false;
        endTerm();
        endSide();
        return ok_;
    }

    bool ok() const { return ok_; }
    // At least one equals has been read.
    bool hasEquals() const { return hasReference_ || afterEquals_; }
    // An equals has just been read, and the first side's value is known.
    bool atSideStart() const {
        return expect_ == Expect::SideStart && hasReference_ && exact_ && ok_;
    }
    // The value of the first side; for a reader at a side's start, or one that has finished
    // a line with its values known.
    Value reference() const { return {refNum_, refDen_}; }
    bool valuesKnown() const { return exact_; }

    // Which single number tile could end the line here, read as the rest of the number in
    // hand or as a new one.
    struct LastTile {
        enum class Kind { None, Exact, Unknown } kind = Kind::Unknown;
        int value = 0;  // the number tile's own value, for Exact (a digit when it joins)
    };
    LastTile lastTile() const {
        const bool joins = expect_ == Expect::InNumber;
        const Needed needed = numberEndingTheLine(!joins || (digits_ != 0 && digits_ != 3));
        if (needed.kind != LastTile::Kind::Exact) return {needed.kind};
        std::int64_t n = needed.value;
        if (joins) n -= static_cast<std::int64_t>(number_) * 10;
        if (n < 0 || n > (joins ? 9 : 20)) return {LastTile::Kind::None};
        return {LastTile::Kind::Exact, static_cast<int>(n)};
    }

    // Which single number tile could end the first side here so that it equals `value`,
    // for a reader that has read no equals.
    LastTile lastTileOfFirstSide(int value) const {
        LineReader closing = *this;
        closing.refNum_ = value;
        closing.refDen_ = 1;
        closing.hasReference_ = true;
        return closing.lastTile();
    }

    // When the line ends with two tiles that are both digits of its last number, joining the
    // number in hand or beginning a new one: which digit comes first.
    LastTile firstOfTwoLastDigits() const {
        const bool joins = expect_ == Expect::InNumber;
        // Two more digits fit only after a first digit but "0".
        const Needed needed = numberEndingTheLine(!joins || (digits_ == 1 && number_ != 0));
        if (needed.kind != LastTile::Kind::Exact) return {needed.kind};
        std::int64_t n = needed.value;
        if (joins) n -= static_cast<std::int64_t>(number_) * 100;
        if (n < (joins ? 0 : 10) || n > 99) return {LastTile::Kind::None};
        return {LastTile::Kind::Exact, static_cast<int>(n / 10)};
    }

private:
    enum class Expect : std::uint8_t { SideStart = 0, Number = 1, InNumber = 2 };
    enum class Pending : std::uint8_t { First, Times, Divide };

    // The whole number that ends the term in hand so that the side equals the first; for a
    // reader that is ok, has the first side's value and knows its values.
    struct Needed {
        LastTile::Kind kind = LastTile::Kind::Unknown;
        std::int64_t value = 0;
    };
    // The same for the line read so far, when the tiles to come have room for it (`fits`):
    // none when the line cannot end so, unknown while the first side's value is.
    Needed numberEndingTheLine(bool fits) const {
        if (!ok_) return {LastTile::Kind::None};
        if (!hasReference_) return afterEquals_ ? Needed{} : Needed{LastTile::Kind::None};
        if (!exact_) return {};
        if (!fits) return {LastTile::Kind::None};
        return numberEndingTheTerm();
    }
    Needed numberEndingTheTerm() const {
        // The term's share that makes the side equal the first: a / b.
        std::int64_t a = 0, b = 1, x = 0, y = 0;
        if (refDen_ == 1 && sumDen_ == 1) {  // whole sides, the common case
            if (sub(refNum_, sumNum_, a)) return {};
        } else if (mul(refNum_, sumDen_, x) || mul(sumNum_, refDen_, y) || sub(x, y, a) ||
                   mul(refDen_, sumDen_, b)) {
            return {};
        }
        // The number n that ends the term: n * f / h = a / b, or, for a divisor, f / (h * n).
        std::int64_t num = 0, den = 1;
        switch (pending_) {
            case Pending::First:
                num = negative_ ? -a : a;
                den = b;
                break;
            case Pending::Times:
                if (termNum_ == 0) return {};
                if (mul(a, termDen_, num) || mul(b, termNum_, den)) return {};
                break;
            case Pending::Divide:
                if (a == 0) return {};
                if (mul(termNum_, b, num) || mul(termDen_, a, den)) return {};
                break;
        }
        if (den < 0) {
            num = -num;
            den = -den;
        }
        if (num < 0) return {LastTile::Kind::None};
        if (den == 1) return {LastTile::Kind::Exact, num};
        if (num % den != 0) return {LastTile::Kind::None};
        return {LastTile::Kind::Exact, num / den};
    }

    static bool mul(std::int64_t a, std::int64_t b, std::int64_t& out) {
        return multiplyOverflows(a, b, out);
    }
    static bool add(std::int64_t a, std::int64_t b, std::int64_t& out) {
        return addOverflows(a, b, out);
    }
    static bool sub(std::int64_t a, std::int64_t b, std::int64_t& out) {
        return subtractOverflows(a, b, out);
    }

    void startNumber(int value, int digits) {
        number_ = value;
        digits_ = static_cast<std::int8_t>(digits);
        // A digit but "0" may take two more; "0" and a two-digit tile none.
        room_ = static_cast<std::int8_t>(digits == 1 && value != 0 ? 2 : 0);
        sideMinus_ = false;
        expect_ = Expect::InNumber;
    }

    // The steps of a read, inlined with it.
    ZELQOR_ALWAYS_INLINE void endNumber() {
        switch (pending_) {
            case Pending::First:
                termNum_ = negative_ ? -number_ : number_;
                termDen_ = 1;
                break;
            case Pending::Times:
                if (mul(termNum_, number_, termNum_)) exact_ = false;
                break;
            case Pending::Divide:
                if (number_ == 0) ok_ = false;
                if (mul(termDen_, number_, termDen_)) exact_ = false;
                break;
        }
    }

    ZELQOR_ALWAYS_INLINE void endTerm() {
        endNumber();
        pending_ = Pending::First;
        if (!exact_) return;
        // A quotient that comes out whole is a whole term.
        if (termDen_ > 1 && termNum_ % termDen_ == 0) {
            termNum_ /= termDen_;
            termDen_ = 1;
        }
        // A whole term keeps the sum in lowest terms.
        if (termDen_ == 1) {
            std::int64_t scaled = 0;
            if (mul(termNum_, sumDen_, scaled) || add(sumNum_, scaled, sumNum_)) exact_ = false;
            return;
        }
        std::int64_t x = 0, y = 0;
        if (mul(sumNum_, termDen_, x) || mul(termNum_, sumDen_, y) || add(x, y, sumNum_) ||
            mul(sumDen_, termDen_, sumDen_)) {
            exact_ = false;
            return;
        }
        const std::int64_t g = std::gcd(sumNum_, sumDen_);
        if (g > 1) {
            sumNum_ /= g;
            sumDen_ /= g;
        }
    }

    // Every side must have the value of the first.
    ZELQOR_ALWAYS_INLINE void endSide() {
        if (sumDen_ < 0) {
            sumNum_ = -sumNum_;
            sumDen_ = -sumDen_;
        }
        if (!exact_) {
            hasReference_ = true;
        } else if (hasReference_) {
            if (sumNum_ != refNum_ || sumDen_ != refDen_) ok_ = false;
        } else {
            refNum_ = sumNum_;
            refDen_ = sumDen_;
            hasReference_ = true;
        }
        sumNum_ = 0;
        sumDen_ = 1;
    }

    // Sums are kept in lowest terms with a positive denominator, so equal values compare
    // equal field by field.
    std::int64_t refNum_ = 0, refDen_ = 1;
    std::int64_t sumNum_ = 0, sumDen_ = 1;
    std::int64_t termNum_ = 0, termDen_ = 1;
    std::int32_t number_ = 0;
    std::int8_t digits_ = 0;
    std::int8_t room_ = 0;  // the digits the number in hand may still take
    bool negative_ = false;
    bool sideMinus_ = false;  // the side began with a minus, no number read yet
    bool hasReference_ = false;
    bool afterEquals_ = false;
    bool exact_ = true;  // the values are still known
    bool ok_ = true;
    Pending pending_ = Pending::First;
    Expect expect_ = Expect::SideStart;
};

}  // namespace zelqor
