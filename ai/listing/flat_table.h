#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace zelqor {

// A table from two-word keys to ints, its entries chained by hash. The entries lie side by
// side in the order they came, so a fill touches memory in proportion to its entries wherever
// their keys hash (each page of a fresh process's memory costs a fault when first touched).
// Clearing it forgets every entry at once and keeps the memory, so a search that fills it
// turn after turn allocates nothing once it has grown; but not more memory than a few times
// what the last fill needed.
class FlatTable {
public:
    struct Key {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        bool operator==(const Key&) const = default;
    };

    // The value under `key`, first set to `fresh` when the key is new. The reference holds
    // until the next insertion.
    int& findOrInsert(const Key& key, int fresh) {
        if (!heads_.empty())
            for (int e = heads_[bucketOf(key)]; e >= 0; e = entry(e).next)
                if (entry(e).key == key) return entry(e).value;
        return insert(key, fresh);
    }

    std::size_t size() const { return entries_.size(); }

    void clear() {
        const std::size_t needed = std::max(kFirstHeads, std::bit_ceil(entries_.size()));
        entries_.clear();
        if (heads_.size() > kSlack * needed) {
            heads_.clear();
            heads_.shrink_to_fit();
            entries_.shrink_to_fit();
            start(needed);
        } else {
            std::fill(heads_.begin(), heads_.end(), -1);
        }
    }

private:
    struct Entry {
        Key key;
        int value = 0;
        int next = -1;  // the entry before it in its chain, or -1
    };

    static std::size_t hash(const Key& key) {
        const std::uint64_t h = key.high * 0x9e3779b97f4a7c15ull ^
                                (key.low + 0x632be59bd9b4e019ull) * 0xff51afd7ed558ccdull;
        return static_cast<std::size_t>(h ^ h >> 31);
    }

    Entry& entry(int e) { return entries_[static_cast<std::size_t>(e)]; }
    std::size_t bucketOf(const Key& key) const { return hash(key) & (heads_.size() - 1); }

    // Appends a new key's entry.
    int& insert(const Key& key, int fresh) {
        if (heads_.empty()) start(kFirstHeads);
        // At most one entry per chain on average.
        if (entries_.size() == heads_.size()) rechain(heads_.size() * 2);
        int& head = heads_[bucketOf(key)];
        entries_.push_back({key, fresh, head});
        head = static_cast<int>(entries_.size() - 1);
        return entries_.back().value;
    }

    // Memory reserved and not yet used is never touched: the entries fill it from the front.
    void start(std::size_t heads) {
        heads_.assign(heads, -1);
        entries_.reserve(heads);
    }

    void rechain(std::size_t heads) {
        heads_.assign(heads, -1);
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            const std::size_t bucket = hash(entries_[e].key) & (heads - 1);
            entries_[e].next = heads_[bucket];
            heads_[bucket] = static_cast<int>(e);
        }
    }

    // As many as a middle-game turn fills.
    static constexpr std::size_t kFirstHeads = 512;
    static constexpr std::size_t kSlack = 4;

    std::vector<int> heads_;  // per bucket: its last entry, or -1; made at the first insertion
    std::vector<Entry> entries_;
};

}  // namespace zelqor
