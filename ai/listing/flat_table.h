#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace zelqor {

// A table from two-word keys to ints in one block of memory, open addressed. Clearing it
// forgets every entry at once and keeps the memory, so a search that fills it turn after
// turn allocates nothing once it has grown; but not more memory than a few times what the
// last fill needed.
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
        if ((size_ + 1) * 2 > slots_.size()) grow();
        Slot& slot = slotFor(key);
        if (slot.generation != generation_) {
            slot = {key, fresh, generation_};
            ++size_;
        }
        return slot.value;
    }

    std::size_t size() const { return size_; }

    void clear() {
        const std::size_t needed = std::max(kFirstSlots, std::bit_ceil(size_ * 2 + 1));
        size_ = 0;
        if (slots_.size() > kSlack * needed) {
            slots_ = std::vector<Slot>(needed);
            generation_ = 1;
        } else if (++generation_ == 0) {  // after four billion clears stale marks could match
            for (Slot& slot : slots_) slot.generation = 0;
            generation_ = 1;
        }
    }

private:
    struct Slot {
        Key key;
        int value = 0;
        std::uint32_t generation = 0;  // the slot is in use when it equals generation_
    };

    // The key's slot, or the empty one where it would go.
    Slot& slotFor(const Key& key) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash(key) & mask;
        while (slots_[i].generation == generation_ && !(slots_[i].key == key)) i = (i + 1) & mask;
        return slots_[i];
    }

    static std::size_t hash(const Key& key) {
        const std::uint64_t h = key.high * 0x9e3779b97f4a7c15ull ^
                                (key.low + 0x632be59bd9b4e019ull) * 0xff51afd7ed558ccdull;
        return static_cast<std::size_t>(h ^ h >> 31);
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const std::uint32_t was = generation_;
        generation_ = 1;
        for (const Slot& slot : old)
            if (slot.generation == was) slotFor(slot.key) = {slot.key, slot.value, generation_};
    }

    static constexpr std::size_t kFirstSlots = 256;
    static constexpr std::size_t kSlack = 4;

    std::vector<Slot> slots_ = std::vector<Slot>(kFirstSlots);
    std::uint32_t generation_ = 1;
    std::size_t size_ = 0;
};

}  // namespace zelqor
