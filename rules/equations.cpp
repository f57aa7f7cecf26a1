/*
 * Decides whether lines of tiles are true equations, using exact fractions so that nothing is
 * rounded. checkLine measures the line, refuses badly formed ones, then turns its tiles into
 * tokens for sidesBalance, which works out each side and compares them. That order matters:
 * sidesBalance makes no checks of its own and relies on the form rules for its array bounds and
 * for divisors that are not zero. The same judgement serves lines recorded in the game state and
 * lines read from a board. checkLaidTile applies the form rules early, one tile at a time, without
 * working out values.
 */
#include "rules/equations.h"

namespace zelqor {
namespace {

constexpr std::int32_t kEndKind = 9999999;
constexpr std::int32_t kValueKind = 10;  // a number being built, a negated number or a term
constexpr std::int32_t kTimesValue = 33;
constexpr std::int32_t kMinusValue = 32;

constexpr EvalToken kEndToken{kEndKind, {kEndKind, 1}};
constexpr Fraction kOne{1, 1};
constexpr Fraction kTen{10, 1};
// Each side takes at least one tile and an equals parts it from the next, so 15 tiles give at most
// 8 sides.
constexpr int kMaxSides = (kLineLength + 1) / 2;  // "1 = 1 = ... = 1"

// What may not begin a side: equals, times, divide, plus, or a minus before "0".
bool badSideStart(TileCode tile, TileCode next) {
    return isEquals(tile) || isTimesOrDivide(tile) || isPlus(tile) ||
           (isMinus(tile) && isZero(next));
}

// Whether `next` may directly follow `tile` in a line.
bool pairAllowed(TileCode tile, TileCode next) {
    switch (tileClass(tile)) {
        case 1:
            return tileClass(next) != 2;
        // A class 2 number stands alone: no number tile may come directly before or after it, so
        // only class 1 tiles join into longer numbers.
        case 2:
            return !isNumber(next);
        case 3:
            return !isOperator(next) && !isEquals(next);
        case 4:
            if (isOperator(next) || isEquals(next)) return false;
            // Only a divide refuses a zero after it. An operand that follows a divide therefore
            // never starts with 0, which keeps pendingDivisor in sidesBalance from becoming zero.
            return identity(tile) == kTimesValue || !isZero(next);
        case 9:
            return isNumber(next) || isMinus(next);
        default:
            return true;
    }
}

bool isResolved(TileCode tile) {
    switch (face(tile)) {
        case 331:
        case 332:
        case 433:
        case 434:
        case 999:
            return true;
        default:
            return isNumber(tile);
    }
}

// Compares the parts directly, so both fractions must be reduced: 6/4 and 3/2 would count as
// different.
bool same(const Fraction& a, const Fraction& b) { return a.num == b.num && a.den == b.den; }

bool isOneDigit(TileCode tile) { return tile != 0 && tileClass(tile) == 1; }

bool isValueKind(std::int32_t kind) { return kind == 1 || kind == 2 || kind == kValueKind; }

bool formRulesHold(const TileCode* tiles, int count) {
    for (int p = 0; p < count; ++p) {
        const TileCode tile = tiles[p];
        const TileCode next = p + 1 < count ? tiles[p + 1] : 0;
        const TileCode before = p > 0 ? tiles[p - 1] : 0;
        if (p == 0 && badSideStart(tile, next)) return false;
        if (p > 0 && isEquals(before) && next != 0 && badSideStart(tile, next)) return false;
        if (next != 0 && !pairAllowed(tile, next)) return false;
        // A zero may not lead a longer number. sidesBalance needs this too: it takes the sign from
        // the value read so far, and a negated 0 would lose its minus.
        if (isZero(tile) && isNumber(next) && (p == 0 || isEquals(before) || isOperator(before)))
            return false;
        // At most three one-digit tiles join into a number: 123 passes, 1234 is refused.
        if (p + 3 < count && isOneDigit(tile) && isOneDigit(tiles[p + 1]) &&
            isOneDigit(tiles[p + 2]) && isOneDigit(tiles[p + 3]))
            return false;
    }
    return isNumber(tiles[count - 1]);
}

// Fixed-size stack of tokens for the side being read; a line of 15 tokens never pushes
// more than 15.
struct TermStack {
    std::array<EvalToken, kLineLength> items;
    int size = 0;

