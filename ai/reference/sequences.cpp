/*
 * Builds the ordered picks of a rack as arrays of rack positions and hands them out from one
 * master list or from a queue per length. listSequences fills only the master list, and order must
 * follow it before the per-length queues hold anything. Taking a sequence moves a head index and
 * looks the tiles up in the stored rack copy, so the lists themselves keep positions alone.
 */
#include "ai/reference/sequences.h"

namespace zelqor {

void SequenceStore::listSequences(const TileSequence& rack, int n) {
    rack_ = rack;
    tileCount_ = n < 0 ? 0 : (n > kMaxSequenceLength ? kMaxSequenceLength : n);
    master_.clear();
    masterHead_ = 0;
    for (auto& q : work_) q = Queue{};
    for (auto& b : backup_) b.clear();
    master_.reserve(static_cast<std::size_t>(sequenceCount(tileCount_)));
    std::array<std::uint8_t, kMaxSequenceLength> pool{};
    for (int i = 0; i < tileCount_; ++i) pool[i] = static_cast<std::uint8_t>(i + 1);
    pick(pool, Packed{}, tileCount_);
}

// Depth first: each prefix before its extensions; the pool handed down has the picked
// position replaced by its last element, which is what fixes the listing order.
void SequenceStore::pick(std::array<std::uint8_t, kMaxSequenceLength> pool, Packed prefix, int k) {
    for (int i = 0; i < k; ++i) {
        // Each choice works on its own copy of the pool, so the next i sees it unchanged. With
        // three tiles the list begins 1, 13, 132, 12, 123, 2: taking 1 moves 3 into its place, so
        // 3 is tried before 2.
        auto p = pool;
        Packed extended = prefix;
        extended[tileCount_ - k] = p[i];
        master_.push_back(extended);
        p[i] = p[k - 1];
        p[k - 1] = 0;
        pick(p, extended, k - 1);
    }
}

int SequenceStore::lengthOf(const Packed& p) {
    int length = 0;
    while (length < kMaxSequenceLength && p[length] != 0) ++length;
    return length;
}

TileSequence SequenceStore::unpack(const Packed& p) const {
    TileSequence out{};
    for (int i = 0; i < kMaxSequenceLength && p[i] != 0; ++i) out[i] = rack_[p[i] - 1];
    return out;
}

void SequenceStore::order(const LengthOrder& lengths) {
    std::array<std::vector<Packed>, kMaxSequenceLength + 1> byLength;
    // Sequences already taken from the master list are left out. The work lists and backups are
    // only appended to, so they must be empty on entry, as listSequences leaves them.
    for (std::size_t i = masterHead_; i < master_.size(); ++i)
        byLength[lengthOf(master_[i])].push_back(master_[i]);
    master_.clear();
    masterHead_ = 0;
    for (int length : lengths) {
        for (const Packed& p : byLength[length]) {
            master_.push_back(p);
            work_[length].items.push_back(p);
            backup_[length].push_back(p);
        }
    }
}

bool SequenceStore::nextSequence(TileSequence& out) {
    if (masterHead_ == master_.size()) return false;
    out = unpack(master_[masterHead_++]);
    return true;
}

bool SequenceStore::nextSequenceOfLength(int length, TileSequence& out) {
    if (length < 1 || length > kMaxSequenceLength) return false;
    Queue& q = work_[length];
    if (q.empty()) return false;
    out = unpack(q.items[q.head++]);
    return true;
}

void SequenceStore::refillLength(int length) {
    if (length < 1 || length > kMaxSequenceLength) return;
    Queue& q = work_[length];
    // Drop what was consumed so repeated refills do not grow the list.
    q.items.erase(q.items.begin(), q.items.begin() + static_cast<std::ptrdiff_t>(q.head));
    q.head = 0;
    // Sequences not yet taken stay ahead of the backup's.
    q.items.insert(q.items.end(), backup_[length].begin(), backup_[length].end());
}

std::size_t SequenceStore::workSize(int length) const {
    if (length < 1 || length > kMaxSequenceLength) return 0;
    return work_[length].items.size() - work_[length].head;
}

}  // namespace zelqor
