/*
 * Checks the order and number of the tile sequences drawn from a rack, and of the concrete tiles
 * its wildcards resolve to. The sequence tests fill a store with listSequences, may reorder it,
 * then drain the master list or the per-length work lists; taking a sequence removes it, and the
 * two kinds of list are used up independently. Results are compared as letter strings, so the
 * expected orders can be read without tile codes. The wildcard tests prepare an expander, load it
 * with wildcard codes and take resolutions until none is left.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ai/reference/sequences.h"
#include "ai/reference/wildcards.h"

namespace zelqor {
namespace {

// Tiles 'a', 'b', 'c' stand for 1101, 1102, 1103.
TileSequence rackOf(const std::string& letters) {
    // Slots past the given letters stay 0, which lettersOf reads as no tile.
    TileSequence rack{};
    for (std::size_t i = 0; i < letters.size(); ++i) rack[i] = 1101 + (letters[i] - 'a');
    return rack;
}

// Reverses rackOf. Zero slots are skipped wherever they stand, so the string's length is the
// number of tiles, but a gap between tiles would not show.
std::string lettersOf(const TileSequence& s) {
    std::string out;
    for (TileCode t : s)
        if (t != 0) out += static_cast<char>('a' + (t - 1101));
    return out;
}

// Empties the master list, so masterSize has to be read before this call if the full count is
// wanted.
std::vector<std::string> drainMaster(SequenceStore& store) {
    std::vector<std::string> out;
    TileSequence s;
    while (store.nextSequence(s)) out.push_back(lettersOf(s));
    return out;
}

std::vector<std::string> drainLength(SequenceStore& store, int length) {
    std::vector<std::string> out;
    TileSequence s;
    while (store.nextSequenceOfLength(length, s)) out.push_back(lettersOf(s));
    return out;
}

// A sequence comes before its extensions. That ac precedes ab fits a pool in which the last tile
// fills the gap of the one taken: without a, the pool a, b, c becomes c, b.
const std::vector<std::string> kListingOrder{"a",  "ac",  "acb", "ab", "abc", "b",  "ba", "bac",
                                             "bc", "bca", "c",   "ca", "cab", "cb", "cba"};

TEST(SequenceStore, ListsThreeTilesDepthFirstWithTheDisturbedPool) {
    SequenceStore store;
    store.listSequences(rackOf("abc"), 3);
    EXPECT_EQ(drainMaster(store), kListingOrder);
}

TEST(SequenceStore, CountsEveryOrderedPick) {
    // Each count follows from the one before as n * (1 + previous), since every first tile stands
    // alone or is followed by a sequence of the rest: 3 * (1 + 4) = 15 and 8 * (1 + 13699) =
    // 109600. The empty sequence is not counted, hence 0 for n = 0.
    const int expected[] = {0, 1, 4, 15, 64, 325, 1956, 13699, 109600};
    for (int n = 0; n <= 8; ++n) {
        SequenceStore store;
        // The rack holds eight tiles throughout; only the count n limits how many are used.
        store.listSequences(rackOf("abcdefgh"), n);
        EXPECT_EQ(store.masterSize(), static_cast<std::size_t>(expected[n])) << n;
        EXPECT_EQ(sequenceCount(n), expected[n]);
    }
}

TEST(SequenceStore, TrialOrdersGroupByLengthAndKeepListingOrderWithin) {
    struct Case {
        void (SequenceStore::*order)();
        std::vector<std::string> master;
    };
    const std::vector<Case> cases{
        {&SequenceStore::orderShortestFirst,
         {"a", "b", "c", "ac", "ab", "ba", "bc", "ca", "cb", "acb", "abc", "bac", "bca", "cab",
          "cba"}},
        {&SequenceStore::orderLongestFirst,
         {"acb", "abc", "bac", "bca", "cab", "cba", "ac", "ab", "ba", "bc", "ca", "cb", "a", "b",
          "c"}},
        // Lengths 1, 2, 8, 3, ...: with three tiles, 1, 2 then 3.
        {&SequenceStore::orderEndgame,
         {"a", "b", "c", "ac", "ab", "ba", "bc", "ca", "cb", "acb", "abc", "bac", "bca", "cab",
          "cba"}},
    };
    for (const Case& c : cases) {
        SequenceStore store;
        store.listSequences(rackOf("abc"), 3);
        (store.*c.order)();
        EXPECT_EQ(drainLength(store, 2),
                  (std::vector<std::string>{"ac", "ab", "ba", "bc", "ca", "cb"}));
        EXPECT_EQ(drainMaster(store), c.master);
    }
}

TEST(SequenceStore, EndgameOrderPutsEightBetweenTwoAndThree) {
    SequenceStore store;
    store.listSequences(rackOf("abcdefgh"), 8);
    store.orderEndgame();
    // A length is noted only when it differs from the last one, so eight entries also prove that
    // the sequences of a length stand together in one block.
    std::vector<int> lengthRuns;
    TileSequence s;
    while (store.nextSequence(s)) {
        const int length = static_cast<int>(lettersOf(s).size());
        if (lengthRuns.empty() || lengthRuns.back() != length) lengthRuns.push_back(length);
    }
    EXPECT_EQ(lengthRuns, (std::vector<int>{1, 2, 8, 3, 7, 4, 6, 5}));
}

TEST(SequenceStore, EmptyAndSingleRacks) {
    SequenceStore empty;
    empty.listSequences(rackOf(""), 0);
    empty.orderLongestFirst();
    TileSequence s{};
    EXPECT_FALSE(empty.nextSequence(s));
    EXPECT_FALSE(empty.nextSequenceOfLength(1, s));

    SequenceStore one;
    one.listSequences(rackOf("b"), 1);
    one.orderLongestFirst();
    EXPECT_EQ(drainLength(one, 1), std::vector<std::string>{"b"});
    EXPECT_EQ(drainMaster(one), std::vector<std::string>{"b"});
    one.refillLength(1);
    EXPECT_EQ(drainLength(one, 1), std::vector<std::string>{"b"});
}

TEST(SequenceStore, EqualTilesGiveRepeatedSequences) {
    SequenceStore store;
    store.listSequences(rackOf("aab"), 3);
    const auto all = drainMaster(store);
    ASSERT_EQ(all.size(), 15u);
    // Equal tiles count as separate picks. The lone b gives one "b", while the seven other strings
    // arise twice by swapping the two a's: 1 + 7 * 2 = 15.
    std::map<std::string, int> seen;
    for (const auto& s : all) ++seen[s];
    EXPECT_EQ(seen["b"], 1);
    for (const char* twice : {"a", "aa", "ab", "ba", "aab", "aba", "baa"})
        EXPECT_EQ(seen[twice], 2) << twice;
}

TEST(SequenceStore, WorkListsRefillFromTheBackupAndRejectBadLengths) {
    SequenceStore store;
    store.listSequences(rackOf("abc"), 3);
    store.orderLongestFirst();
    TileSequence s{};
    // Work lists exist for lengths 1 to 8; a length outside that range yields false instead of an
    // out-of-range access.
    EXPECT_FALSE(store.nextSequenceOfLength(0, s));
    EXPECT_FALSE(store.nextSequenceOfLength(9, s));
    store.refillLength(9);  // ignored
    const std::vector<std::string> three{"acb", "abc", "bac", "bca", "cab", "cba"};
    EXPECT_EQ(drainLength(store, 3), three);
    store.refillLength(3);
    EXPECT_EQ(drainLength(store, 3), three);
    // Refilling a list that was only partly taken appends behind what is left.
    store.refillLength(3);
    // One of the six is taken, five remain, and the refill adds six more: 11.
    store.nextSequenceOfLength(3, s);
    store.refillLength(3);
    EXPECT_EQ(store.workSize(3), 11u);
    EXPECT_EQ(store.masterSize(), 15u);  // the master list is independent of the work lists
}

std::vector<TileSequence> allResolutions(const std::vector<TileCode>& wildcardCodes) {
    TileSequence list{};
    for (std::size_t i = 0; i < wildcardCodes.size(); ++i) list[i] = wildcardCodes[i];
    WildcardExpander expander;
    expander.prepareExpander();
    expander.expandWildcards(list, static_cast<int>(wildcardCodes.size()));
    std::vector<TileSequence> out;
    TileSequence r;
    while (expander.nextResolution(r)) out.push_back(r);
    return out;
}

TEST(WildcardExpander, MeaningsComeInTableOrderFirstWildcardSlowest) {
    const auto blank = allResolutions({kBlank});
    ASSERT_EQ(blank.size(), 26u);
    // The order matters as well as the set, because resolutions are handed out in this table's
    // order.
    const TileCode blankOrder[26] = {100, 101, 102, 103, 104, 105, 106, 107, 108,
                                     109, 210, 211, 212, 213, 214, 215, 216, 217,
                                     218, 219, 220, 434, 999, 332, 433, 331};
    for (int i = 0; i < 26; ++i) EXPECT_EQ(blank[i], (TileSequence{blankOrder[i]})) << i;

    EXPECT_EQ(allResolutions({kPlusMinus, kTimesDivide}),
              (std::vector<TileSequence>{{1332, 1434}, {1332, 1433}, {1331, 1434}, {1331, 1433}}));

    // The last wildcard turns fastest, like the last digit of a counter: 26 * 2 = 52 results, with
    // the blank moving on only at index 2 and both at their last meaning at index 51.
    const auto mixed = allResolutions({kBlank, kPlusMinus});
    ASSERT_EQ(mixed.size(), 52u);
    EXPECT_EQ(mixed[0], (TileSequence{100, 1332}));
    EXPECT_EQ(mixed[1], (TileSequence{100, 1331}));
    EXPECT_EQ(mixed[2], (TileSequence{101, 1332}));
    EXPECT_EQ(mixed[51], (TileSequence{331, 1331}));

    EXPECT_EQ(allResolutions({kBlank, kBlank, kTimesDivide}).size(), 26u * 26u * 2u);
}

TEST(WildcardExpander, NoWildcardsAndExhaustionGiveNothing) {
    // A list without wildcards gives no resolution at all, not one empty resolution, so a caller
    // must handle a sequence without wildcards itself.
    EXPECT_TRUE(allResolutions({}).empty());
    WildcardExpander expander;
    expander.prepareExpander();
    expander.expandWildcards(TileSequence{kTimesDivide}, 1);
    TileSequence r{};
    EXPECT_TRUE(expander.nextResolution(r));
    EXPECT_TRUE(expander.nextResolution(r));
    // A failed call must leave the output as it was; the odd values 1, 2, 3 would reveal a write.
    TileSequence untouched{1, 2, 3};
    EXPECT_FALSE(expander.nextResolution(untouched));
    EXPECT_EQ(untouched, (TileSequence{1, 2, 3}));
}

TEST(WildcardExpander, SubstitutionFillsWildcardsInSlotOrder) {
    const TileSequence unresolved{1101, kBlank, 2331, kPlusMinus, kBlank};
    TileSequence wildcards;
    ASSERT_EQ(listWildcards(unresolved, wildcards), 3);
    EXPECT_EQ(wildcards, (TileSequence{kBlank, kPlusMinus, kBlank}));
    TileSequence resolved;
    // The n-th replacement goes to the n-th wildcard counted from the left, and ordinary tiles
    // keep their slots. The replacements must therefore be in the order listWildcards gave.
    substituteWildcards(unresolved, TileSequence{107, 1331, 999}, resolved);
    EXPECT_EQ(resolved, (TileSequence{1101, 107, 2331, 1331, 999}));
}

}  // namespace
}  // namespace zelqor
