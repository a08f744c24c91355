#pragma once
// Records owned per object (keyed by the object's address) that are visited in the order they were
// added, never in address order. The physics world hands its objects to Bullet in visiting order,
// and Bullet's results depend on that order: keyed by address, two runs of the same game would
// differ with where the allocator happened to put things.
//
// Erase leaves a hole that iteration skips, so it is safe while iterating; Add (which may compact
// the holes away) and Compact are not. Values stay at the same address for their whole life.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class Key, class Value>
class InsertionOrderedMap {
    struct Entry {
        const Key* key;
        std::unique_ptr<Value> value;  // nullptr: a hole left by Erase
    };

public:
    // The value for the key, or nullptr.
    Value* Find(const Key* key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].value.get();
    }

    // The value for the key, made by `make()` (returning std::unique_ptr<Value>) and placed last
    // when the key is new.
    template <class Make>
    Value& FindOrAdd(const Key* key, Make&& make) {
        if (Value* existing = Find(key)) return *existing;
        if (holes_ > 0 && holes_ >= entries_.size() / 2) Compact();
        index_.emplace(key, entries_.size());
        entries_.push_back({key, std::forward<Make>(make)()});
        return *entries_.back().value;
    }

    // Drops the key's value (if any); the later values keep their order.
    void Erase(const Key* key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        entries_[it->second].value.reset();
        index_.erase(it);
        ++holes_;
    }

    // Closes the holes left by Erase; no allocation.
    void Compact() {
        if (holes_ == 0) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].value) continue;
            if (out != i) {
                entries_[out] = std::move(entries_[i]);
                index_[entries_[out].key] = out;
            }
            ++out;
        }
        entries_.resize(out);
        holes_ = 0;
    }

    std::size_t Size() const { return index_.size(); }

    // Visits the values in insertion order, skipping holes.
    template <class EntryIt, class V>
    class Iterator {
    public:
        Iterator(EntryIt at, EntryIt end) : at_(at), end_(end) { Skip(); }
        V& operator*() const { return *at_->value; }
        V* operator->() const { return at_->value.get(); }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void Skip() {
            while (at_ != end_ && !at_->value) ++at_;
        }
        EntryIt at_, end_;
    };
    using iterator = Iterator<typename std::vector<Entry>::iterator, Value>;
    using const_iterator = Iterator<typename std::vector<Entry>::const_iterator, const Value>;

    iterator begin() { return {entries_.begin(), entries_.end()}; }
    iterator end() { return {entries_.end(), entries_.end()}; }
    const_iterator begin() const { return {entries_.begin(), entries_.end()}; }
    const_iterator end() const { return {entries_.end(), entries_.end()}; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<const Key*, std::size_t> index_;
    std::size_t holes_ = 0;
};

}  // namespace engine
