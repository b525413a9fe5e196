#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace velkan {

// Values by key within a byte budget; the least recently used leave first, so
// a working set that fits stays whole however long the run.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(size_t budgetBytes) : budget_(budgetBytes) {}

    // The value, now the most recently used; null when it is not kept.
    Value* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            ++misses_;
            return nullptr;
        }
        ++hits_;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->value;
    }

    // Keeps `value`, whose own storage is `valueBytes`, making room first.
    // The reference lasts until the next insert or clear.
    Value& insert(const Key& key, Value value, size_t valueBytes) {
        erase(key);
        const size_t cost = valueBytes + kEntryUpkeep;
        while (!entries_.empty() && bytes_ + cost > budget_) erase(entries_.back().key);
        entries_.push_front(Entry{key, std::move(value), cost});
        index_.emplace(key, entries_.begin());
        bytes_ += cost;
        return entries_.front().value;
    }

    void clear() {
        index_.clear();
        entries_.clear();
        bytes_ = 0;
    }

    size_t bytes() const { return bytes_; }
    uint64_t hits() const { return hits_; }
    uint64_t misses() const { return misses_; }

private:
    struct Entry {
        Key key;
        Value value;
        size_t bytes;  // the value's storage with kEntryUpkeep
    };
    using Position = typename std::list<Entry>::iterator;
    // What keeping an entry costs besides its value's storage: the list node,
    // the index node and its bucket.
    static constexpr size_t kEntryUpkeep = sizeof(Entry) + 2 * sizeof(void*) +
                                           sizeof(std::pair<const Key, Position>) +
                                           3 * sizeof(void*);

    void erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        bytes_ -= it->second->bytes;
        entries_.erase(it->second);
        index_.erase(it);
    }

    size_t budget_;
    size_t bytes_ = 0;
    uint64_t hits_ = 0;
    uint64_t misses_ = 0;
    std::list<Entry> entries_;  // the most recently used first
    std::unordered_map<Key, Position, Hash> index_;
};

}  // namespace velkan
