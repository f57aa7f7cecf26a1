#pragma once
#include <cstdint>

#include "game/tiles.h"

namespace zelqor {

// Reads a line tile by tile, left to right, keeping the exact value of every side read so
// far, so that a search can give up a line as soon as its tiles cannot be a true equation.
// It refuses only lines that the equation check refuses too: a number, operator or equals
// out of place, a fourth digit in a row, a division by zero, a line without equals, or
// two sides of different value. Whatever it lets through still goes to the equation check.
class LineReader {
public:
    // False once the tiles read so far cannot begin a true equation; then stays false.
    bool read(TileCode tile) {
        if (!ok_) return false;
        switch (tileClass(tile)) {
            case 1:
                if (expect_ == Expect::SideStart || expect_ == Expect::Number) {
                    number_ = identity(tile);
                    digits_ = 1;
                    expect_ = Expect::InNumber;
                } else if (expect_ == Expect::InNumber && digits_ > 0 && digits_ < 3) {
                    number_ = number_ * 10 + identity(tile);
                    ++digits_;
                } else {
                    ok_ = false;
                }
                break;
            case 2:
                if (expect_ == Expect::SideStart || expect_ == Expect::Number) {
                    number_ = identity(tile);
                    digits_ = 0;  // a two-digit tile takes no more digits
                    expect_ = Expect::InNumber;
                } else {
                    ok_ = false;
                }
                break;
            case 3:
                if (expect_ == Expect::InNumber) {
                    endTerm();
                    negative_ = identity(tile) == 32;
                    expect_ = Expect::Number;
                } else if (expect_ == Expect::SideStart && identity(tile) == 32) {
                    negative_ = true;
                    expect_ = Expect::Number;
                } else {
                    ok_ = false;
                }
                break;
            case 4:
                if (expect_ == Expect::InNumber) {
                    endNumber();
                    pending_ = identity(tile) == 33 ? Pending::Times : Pending::Divide;
                    expect_ = Expect::Number;
                } else {
                    ok_ = false;
                }
                break;
            case 9:
                if (expect_ == Expect::InNumber) {
                    endTerm();
                    endSide();
                    negative_ = false;
                    expect_ = Expect::SideStart;
                } else {
                    ok_ = false;
                }
                break;
            default:
                ok_ = false;
        }
        return ok_;
    }

    // The line ends here: true when it may be a true equation.
    bool finish() {
        if (!ok_ || expect_ != Expect::InNumber || !hasReference_) return ok_ = false;
        endTerm();
        endSide();
        return ok_;
    }

    bool ok() const { return ok_; }
    // At least one equals has been read.
    bool hasEquals() const { return hasReference_; }

    // Which single number tile could end the line here, read as the rest of the number in
    // hand or as a new one.
    struct LastTile {
        enum class Kind { None, Exact, Unknown } kind = Kind::Unknown;
        int value = 0;         // the number tile's own value, for Exact
        bool oneDigit = true;  // for Exact: only a one-digit tile (it joins the number)
    };
    LastTile lastTile() const {
        LastTile none{LastTile::Kind::None};
        if (!ok_ || !hasReference_) return none;
        const bool joins = expect_ == Expect::InNumber;
        if (joins && (digits_ == 0 || digits_ == 3)) return none;
        // The term's share that makes the side equal the first: a / b.
        const __int128 a = refNum_ * sumDen_ - sumNum_ * refDen_;
        const __int128 b = refDen_ * sumDen_;
        // The number n that ends the term: n * f / h = a / b, or, for a divisor, f / (h * n).
        __int128 num = 0, den = 1;
        switch (pending_) {
            case Pending::First:
                num = negative_ ? -a : a;
                den = b;
                break;
            case Pending::Times:
                if (termNum_ == 0) return {};
                num = a * termDen_;
                den = b * termNum_;
                break;
            case Pending::Divide:
                if (a == 0) return {};
                num = termNum_ * b;
                den = termDen_ * a;
                break;
        }
        if (den < 0) {
            num = -num;
            den = -den;
        }
        if (num < 0 || num % den != 0) return none;
        __int128 n = num / den;
        if (joins) n -= static_cast<__int128>(number_) * 10;
        if (n < 0 || n > (joins ? 9 : 20)) return none;
        return {LastTile::Kind::Exact, static_cast<int>(n), joins};
    }

private:
    enum class Expect : std::uint8_t { SideStart, Number, InNumber };
    enum class Pending : std::uint8_t { First, Times, Divide };

    void endNumber() {
        switch (pending_) {
            case Pending::First:
                termNum_ = negative_ ? -number_ : number_;
                termDen_ = 1;
                break;
            case Pending::Times:
                termNum_ *= number_;
                break;
            case Pending::Divide:
                if (number_ == 0) ok_ = false;
                termDen_ *= number_;
                break;
        }
    }

    void endTerm() {
        endNumber();
        sumNum_ = sumNum_ * termDen_ + termNum_ * sumDen_;
        sumDen_ *= termDen_;
        pending_ = Pending::First;
    }

    // Every side must have the value of the first.
    void endSide() {
        if (hasReference_) {
            if (sumNum_ * refDen_ != refNum_ * sumDen_) ok_ = false;
        } else {
            refNum_ = sumNum_;
            refDen_ = sumDen_;
            hasReference_ = true;
        }
        sumNum_ = 0;
        sumDen_ = 1;
    }

    // Fifteen tiles give no number above 999 and no product above 10^13, so sums of
    // fractions and their cross products stay far inside 128 bits.
    __int128 refNum_ = 0, refDen_ = 1;
    __int128 sumNum_ = 0, sumDen_ = 1;
    __int128 termNum_ = 0, termDen_ = 1;
    std::int64_t number_ = 0;
    std::int8_t digits_ = 0;
    bool negative_ = false;
    bool hasReference_ = false;
    bool ok_ = true;
    Pending pending_ = Pending::First;
    Expect expect_ = Expect::SideStart;
};

}  // namespace zelqor
