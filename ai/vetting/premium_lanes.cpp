#include "ai/vetting/premium_lanes.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "ai/analysis/board_analysis.h"
#include "ai/analysis/probe_tiles.h"
#include "rules/placement.h"

namespace zelqor {
namespace {

// What the lanes are counted on besides the board.
struct LaneSquares {
    const PremiumBoard& premiums;
    const ByteMap& closed;
    int humanTiles;
};

LaneSquares squaresOf(const TurnBoard& board) {
    return {board.premiums, board.closedCells, board.humanTiles};
}

// The lane lines: rows 0, 7 and 14 across, then columns 0, 7 and 14 down.
constexpr std::array<int, 3> kLaneIndexes{0, 7, 14};
constexpr int kLaneLines = 6;

constexpr unsigned kEveryLane = (1u << kLaneLines) - 1;

// The cells of the lane lines in `lines` (one bit each): only their lone-tile answers count
// their lanes.
constexpr ByteMap laneCells(unsigned lines) {
    ByteMap cells{};
    for (int line = 0; line < kLaneLines; ++line)
        if (lines & (1u << line)) {
            const int index = kLaneIndexes[line % 3];
            for (int k = 0; k < kBoardSide; ++k)
                cells[line >= 3 ? cellIndex(index, k) : cellIndex(k, index)] = 1;
        }
    return cells;
}
constexpr ByteMap kLaneCells = laneCells(kEveryLane);

// The runs of 1 to humanTiles tiles that cross two or three x3 equation squares, on the lane lines
// in `lines` (one bit each): along each line, each start's run lays the empty cells in order,
// and crosses two such squares only from the one it reaches second on. `probe` is given each
// start's cells, as far as a run from it reaches, and the lengths that cross two squares
// (bit t - 1 for t cells).
template <typename Probe>
void forEachTripleLane(const LaneSquares& squares, const Board& board, unsigned lines,
                       Probe probe) {
    const int humanTiles = squares.humanTiles;
    for (int line = 0; line < kLaneLines; ++line) {
        if ((lines & (1u << line)) == 0) continue;
        const bool down = line >= 3;
        const int index = kLaneIndexes[line % 3];
        const auto cellAt = [&](int k) { return down ? cellIndex(index, k) : cellIndex(k, index); };
        std::array<int, kBoardSide> empties{};  // the empty cells along the line
        int count = 0;
        for (int k = 0; k < kBoardSide; ++k)
            if (board[cellAt(k)] == 0) empties[count++] = cellAt(k);
        // For each empty cell, where the run from it has laid its second x3 square, and where
        // it meets a closed cell, which ends it.
        std::array<int, kBoardSide + 1> second{}, closedAt{};
        int nearest = kBoardSide, next = kBoardSide;
        second[count] = kBoardSide;
        closedAt[count] = count;
        for (int i = count - 1; i >= 0; --i) {
            if (squares.premiums[empties[i]] == kTripleEquation) {
                next = nearest;
                nearest = i;
            }
            second[i] = next;
            closedAt[i] = squares.closed[empties[i]] == 1 ? i : closedAt[i + 1];
        }
        int first = 0;  // the first empty cell at or after the start
        for (int s = 0; s < kBoardSide; ++s) {
            while (first < count && empties[first] < cellAt(s)) ++first;
            const int twoSquares = second[first] - first;  // cells laid when the second is
            if (squares.closed[cellAt(s)] != 0 || twoSquares >= humanTiles) continue;
            const int reach = std::min(humanTiles, closedAt[first] - first);
            if (reach <= twoSquares) continue;
            // Every length from the one that lays the second square on.
            const unsigned lengths = ((1u << reach) - 1) & ~((1u << twoSquares) - 1);
            probe(line,
                  std::span<const int>(empties.data() + first, static_cast<std::size_t>(reach)),
                  lengths);
        }
    }
}

// How many of those runs, line by line, the placement check accepts with `board` taken as
// committed.
LaneCounts countTripleLanes(const LaneSquares& squares, const Board& board, const ByteMap& singles,
                            unsigned lines) {
    const PlacementRules rules{board, singles, false};
    LaneCounts counts{};
    forEachTripleLane(
        squares, board, lines, [&](int line, std::span<const int> run, unsigned lengths) {
            const bool down = line >= 3;
            counts[line] += std::popcount(acceptedRunsFromTwo(run, down, rules) & lengths);
        });
    return counts;
}

int total(const LaneCounts& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

// Per row and column, the lane lines within a distance of it: the lines across by the row,
// those down by the column.
struct LanesWithin {
    std::array<std::uint8_t, kBoardSide> rows{}, columns{};
    explicit constexpr LanesWithin(int distance) {
        for (int k = 0; k < kBoardSide; ++k)
            for (int i = 0; i < 3; ++i)
                if (k - kLaneIndexes[i] <= distance && kLaneIndexes[i] - k <= distance) {
                    rows[k] = static_cast<std::uint8_t>(rows[k] | 1u << i);
                    columns[k] = static_cast<std::uint8_t>(columns[k] | 1u << (3 + i));
                }
    }
};
constexpr std::array<LanesWithin, 2> kLanesWithin{LanesWithin(0), LanesWithin(1)};

// The lane lines whose counts tiles laid on `cells` of `board` may change: a lane line whose
// cells, neighbours and lone-tile answers they leave alone keeps its count. A lone tile's
// answer can change only where its lines reach a new tile: the first empty cell beyond each
// run of tiles through a new one, which `beyond` is given.
template <typename Beyond>
unsigned touchedLaneLines(const Board& board, std::span<const int> cells, Beyond beyond) {
    unsigned touched = 0;
    const auto touch = [&](int column, int row, int reach) {
        touched |= kLanesWithin[reach].rows[row] | kLanesWithin[reach].columns[column];
    };
    constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int cell : cells) {
        touch(columnOf(cell), rowOf(cell), 1);
        for (const auto& step : kSteps) {
            int c = columnOf(cell) + step[0], r = rowOf(cell) + step[1];
            while (onBoard(c, r) && board[cellIndex(c, r)] != 0) {
                c += step[0];
                r += step[1];
            }
            if (!onBoard(c, r)) continue;
            beyond(cellIndex(c, r));
            touch(c, r, 0);
        }
    }
    return touched;
}

// The lanes of the lines `touched`, as recounted, and of the others as committed.
int keptOrRecounted(unsigned touched, const LaneCounts& recounted, const LaneCounts& committed) {
    int count = 0;
    for (int line = 0; line < kLaneLines; ++line)
        count += (touched & (1u << line)) ? recounted[line] : committed[line];
    return count;
}

}  // namespace

int countPremiumLanes(const GameState& g) {
    // Only probe tiles count as laid, and never as the opening.
    // On the opening turn the board began empty, where no lone tile is allowed but as the
    // opening: the map to bring up to date is all refusals.
    const bool opening = isOpeningMove(g, g.board);
    const ByteMap singles =
        opening ? singleTileMap(g.board, true)
                : singleTileMapAfter(g.board, g.turnStartBoard,
                                     isOpeningMove(g) ? ByteMap{} : g.singleTileCells, &kLaneCells);
    const LaneSquares squares{g.premiumBoard, g.closedCells, countRackTiles(g.handOver.playerRack)};
    return total(countTripleLanes(squares, g.board, singles, kEveryLane));
}

int countPremiumLanes(const GameState& g, const LaneCounts& committed) {
    if (isOpeningMove(g)) return countPremiumLanes(g);
    std::array<int, kCellCount> laid{};
    int count = 0;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (g.board[cell] != g.turnStartBoard[cell]) laid[count++] = cell;
    if (count == 0) return total(committed);
    const unsigned touched = touchedLaneLines(
        g.board, std::span<const int>(laid.data(), static_cast<std::size_t>(count)), [](int) {});
    const ByteMap wanted = laneCells(touched);
    const ByteMap singles =
        singleTileMapAfter(g.board, g.turnStartBoard, g.singleTileCells, &wanted);
    const LaneSquares squares{g.premiumBoard, g.closedCells, countRackTiles(g.handOver.playerRack)};
    return keptOrRecounted(touched, countTripleLanes(squares, g.board, singles, touched),
                           committed);
}

LaneCounts committedLanes(const TurnBoard& board) {
    return countTripleLanes(squaresOf(board), board.committed, board.singleTiles, kEveryLane);
}

int premiumLanesAtLeast(const TurnBoard& turn, std::span<const int> cells,
                        const LaneCounts& committed) {
    // The opening's centre changes every lone tile's answer.
    if (turn.opening) return 0;
    Board board = turn.committed;
    for (int cell : cells) board[cell] = kProbeOne;
    // Taking the lone-tile answers that may change as refused counts fewer lanes.
    ByteMap singles = turn.singleTiles;
    const unsigned touched = touchedLaneLines(board, cells, [&](int cell) { singles[cell] = 0; });
    const LaneCounts recounted = countTripleLanes(squaresOf(turn), board, singles, touched);
    return keptOrRecounted(touched, recounted, committed);
}

}  // namespace zelqor
