#pragma once
// The hashes of the ids a list reader has seen, to tell a repeated item.
// One flat table of hashes with linear probing: a node-based set costs an
// allocation an item, which for a whole zone was a tenth of an export.
#include <cstddef>
#include <vector>

namespace plugin::api {

class IdHashSet {
public:
    // Room for about `count` hashes without growing.
    void Reserve(size_t count) {
        if (count * 2 > slots_.size()) Rehash(count * 2);
    }

    // True when `hash` was not in the set (it is now).
    bool Insert(size_t hash) {
        // 0 marks an empty slot, so the hash 0 is remembered apart.
        if (hash == 0) {
            const bool fresh = !zero_;
            zero_ = true;
            return fresh;
        }
        if ((used_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 64 : slots_.size() * 2);
        if (!Place(hash)) return false;
        ++used_;
        return true;
    }

private:
    // Spreads the hash's bits: a table of a power of two takes the low ones.
    static size_t Slot(size_t hash, size_t mask) { return (hash * 0x9E3779B97F4A7C15ull >> 17) & mask; }

    bool Place(size_t hash) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = Slot(hash, mask);; i = (i + 1) & mask) {
            if (slots_[i] == hash) return false;
            if (slots_[i] == 0) {
                slots_[i] = hash;
                return true;
            }
        }
    }

    void Rehash(size_t at_least) {
        size_t size = 64;
        while (size < at_least) size *= 2;
        std::vector<size_t> old(size, 0);
        old.swap(slots_);
        for (size_t hash : old) {
            if (hash != 0) Place(hash);
        }
    }

    std::vector<size_t> slots_;
    size_t used_ = 0;
    bool zero_ = false;
};

}  // namespace plugin::api
