// The fast search's preparation and judgements against the literal functions they stand in
// for, on every board of a few self-played games: the same placement verdicts and lines,
// the same maps, run lengths, spots, extension answers and lane counts.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "ai/analysis/board_analysis.h"
#include "ai/analysis/run_probe.h"
#include "ai/reference/literal_analysis.h"
#include "ai/vetting/extension_probe.h"
#include "ai/vetting/leave_penalty.h"
#include "ai/vetting/premium_lanes.h"
#include "cli/position.h"
#include "cli/selfplay.h"
#include "rules/equations.h"
#include "rules/placement.h"

namespace zelqor {
namespace {

// A board met in play, with the computer to move, and the move it then played (if any).
struct Scene {
    // The tests copy this state before they change it, and start from its turnStartBoard.
    GameState g;
    // Runs in parallel with moveTiles: cell i takes tile i. Both stay empty for the opening scene
    // and for a turn that laid no tiles.
    std::vector<int> moveCells;
    std::vector<TileCode> moveTiles;
};

// Built on the first call and shared by the tests after that, so the self-played games run once
// per process. Callers get a const reference and must copy a scene's state before laying tiles on
// it.
const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = [] {
        std::vector<Scene> out;
        Scene opening;
        newGame(opening.g, 3);
        opening.g.computerTurn = 1;
        takeHandOverCopy(opening.g);
        out.push_back(opening);

        SelfplayOptions options;
        options.seed = 5;
        options.games = 2;
        options.budget.kind = TurnBudget::Kind::Unlimited;
        std::ostringstream lines;
        std::string error;
        // The callback runs once per reported turn and rebuilds the state from the position text
        // written before the move, so a scene holds what that text carries. The text collected in
        // lines is not read.
        runSelfplay(options, lines, error, [&](const SelfplayTurn& turn) {
            Scene s;
            PositionError fault;
            if (!readPosition(turn.positionBefore, s.g, fault)) return;
            s.g.computerTurn = 1;
            takeHandOverCopy(s.g);
            for (const PlayedTile& t : tilesLaid(turn.played.outcome)) {
                s.moveCells.push_back(cellIndex(t.column, t.row));
                s.moveTiles.push_back(t.code);
            }
            out.push_back(s);
        });
        return out;
    }();
    return all;
}

// Every run of up to eight cells from every start, stepping over occupied cells, as the
// probes lay them; and a few scattered pairs that lie in no line or leave a gap.
std::vector<std::vector<int>> cellSets(const Board& committed) {
    // A set is stored each time the run grows, so an empty start with five empty cells up to the
    // edge yields five sets, of one to five cells. An occupied start repeats the sets of the next
    // empty cell in that direction, and a single cell comes up once for each direction.
    std::vector<std::vector<int>> sets;
    for (int start = 0; start < kCellCount; ++start) {
        for (int direction = 0; direction < 2; ++direction) {
            std::vector<int> cells;
            int c = columnOf(start), r = rowOf(start);
            while (cells.size() < 8 && onBoard(c, r)) {
                if (committed[cellIndex(c, r)] == 0) {
                    cells.push_back(cellIndex(c, r));
                    sets.push_back(cells);
                }
                (direction == 0 ? c : r) += 1;
            }
        }
        // Going one column right adds 15 to a cell index and one row down adds 1, so 32 is two
        // columns and two rows away: a diagonal pair. From the last two rows it wraps to the top
        // of the third column on, still in no common line.
        if (committed[start] == 0 && start + 32 < kCellCount && committed[start + 32] == 0)
            sets.push_back({start, start + 32});
        // Two rows down in the same column, with the cell between left out. The pair has a gap
        // unless a committed tile already fills that cell; from the last two rows it wraps into
        // the next column.
        if (committed[start] == 0 && start + 2 < kCellCount && committed[start + 2] == 0)
            sets.push_back({start, start + 2});
    }
    return sets;
}

// The literal result keeps a line's start as column and row, while the fast lines list cell
// indices; this brings the first to the form of the second.
int startOf(const PlacementResult& pr, int slot) {
    return cellIndex(pr.eqStartColumn[slot], pr.eqStartRow[slot]);
}

TEST(FastAnalysis, LaidCellsJudgedAsThePlacementCheckJudgesThem) {
    int accepted = 0, refused = 0;
    for (const Scene& scene : scenes()) {
        GameState g = scene.g;
        g.board = g.turnStartBoard;
        reference::markSingleTileCells(g);
        // The board's own map has to be tried first: the fill overwrites it in g, and nothing
        // makes it again within the scene. With every cell marked, the two checks are also
        // compared where the map makes no difference between cells.
        for (bool allSingles : {false, true}) {
            if (allSingles) g.singleTileCells.fill(1);
            const PlacementRules rules{g.turnStartBoard, g.singleTileCells, isOpeningMove(g)};
            for (const auto& cells : cellSets(g.turnStartBoard)) {
                // The tiles of the previous set must be taken off first, or they would count as
                // laid together with this one.
                g.board = g.turnStartBoard;
                for (int cell : cells) g.board[cell] = 1101;
                LaidLines lines;
                // The fast check is told which cells were laid; the literal one gets only the
                // state and leaves its lines in placementResult and equationTiles. Those lines are
                // compared only when the placement is accepted.
                const bool fast = checkLaidCells(g.board, cells, rules, &lines);
                const bool literal = checkPlacement(g);
                ASSERT_EQ(fast, literal) << writePosition(g) << " cell " << cells[0];
                if (!literal) {
                    ++refused;
                    continue;
                }
                ++accepted;
                const PlacementResult& pr = g.placementResult;
                // A recorded line ends at the first zero tile. One that fills all kLineLength
                // places has no zero after it, so the bound must be tested before the tile is
                // read.
                const auto recordedLength = [&](int slot) {
                    int length = 0;
                    while (length < kLineLength && g.equationTiles[length][slot] != 0) ++length;
                    return length;
                };
                // Slot 0 is the main line and the cross lines follow from slot 1 without a gap.
                // With two cross lines the count stops at 3, and crossCount must be 2.
                int recorded = 1;
                while (recorded < kEquationSlots && pr.eqPresent[recorded]) ++recorded;
                ASSERT_EQ(lines.vertical, pr.eqVertical[0] != 0);
                ASSERT_EQ(lines.eightTilesLaid, pr.eightTilesLaid != 0);
                ASSERT_EQ(lines.main.cells[0], startOf(pr, 0));
                ASSERT_EQ(lines.main.count, recordedLength(0));
                ASSERT_EQ(lines.crossCount, recorded - 1);
                for (int x = 0; x < lines.crossCount; ++x) {
                    ASSERT_EQ(lines.crosses[x].cells[0], startOf(pr, x + 1));
                    ASSERT_EQ(lines.crosses[x].count, recordedLength(x + 1));
                }
                // Read again without judging, the same lines.
                if (cells.size() < 2) continue;
                // The caller has to give the direction, which the first two cells tell: the same
                // column means a line going down. A single cell gives no direction, which is why
                // sets of one were passed over.
                const LaidLines read =
                    readLaidLines(g.board, cells, columnOf(cells[0]) == columnOf(cells[1]));
                ASSERT_EQ(read.vertical, lines.vertical);
                ASSERT_EQ(read.eightTilesLaid, lines.eightTilesLaid);
                ASSERT_EQ(read.main.count, lines.main.count);
                ASSERT_EQ(read.main.cells, lines.main.cells);
                ASSERT_EQ(read.crossCount, lines.crossCount);
                for (int x = 0; x < lines.crossCount; ++x) {
                    ASSERT_EQ(read.crosses[x].count, lines.crosses[x].count);
                    ASSERT_EQ(read.crosses[x].cells, lines.crosses[x].cells);
                }
            }
        }
    }
    // Both outcomes must come up often; otherwise the comparison could pass on boards where nearly
    // everything is refused, and the lines would hardly be compared.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}

// The runs from every start judged at once, as each would be judged alone.
TEST(FastAnalysis, RunsJudgedTogetherAsEachAlone) {
    int accepted = 0;
    for (const Scene& scene : scenes()) {
        GameState g = scene.g;
        g.board = g.turnStartBoard;
        reference::markSingleTileCells(g);
        for (bool allSingles : {false, true}) {
            if (allSingles) g.singleTileCells.fill(1);
            const PlacementRules rules{g.turnStartBoard, g.singleTileCells, isOpeningMove(g)};
            for (int start = 0; start < kCellCount; ++start) {
                for (const bool vertical : {false, true}) {
                    // Up to eight empty cells from the start in one direction, in the order they
                    // would be laid. Occupied cells are stepped over but not listed.
                    std::vector<int> run;
                    for (int c = columnOf(start), r = rowOf(start); run.size() < 8 && onBoard(c, r);
                         (vertical ? r : c) += 1)
                        if (g.turnStartBoard[cellIndex(c, r)] == 0) run.push_back(cellIndex(c, r));
                    if (run.size() < 2) continue;
                    // Bit t - 1 of the answer stands for laying the first t cells of the run: the
                    // first three cells are judged by bit 2. Bit 0 is not examined, since the loop
                    // below begins with two tiles.
                    const unsigned together = acceptedRunsFromTwo(run, vertical, rules);
                    Board board = g.turnStartBoard;
                    // The first tile goes down before the loop, and each pass adds one more, so
                    // the board holds exactly the t cells that the span names when the single
                    // check is made.
                    board[run[0]] = 1101;
                    for (std::size_t t = 2; t <= run.size(); ++t) {
                        board[run[t - 1]] = 1101;
                        const bool alone =
                            checkLaidCells(board, std::span<const int>(run.data(), t), rules);
                        ASSERT_EQ((together >> (t - 1) & 1) != 0, alone)
                            << writePosition(g) << " cell " << start << " tiles " << t;
                        accepted += alone ? 1 : 0;
                    }
                }
            }
        }
    }
    EXPECT_GT(accepted, 1000);
}

// The map of each board, and of the board after the move played on it, also as made from
// the map before the move.
TEST(FastAnalysis, SameSingleTileMap) {
    for (const Scene& scene : scenes()) {
        // Kept outside the inner loop on purpose: the pass without the move leaves its map here,
        // and the pass with the move starts from it. The order false, then true, is needed.
        ByteMap before{};
        for (bool withMove : {false, true}) {
            GameState literal = scene.g;
            literal.board = literal.turnStartBoard;
            if (withMove)
                for (std::size_t i = 0; i < scene.moveCells.size(); ++i)
                    literal.board[scene.moveCells[i]] = scene.moveTiles[i];
            // Copied before either map is made, so both functions start from the same state and
            // the literal map cannot leak into the fast one.
            GameState fast = literal;
            reference::markSingleTileCells(literal);
            markSingleTileCells(fast);
            ASSERT_EQ(fast.singleTileCells, literal.singleTileCells) << writePosition(scene.g);
            EXPECT_EQ(fast.board, literal.board);
            // The update from an earlier map takes no opening flag, unlike singleTileMap, so it is
            // compared only on boards past the opening. When the scene has no move, both boards
            // are equal and the map must come back unchanged.
            if (withMove && !isOpeningMove(scene.g)) {
                ASSERT_EQ(singleTileMapAfter(literal.board, scene.g.turnStartBoard, before),
                          literal.singleTileCells)
                    << writePosition(scene.g);
            }
            before = literal.singleTileCells;
        }
    }
}

// A zero product takes a lone digit in front ("15 x 0 = 0"). Tiles added beside such a
// line, on it or far from it: the map made from the one before is the map made afresh.
TEST(FastAnalysis, MapAfterAddedTilesAsMadeAfresh) {
    Board before{};
    const TileCode line[] = {2105, 2433, 1100, 1999, 1100};  // 5 x 0 = 0
    for (int i = 0; i < 5; ++i) before[cellIndex(5 + i, 7)] = line[i];
    const ByteMap beforeMarks = singleTileMap(before, false);
    // The cases below depend on this: the empty cell in front of the 5 must be open to a single
    // tile, or filling it would not put the update to the test.
    ASSERT_EQ(beforeMarks[cellIndex(4, 7)], 1);
    const std::vector<std::vector<std::pair<int, TileCode>>> added{
        {{cellIndex(4, 6), 1101}},                           // above the digit's cell
        {{cellIndex(4, 7), 1101}},                           // the digit: 15 x 0 = 0
        {{cellIndex(3, 7), 1101}, {cellIndex(4, 7), 1101}},  // 115 x 0 = 0
        {{cellIndex(12, 2), 1101}, {cellIndex(12, 3), 1999}},
    };
    int changed = 0;
    for (const auto& tiles : added) {
        // Each case starts again from the same first board; the additions do not build on one
        // another.
        Board after = before;
        for (const auto& [cell, tile] : tiles) after[cell] = tile;
        const ByteMap fresh = singleTileMap(after, false);
        ASSERT_EQ(singleTileMapAfter(after, before, beforeMarks), fresh) << tiles[0].first;
        // Counts cells still empty whose mark differs from the old map. At least one must differ
        // over all cases, or an update that merely handed back the old marks could pass.
        for (int cell = 0; cell < kCellCount; ++cell)
            changed += after[cell] == 0 && fresh[cell] != beforeMarks[cell] ? 1 : 0;
    }
    EXPECT_GT(changed, 0);
}

// One player's maps over a game's boards, and over boards that lose a tile or are new: each
// is the map made afresh.
TEST(FastAnalysis, MapsTurnAfterTurnAsMadeAfresh) {
    Board board{};
    const TileCode line[] = {2105, 2433, 1100, 1999, 1100};  // 5 x 0 = 0
    for (int i = 0; i < 5; ++i) board[cellIndex(5 + i, 3)] = line[i];
    // One change to the board carried over from the step before, with the flag the map is then
    // asked for.
    struct Step {
        std::vector<std::pair<int, TileCode>> set;  // tiles laid, or 0 to take one away
        bool opening = false;
    };
    // The order matters, as the changes add up. The tile taken away gives a board that is not the
    // last one plus tiles, and the opening step changes the flag alone, so the board by itself
    // does not settle which map is right.
    const Step steps[] = {
        {{}},
        {{{cellIndex(4, 3), 1101}}},  // 15 x 0 = 0
        {{{cellIndex(3, 3), 1101}}},  // 115 x 0 = 0
        {{{cellIndex(3, 3), 0}}},     // taken away again
        {{{cellIndex(12, 2), 1101}, {cellIndex(12, 3), 1999}}},
        {{}, true},  // judged as the opening, the centre empty
        {{{cellIndex(9, 4), 1101}}},
    };
    // One object serves every step, so whatever it keeps from earlier boards is in play when the
    // next map is asked for.
    SingleTileMaps maps;
    for (const Step& step : steps) {
        for (const auto& [cell, tile] : step.set) board[cell] = tile;
        ASSERT_EQ(maps.mapFor(board, step.opening), singleTileMap(board, step.opening));
    }
}

TEST(FastAnalysis, SameRunsAndSpots) {
    for (const Scene& scene : scenes()) {
        GameState literal = scene.g;
        literal.board = literal.turnStartBoard;
        // The closed cells and the single-tile map are made once and copied to both sides, so a
        // difference below can come only from the two run probes.
        markClosedCells(literal);
        reference::markSingleTileCells(literal);
        const std::atomic<bool> running{true};
        for (int tiles : {1, 3, 8}) {
            // Fresh copies for each tile count, because the probes write their run lengths into
            // the state's cellRuns.
            GameState fast = literal;
            GameState byLiteral = literal;
            const PremiumSpots fastSpots = probeRuns(fast, tiles, running);
            const PremiumSpots literalSpots = reference::probeRuns(byLiteral, tiles, running);
            // Compared as sequences: the same spots in another order would fail too.
            EXPECT_EQ(fastSpots.inTrialOrder(), literalSpots.inTrialOrder());
            for (int cell = 0; cell < kCellCount; ++cell) {
                ASSERT_EQ(fast.cellRuns[cell].acrossLengths, byLiteral.cellRuns[cell].acrossLengths)
                    << cell;
                ASSERT_EQ(fast.cellRuns[cell].downLengths, byLiteral.cellRuns[cell].downLengths)
                    << cell;
            }
        }
    }
}

// The played move, and runs of probe tiles that the placement check accepts, as candidates
// for the extension probe and the lane count; what is judged from the cells alone never
// contradicts them.
TEST(FastAnalysis, SameExtensionAnswersAndLaneCounts) {
    int exposed = 0, safe = 0, lanes = 0, surelyExposedSeen = 0, lanesFloored = 0;
    for (const Scene& scene : scenes()) {
        GameState g = scene.g;
        g.board = g.turnStartBoard;
        markClosedCells(g);
        reference::markSingleTileCells(g);
        // Read while the board still holds only the committed tiles; the judgements made from
        // cells alone use this one reading for every candidate of the scene.
        const TurnBoard turn = readTurnBoard(g);
        std::vector<std::pair<std::vector<int>, std::vector<TileCode>>> candidates;
        if (!scene.moveCells.empty()) candidates.push_back({scene.moveCells, scene.moveTiles});
        const auto sets = cellSets(g.turnStartBoard);
        // Takes sets 0, 23, 46 and so on, a sample spread over the whole board, since each
        // candidate goes through the literal probe three times.
        for (std::size_t i = 0; i < sets.size(); i += 23)
            candidates.push_back({sets[i], std::vector<TileCode>(sets[i].size(), 1101)});
        for (const auto& [cells, tiles] : candidates) {
            g.board = g.turnStartBoard;
            for (std::size_t i = 0; i < cells.size(); ++i) g.board[cells[i]] = tiles[i];
            // Besides dropping refused candidates, this call fills placementResult and
            // equationTiles, from which the main line's ends are worked out next.
            if (!checkPlacement(g)) continue;
            const PlacementResult& pr = g.placementResult;
            // Index of the main line's last tile, so a line of five tiles gives 4.
            int last = 0;
            while (last + 1 < kLineLength && g.equationTiles[last + 1][0] != 0) ++last;
            const int first = cellIndex(pr.eqStartColumn[0], pr.eqStartRow[0]);
            // One cell down is the next index, one cell across is a whole column further. A
            // five-tile line across from column 3 of row 7 starts at 3 x 15 + 7 = 52 and ends at
            // 52 + 4 x 15 = 112, which is column 7 of the same row.
            const int step = pr.eqVertical[0] ? 1 : kBoardSide;
            for (int multiplier : {0, 2, 9}) {
                g.spotMultiplier = multiplier;
                // Taken before the literal probe works on g itself, so the fast probe starts from
                // the same state.
                GameState fast = g;
                const bool surelyExposed =
                    extensionSurelyExposed(turn, first, first + last * step, pr.eqVertical[0] != 0,
                                           pr.eightTilesLaid != 0, multiplier);
                const bool literalSafe = reference::probeExtension(g);
                ASSERT_EQ(probeExtension(fast, cells), literalSafe) << writePosition(g);
                // This holds one way only. The quick judgement may miss an exposure that the
                // literal probe finds, but when it does claim one, the literal answer must agree.
                ASSERT_FALSE(surelyExposed && literalSafe) << writePosition(g);
                EXPECT_EQ(fast.board, g.board);
                (literalSafe ? safe : exposed) += 1;
                surelyExposedSeen += surelyExposed ? 1 : 0;
            }
            GameState fast = g;
            const int count = reference::countPremiumLanes(g);
            ASSERT_EQ(countPremiumLanes(fast), count) << writePosition(g);
            // Run on the same copy as the call before, so it also shows that the first count left
            // nothing behind that alters the second.
            ASSERT_EQ(countPremiumLanes(fast, committedLanes(turn)), count) << writePosition(g);
            // A lower bound made from the cells alone: it may fall short of the true count, but
            // must not pass it.
            const int floor = premiumLanesAtLeast(turn, cells, committedLanes(turn));
            ASSERT_LE(floor, count) << writePosition(g);
            lanesFloored += floor;
            // The counts work on the state they are given; afterwards the board, the turn's
            // starting board and the map must match what the literal count leaves.
            EXPECT_EQ(fast.board, g.board);
            EXPECT_EQ(fast.turnStartBoard, g.turnStartBoard);
            EXPECT_EQ(fast.singleTileCells, g.singleTileCells);
            lanes += count;
        }
    }
    EXPECT_GT(exposed, 0);
    EXPECT_GT(safe, 0);
    EXPECT_GT(lanes, 0);
    // A judgement that claimed no exposure at all, or a floor that stayed at 0, would satisfy the
    // one-sided checks above; these two totals rule that out.
    EXPECT_GT(surelyExposedSeen, 0);
    EXPECT_GT(lanesFloored, 0);
}

}  // namespace
}  // namespace zelqor