    void push(const EvalToken& t) { items[size++] = t; }
    void pop() { --size; }
    bool empty() const { return size == 0; }
    EvalToken& top() { return items[size - 1]; }
};

// Whole numbers skip the reduction: most terms never meet a divide.
Fraction plus(Fraction a, Fraction b) {
    if (a.den == 1 && b.den == 1) return {a.num + b.num, 1};
    return a + b;
}
Fraction times(Fraction a, Fraction b) {
    if (a.den == 1 && b.den == 1) return {a.num * b.num, 1};
    return a * b;
}

// Divides the finished term once by the product of its divisors, then resets that product to 1 so
// it cannot leak into the next term.
void endTerm(EvalToken& term, Fraction& pendingDivisor) {
    if (!same(pendingDivisor, kOne)) term.value = term.value / pendingDivisor;
    term.kind = kValueKind;
    pendingDivisor = kOne;
}

// Adds up the terms and skips the operators between them. Adding is enough, because each minus has
// already been folded into the sign of the number after it.
Fraction sideSum(const TermStack& stack) {
    Fraction sum{0, 1};
    for (int i = 0; i < stack.size; ++i)
        if (isValueKind(stack.items[i].kind)) sum = plus(sum, stack.items[i].value);
    return sum;
}

// Reads the sides of a line that obeys the form rules; true when they are all equal.
bool sidesBalance(const std::array<EvalToken, kLineLength>& tokens) {
    TermStack stack;
    std::array<Fraction, kMaxSides> sideValues;
    int sideCount = 0;
    Fraction pendingDivisor = kOne;
    stack.push(tokens[0]);
    int e = 1;
    while (e < kLineLength && tokens[e].kind != kEndKind) {
        EvalToken t = tokens[e];
        if (t.kind == 9) {
            endTerm(stack.top(), pendingDivisor);
            sideValues[sideCount++] = sideSum(stack);
            stack.size = 0;
            // Seeds the next side as tokens[0] seeded the first. The form rules put a number or a
            // minus after each equals, so e + 1 is in range.
            stack.push(tokens[e + 1]);
            e += 2;
            continue;
        }
        EvalToken& s = stack.top();
        const bool tIsNumber = t.kind == 1 || t.kind == 2;
        if (s.kind == 3 && same(s.value, Fraction{kMinusValue, 1}) && tIsNumber) {
            // A minus between terms becomes a plus and a negated number.
            t.value = -t.value;
            t.kind = kValueKind;
            stack.pop();
            if (!stack.empty() && isValueKind(stack.top().kind)) stack.push(EvalToken{3, {31, 1}});
            stack.push(t);
            e += 1;
        } else if (t.kind == 1 && (s.kind == 1 || s.kind == kValueKind)) {
            s.kind = kValueKind;
            s.value = times(s.value, kTen);
            s.value = plus(s.value, isNegative(s.value) ? -t.value : t.value);
            e += 1;
        } else if (t.kind == 4) {
            // The operand's digit tiles are read as one number.
            int next = e + 1;
            Fraction operand{0, 1};
            while (next < kLineLength) {
                const std::int32_t kind = tokens[next].kind;
                if (kind == 3 || kind == 4 || kind == 9 || kind == kEndKind) break;
                operand = plus(times(operand, kTen), tokens[next].value);
                ++next;
            }
            s.kind = kValueKind;
            // Divisors are gathered until the term ends: 6 / 4 * 2 holds 12 with a pending divisor
            // of 4, and endTerm makes it 3.
            if (same(t.value, Fraction{kTimesValue, 1}))
                s.value = times(s.value, operand);
            else
                pendingDivisor = times(pendingDivisor, operand);
            e = next;
        } else if (t.kind == 3) {
            endTerm(s, pendingDivisor);
            stack.push(t);
            e += 1;
        } else {
            stack.push(t);
            e += 1;
        }
    }
    endTerm(stack.top(), pendingDivisor);
    sideValues[sideCount++] = sideSum(stack);

    const Fraction& reference = sideValues[sideCount - 1];
    for (int i = 0; i + 1 < sideCount; ++i)
        if (!same(sideValues[i], reference)) return false;
    return true;
}

}  // namespace

bool checkLine(const TileCode* tiles, int count, std::array<EvalToken, kLineLength>& scratch) {
    if (count > kLineLength) count = kLineLength;
    int length = 0;
    bool hasEquals = false;
    while (length < count && tiles[length] != 0) {
        // An unresolved blank or dual operator has no value to read.
        if (!isResolved(tiles[length])) return false;
        if (isEquals(tiles[length])) hasEquals = true;
        ++length;
    }
    if (!hasEquals || length < 3) return false;
    if (!formRulesHold(tiles, length)) return false;

    // The places after the line get end tokens, because sidesBalance stops at the first one and
    // scratch may still hold tokens of an earlier line.
    for (int p = 0; p < kLineLength; ++p)
        scratch[p] =
            p < length ? EvalToken{tileClass(tiles[p]), {identity(tiles[p]), 1}} : kEndToken;
    return sidesBalance(scratch);
}

bool checkEquations(GameState& g) {
    if (g.equationTiles[0][0] == 0) return false;
    std::array<TileCode, kLineLength> line;
    for (int slot = 0; slot < kEquationSlots; ++slot) {
        if (g.equationTiles[0][slot] == 0) return true;
        // The record is indexed by position first, so a slot's tiles must be gathered into one
        // array for checkLine.
        for (int p = 0; p < kLineLength; ++p) line[p] = g.equationTiles[p][slot];
        if (!checkLine(line.data(), kLineLength, g.evaluationSlots)) return false;
    }
    return true;
}

namespace {
bool lineHolds(const Board& board, const LineCells& line) {
    std::array<TileCode, kLineLength> tiles{};
    for (int i = 0; i < line.count; ++i) tiles[i] = board[line.cells[i]];
    std::array<EvalToken, kLineLength> scratch;
    return checkLine(tiles.data(), line.count, scratch);
}
}  // namespace

bool linesHold(const Board& board, const LaidLines& lines) {
    if (!lineHolds(board, lines.main)) return false;
    for (int i = 0; i < lines.crossCount; ++i)
        if (!lineHolds(board, lines.crosses[i])) return false;
    return true;
}

namespace {
// The tile `back` cells before (column, row) in the candidate's direction; 0 when off the
// board, so an empty cell and the edge read alike.
TileCode tileBefore(const Board& board, int column, int row, bool vertical, int back) {
    if (vertical)
        row -= back;
    else
        column -= back;
    return onBoard(column, row) ? board[cellIndex(column, row)] : 0;
}
}  // namespace

// Looks only at the new tile and up to three cells before it, whether those were laid now or
// earlier. A pass does not prove the line valid; that still takes checkLine.
bool checkLaidTile(const Board& board, int column, int row, int index, int count, bool vertical) {
    const TileCode t = board[cellIndex(column, row)];
    const TileCode p1 = tileBefore(board, column, row, vertical, 1);
    const TileCode p2 = tileBefore(board, column, row, vertical, 2);
    const TileCode p3 = tileBefore(board, column, row, vertical, 3);

    if (index == 0) {
        if (p1 == 0 && (isEquals(t) || isTimesOrDivide(t) || isPlus(t))) return false;
        if (p1 != 0 && p2 == 0 && badSideStart(p1, t)) return false;
    }
    if (p1 != 0 && isEquals(p2) && badSideStart(p1, t)) return false;
    if (p1 != 0 && !pairAllowed(p1, t)) return false;
    if (index <= 1 && isZero(p1) && p2 == 0 && isNumber(t)) return false;
    if (isZero(p1) && (isEquals(p2) || isOperator(p2)) && isNumber(t)) return false;
    if (isOneDigit(t) && isOneDigit(p1) && isOneDigit(p2) && isOneDigit(p3)) return false;
    // A distance of -1 reads the cell after this one. Only the candidate's last tile with nothing
    // beyond it ends the line; after an earlier tile, the gap is still to be filled.
    if (index == count - 1 && tileBefore(board, column, row, vertical, -1) == 0 &&
        (isOperator(t) || isEquals(t)))
        return false;
    return true;
}

}  // namespace zelqor
