/*
 * Turns the cells of a possible move into the figures a search over tiles needs: the line they
 * form, the codes each cell takes, a key for the line, a score split into fixed points and
 * per-cell weights, and an upper bound on value. startTurn binds the describer to a board and
 * context, which must outlive the describe calls that follow it. Each describe lays probe tiles on
 * a scratch board, reads the lines through them and lifts them again, so the scratch board matches
 * the committed one between calls. The free functions work from the figures so filled in.
 */
#include "ai/listing/placement.h"

#include <algorithm>
#include <span>

#include "ai/analysis/probe_tiles.h"
#include "rules/equations.h"
#include "rules/placement.h"
#include "rules/scoring.h"

namespace zelqor {

// Lower rank goes first, and equal ranks fall back on the lower resolution.
bool trialOrder(const Candidate& a, const Candidate& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.resolution < b.resolution;
}

Placement placementOf(const PlacementCells& cells) {
    Placement p;
    p.direction = cells.direction;
    p.length = cells.length;
    p.cells = cells.cells;
    return p;
}

// Slots run from the line's end back to its start. The walk steps to the next laid depth only on a
// match, so mainPosition must rise with depth.
int lineSlots(const Placement& p, CodeMask rackCodes,
              std::array<std::uint64_t, kLineLength>& slots) {
    for (int pos = p.mainCount - 1, d = p.length - 1, i = 0; pos >= 0; --pos, ++i) {
        const bool laid = d >= 0 && p.mainPosition[d] == pos;
        // The low bit tells a laid cell from a board tile. Masking with the rack's codes makes a
        // cell without a crossing line, which accepts every code, compare equal to one whose
        // crossing line takes all the rack has.
        slots[i] = laid ? ((p.crossAccepts[d] & rackCodes) << 1) | 1
                        : static_cast<std::uint64_t>(p.mainTiles[pos]) << 1;
        if (laid) --d;
    }
    return p.mainCount;
}

TileSequence Candidate::tiles() const {
    TileSequence sequence{};
    for (int d = 0; d < kMaxSequenceLength; ++d) sequence[d] = codeIds[d] < 0 ? 0 : tile(d);
    return sequence;
}

// Entry d holds the weights of depths d and later, highest first: weights 1, 3, 2 give {3, 2, 1}
// at 0, {3, 2} at 1, {2} at 2 and zeros at 3.
void sortWeights(const Placement& p, WeightsFrom& weightsFrom) {
    // Each depth's weights are the next depth's with its own inserted in order.
    weightsFrom[p.length].fill(0);
    for (int d = p.length - 1; d >= 0; --d) {
        auto& from = weightsFrom[d];
        from = weightsFrom[d + 1];
        int i = p.length - d - 1;
        for (; i > 0 && from[i - 1] < p.weight[d]; --i) from[i] = from[i - 1];
        from[i] = p.weight[d];
    }
}

int valueBound(const Placement& p, const ListingContext& context) {
    // A line is an equation only with an equals in it, from the board or the rack.
    if (context.equalsMask == 0 &&
        std::none_of(p.mainTiles.begin(), p.mainTiles.begin() + p.mainCount, isEquals))
        return kNoCandidate;
    // The highest points on the cells that count most.
    std::array<int, kMaxSequenceLength> weights{};
    for (int d = 0; d < p.length; ++d) {
        int i = d;
        for (; i > 0 && weights[i - 1] < p.weight[d]; --i) weights[i] = weights[i - 1];
        weights[i] = p.weight[d];
    }
    // Pairing highest points with highest weights gives the largest sum: points 5 and 2 on weights
    // 3 and 1 make 17, against 11 the other way.
    const unsigned all = (1u << context.rack.tilesHeld) - 1;
    int most = p.fixedScore;
    for (int i = 0; i < p.length; ++i) most += weights[i] * context.sortedPoints[all][i];
    // No tiles are chosen yet, so the empty set stands for the least leave penalty among all sets
    // of this length.
    return context.valueUpTo(most, 0, p.length);
}

void PlacementDescriber::startTurn(const TurnBoard& board, const ListingContext& context) {
    board_ = &board;
    context_ = &context;
    scratch_ = board.committed;
    depthOf_.fill(-1);
    crossSeen_.fill(false);
}

// The clean-up sits here because describeLaid can return early. It writes 0 back, so the cells
// must be empty on the committed board.
void PlacementDescriber::describe(Placement& p) {
    for (int d = 0; d < p.length; ++d) {
        scratch_[p.cells[d]] = kProbeOne;
        depthOf_[p.cells[d]] = static_cast<std::int8_t>(d);
    }
    describeLaid(p);
    for (int d = 0; d < p.length; ++d) {
        scratch_[p.cells[d]] = 0;
        depthOf_[p.cells[d]] = -1;
    }
}

void PlacementDescriber::describeLaid(Placement& p) {
    const ListingContext& context = *context_;
    const std::array<int, kMaxSequenceLength> cells = p.cellIndices();
    const std::span<const int> laid(cells.data(), static_cast<std::size_t>(p.length));
    // Made in place: the lines are large.
    LaidLines lines = p.length >= 2 ? readLaidLines(scratch_, laid, p.direction == 1) : LaidLines{};
    p.accepted = p.length >= 2 || checkLaidCells(scratch_, laid, board_->placementRules(), &lines);
    p.crossAccepts.fill(~CodeMask{0});
    if (!p.accepted) return;

    p.eightTilesLaid = lines.eightTilesLaid ? 1 : 0;
    // The main line runs unbroken from its first cell.
    p.mainCount = static_cast<std::uint8_t>(lines.main.count);
    p.mainFirst = static_cast<std::uint8_t>(lines.main.cells[0]);
    p.mainVertical = lines.vertical;
    // The new tiles lie on the main line in laying order, or it is judged whole.
    p.readable = true;
    // One past the line's end marks a depth that has no cell on the main line.
    p.mainPosition.fill(p.mainCount);
    int found = 0;
    for (int i = 0; i < p.mainCount; ++i) {
        p.mainTiles[i] = static_cast<std::int16_t>(board_->committed[p.mainCell(i)]);
        const int d = depthOf_[p.mainCell(i)];
        if (d < 0) continue;
        if (d != found) p.readable = false;
        p.mainPosition[d] = static_cast<std::int8_t>(i);
        ++found;
    }
    if (found != p.length) p.readable = false;
    if (p.readable) {
        // From the line's end back, whether a committed equals has been passed.
        bool equalsSeen = false;
        // With new tiles at positions 1 and 3 and a board equals at 2, depth 1 gets false and
        // depth 0 true.
        for (int i = p.mainCount - 1, d = p.length - 1; i >= 0; --i) {
            if (d >= 0 && p.mainPosition[d] == i)
                p.equalsAfter[d--] = equalsSeen;
            else
                equalsSeen = equalsSeen || isEquals(p.mainTiles[i]);
        }
    }
    for (int x = 0; x < lines.crossCount; ++x) {
        const LineCells& line = lines.crosses[x];
        for (int pos = 0; pos < line.count; ++pos)
            if (const int d = depthOf_[line.cells[pos]]; d >= 0)
                p.crossAccepts[d] = crossAccepts(line, p.cells[d], !lines.vertical);
    }

    p.lineKey = 0;
    if (p.readAlongTheLine()) {
        std::array<std::uint64_t, kLineLength> slots{};
        const int count = lineSlots(p, context.rackCodes, slots);
        std::uint64_t key = 14695981039346656037ull;
        for (int i = 0; i < count; ++i) key = (key ^ slots[i]) * 1099511628211ull;
        // Zero is kept for placements without a key, so a hash that comes to 0 becomes 1.
        p.lineKey = key != 0 ? key : 1;
    }

    p.fixedScore = 0;
    p.weight.fill(0);
    addToScore(lines.main, p);
    for (int x = 0; x < lines.crossCount; ++x) addToScore(lines.crosses[x], p);
    p.fixedScore +=
        moveBonus(p.eightTilesLaid != 0,
                  p.length == context.rack.tilesHeld ? context.rackOutAll : context.rackOutSome);
    // Comes last, as the bound reads the main tiles, weights and fixed score set above.
    p.valueBound = valueBound(p, context);
}

// The answer is kept per cell and direction for the whole turn. That holds because the line's
// other cells are read from the committed board, not from the placement's other tiles.
CodeMask PlacementDescriber::crossAccepts(const LineCells& line, int cell, bool vertical) {
    const int key = cell * 2 + (vertical ? 1 : 0);
    if (crossSeen_[key]) return crossKnown_[key];
    std::array<TileCode, kLineLength> tiles{};
    int at = 0;
    for (int i = 0; i < line.count; ++i) {
        tiles[i] = board_->committed[line.cells[i]];
        if (line.cells[i] == cell) at = i;
    }
    std::array<EvalToken, kLineLength> scratch;
    CodeMask accepts = 0;
    for (int id = 0; id < 64; ++id) {
        if ((context_->rackCodes >> id & 1) == 0) continue;
        tiles[at] = kCodeIds.code[id];
        if (checkLine(tiles.data(), line.count, scratch)) accepts |= CodeMask{1} << id;
    }
    crossSeen_[key] = true;
    crossKnown_[key] = accepts;
    return accepts;
}

void PlacementDescriber::addToScore(const LineCells& line, Placement& p) const {
    const int multiplier = lineMultiplier(board_->premiums, line);
    for (int i = 0; i < line.count; ++i) {
        const int cell = line.cells[i];
        const int factor = tileFactor(board_->premiums[cell]) * multiplier;
        // A new tile can count in both the main line and a crossing one, so its weights add up:
        // tile factor 3 under line multipliers 2 and 1 gives 6 + 3 = 9.
        if (const int d = depthOf_[cell]; d < 0)
            p.fixedScore += points(board_->committed[cell]) * factor;
        else
            p.weight[d] = static_cast<std::int16_t>(p.weight[d] + factor);
    }
}

}  // namespace zelqor
