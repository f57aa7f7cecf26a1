/*
 * Tests whether the human could extend a candidate's main line onto an equation premium, and
 * answers true when no such extension is found. The candidate must already be on the board, with
 * its main line in placementResult, because the search starts from the recorded start cell. Probe
 * tiles go on the live board just past each end, the rule checks passed in by the caller judge
 * them, and a walk then looks for a premium within the human's reach. Board and record are put
 * back whatever the answer. A separate shortcut needs no probes: it applies the two-cell test to
 * the committed board alone.
 */
#include "ai/vetting/extension_probe.h"

#include <array>

#include "ai/analysis/probe_tiles.h"
#include "ai/policy/tile_sequence.h"
#include "rules/equations.h"
#include "rules/placement.h"

namespace zelqor {
namespace {

// A position that may lie off the board, so valid() has to be asked before index() is used on a
// board array.
struct Cell {
    int column = 0;
    int row = 0;
    bool valid() const { return onBoard(column, row); }
    int index() const { return cellIndex(column, row); }
    Cell stepped(int dc, int dr) const { return {column + dc, row + dr}; }
};

bool openAndEmpty(const ByteMap& closed, const Board& board, int cell) {
    return board[cell] == 0 && closed[cell] == 0;
}

// Two open cells beside the line, `near` next to it and `far` (-1 off the board) beyond,
// reach an equation premium, unless the candidate was an eight-tile move from a premium
// spot. The tiles of the candidate play no part.
bool twoOpenCellsExpose(const ByteMap& closed, const PremiumBoard& premiums, const Board& board,
                        int near, int far, bool eightTiles, int spotMultiplier) {
    if (eightTiles && spotMultiplier >= 2) return false;
    // The test of `far` comes first so that -1 never indexes an array. `near` is not tested for
    // emptiness, since it may hold a probe tile by now; callers rule out a closed one.
    return far >= 0 && openAndEmpty(closed, board, far) &&
           (isEquationPremium(premiums[near]) || isEquationPremium(premiums[far]));
}

// The extension probe's state for one call: the saved record, the direction of the main
// line and the cells that hold probe tiles.
class ExtensionProbe {
public:
    ExtensionProbe(GameState& g, std::span<const int> candidate, ProbeChecks checks)
        : g_(g),
          saved_(g.placementResult),
          dc_(g.placementResult.eqVertical[0] ? 0 : 1),
          dr_(g.placementResult.eqVertical[0] ? 1 : 0),
          humanTiles_(countRackTiles(g.handOver.playerRack)),
          candidate_(candidate),
          checks_(checks) {}

    // An exposure in front skips the side behind, but finish runs either way, so the early returns
    // below may leave their probes lying.
    bool run() { return finish(beforeSideSafe() && afterSideSafe()); }

private:
    bool beforeSideSafe() {
        Cell e{saved_.eqStartColumn[0], saved_.eqStartRow[0]};
        while (e.valid() && g_.board[e.index()] != 0) e = e.stepped(-dc_, -dr_);
        // The board's edge or a closed cell ends the line here, so nothing can be added on this
        // side.
        if (!e.valid() || g_.closedCells[e.index()] == 1) return true;
        const Cell f = e.stepped(-dc_, -dr_);

        lay(e, kProbeOne);
        if (bothChecksAccept() && walkFindsExposure(e, -dc_, -dr_)) return false;
        // The checks only matter on a premium square; testing that first changes no answer.
        lay(e, kProbeZero);
        // Zero and minus are tried for this cell alone, with no walk beyond it.
        if (onEquationPremium(e) && bothChecksAccept()) return false;
        lay(e, kProbeMinus);
        if (onEquationPremium(e) && bothChecksAccept()) return false;
        // Has to run while f is still empty, as the test asks for an open far cell.
        if (twoCellTestExposes(e, f)) return false;
        if (openEmpty(f)) {
            // A two-tile extension: f holds the 2 and e the times sign, so "2×" stands in front of
            // the line.
            lay(e, kProbeTimes);
            lay(f, kProbeTwo);
            if (bothChecksAccept() && walkFindsExposure(e, -dc_, -dr_)) return false;
            clear(f);
        }
        // The probes behind the line must be judged without this one on the board.
        clear(e);
        return true;
    }

    bool afterSideSafe() {
        // Starts from the same recorded cell and crosses the whole line, including committed tiles
        // it joins, to the first gap behind it.
        Cell g{saved_.eqStartColumn[0], saved_.eqStartRow[0]};
        while (g.valid() && g_.board[g.index()] != 0) g = g.stepped(dc_, dr_);
        if (!g.valid() || g_.closedCells[g.index()] == 1) return true;
        const Cell h = g.stepped(dc_, dr_);

        lay(g, kProbeOne);
        if (bothChecksAccept() && walkFindsExposure(g, dc_, dr_)) return false;
        if (twoCellTestExposes(g, h)) return false;
        if (openEmpty(h)) {
            lay(g, kProbeTimes);
            lay(h, kProbeTwo);
            if (bothChecksAccept() && walkFindsExposure(g, dc_, dr_)) return false;
            clear(h);
        }
        clear(g);
        return true;
    }

    bool onEquationPremium(Cell x) const { return isEquationPremium(g_.premiumBoard[x.index()]); }

    bool twoCellTestExposes(Cell near, Cell far) const {
        return twoOpenCellsExpose(g_.closedCells, g_.premiumBoard, g_.board, near.index(),
                                  far.valid() ? far.index() : -1,
                                  g_.placementResult.eightTilesLaid != 0, g_.spotMultiplier);
    }

    bool openEmpty(Cell x) const {
        return x.valid() && openAndEmpty(g_.closedCells, g_.board, x.index());
    }

    // Swapping the step's parts turns it across the line: for a row (dc 1, dr 0) the neighbours
    // are the cells above and below.
    bool hasSideTile(Cell x) const {
        const Cell a = x.stepped(-dr_, -dc_);
        const Cell b = x.stepped(dr_, dc_);
        return (a.valid() && g_.board[a.index()] != 0) || (b.valid() && g_.board[b.index()] != 0);
    }

    // Whether the human's tiles, laid from x0 onward, could reach an equation premium.
    bool walkFindsExposure(Cell x, int dc, int dr) const {
        int count = 0;
        for (;;) {
            const int cell = x.index();
            const bool empty = g_.board[cell] == 0;
            if (empty && g_.closedCells[cell] == 1) return false;
            // A tile here would also form a line across, and the map says a lone tile is refused,
            // so the walk stops. Without side tiles the map is not consulted.
            if (empty && g_.singleTileCells[cell] == 0 && hasSideTile(x)) return false;
            if (onEquationPremium(x)) return true;
            if (empty) ++count;
            // Comes after the premium test, so the cell that takes the last tile still counts:
            // with 2 tiles and count at 1, the next empty cell is tested before the walk ends.
            if (count == humanTiles_) return false;
            x = x.stepped(dc, dr);
            if (!x.valid()) return false;
        }
    }

    // Checks that write the record leave the candidate's own lines there again.
    bool bothChecksAccept() {
        std::array<int, 4> probes{};
        int count = 0;
        // Cells cleared since they were laid stay in the list, so only those holding a tile are
        // passed on.
        for (int i = 0; i < laidCount_; ++i)
            if (g_.board[laid_[i]] != 0) probes[count++] = laid_[i];
        const bool accepted = checks_(g_, candidate_, std::span<const int>(probes.data(), count));
        // The two-cell test reads eightTilesLaid from the record afterwards and needs the
        // candidate's value.
        g_.placementResult = saved_;
        return accepted;
    }

    void lay(Cell x, TileCode tile) {
        g_.board[x.index()] = tile;
        remember(x);
    }
    void clear(Cell x) { g_.board[x.index()] = 0; }

    // A cell that gets several probes in turn is listed once. With two cells a side, the four
    // places suffice.
    void remember(Cell x) {
        for (int i = 0; i < laidCount_; ++i)
            if (laid_[i] == x.index()) return;
        laid_[laidCount_++] = x.index();
    }

    bool finish(bool safe) {
        // Zero is what these cells held before, since probes are laid only on empty cells.
        for (int i = 0; i < laidCount_; ++i) g_.board[laid_[i]] = 0;
        g_.placementResult = saved_;
        return safe;
    }

    GameState& g_;
    const PlacementResult saved_;
    const int dc_;
    const int dr_;
    const int humanTiles_;
    // Not a copy: the caller's cells must outlive the probe.
    const std::span<const int> candidate_;
    const ProbeChecks checks_;
    std::array<int, 4> laid_{};
    int laidCount_ = 0;
};

// Judges only the lines through the laid cells.
bool laidTilesHold(GameState& g, std::span<const int> candidate, std::span<const int> probes) {
    // Room for a candidate of up to kMaxSequenceLength cells and the four probes.
    std::array<int, kMaxSequenceLength + 4> cells{};
    int count = 0;
    for (int cell : candidate) cells[count++] = cell;
    for (int cell : probes) cells[count++] = cell;
    // Measured against the turn's start, the candidate and the probes both count as newly laid, so
    // the cells of both are listed.
    const PlacementRules rules{g.turnStartBoard, g.singleTileCells, isOpeningMove(g)};
    LaidLines lines;
    // The first check fills `lines`, which the second reads, so their order matters.
    return checkLaidCells(g.board, std::span<const int>(cells.data(), count), rules, &lines) &&
           linesHold(g.board, lines);
}

}  // namespace

bool probeExtensionWith(GameState& g, std::span<const int> candidate, ProbeChecks checks) {
    return ExtensionProbe(g, candidate, checks).run();
}

bool probeExtension(GameState& g, std::span<const int> candidate) {
    return probeExtensionWith(g, candidate, &laidTilesHold);
}

// `first` and `last` must be the ends of the whole line, committed tiles included, because the
// cell next to each is taken as the gap. For a row from column 4 to 8, the pairs tested are
// columns 3 and 2, then 9 and 10.
bool extensionSurelyExposed(const TurnBoard& board, int first, int last, bool vertical,
                            bool eightTiles, int spotMultiplier) {
    const int dc = vertical ? 0 : 1, dr = vertical ? 1 : 0;
    // Each side is judged by its two-cell test at the latest, whatever the probes find.
    const auto side = [&](int end, int direction) {
        const int c = columnOf(end) + direction * dc, r = rowOf(end) + direction * dr;
        if (!onBoard(c, r) || board.closedCells[cellIndex(c, r)] == 1) return false;
        const int fc = c + direction * dc, fr = r + direction * dr;
        return twoOpenCellsExpose(board.closedCells, board.premiums, board.committed,
                                  cellIndex(c, r), onBoard(fc, fr) ? cellIndex(fc, fr) : -1,
                                  eightTiles, spotMultiplier);
    };
    // False settles nothing: the probes may still find an exposure.
    return side(first, -1) || side(last, 1);
}

}  // namespace zelqor
