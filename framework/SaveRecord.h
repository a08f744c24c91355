#pragma once
// A saved record: a map from string keys to SaveValues that keeps the order in which the keys
// were first put in. This is what ISaveable::Save returns and what the serialiser writes.
//
//   SaveRecord record;
//   record.Put("score", score);
//   record.Put("is_music_on", true);

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SaveValue.h"

namespace Quarrytone {

class SaveRecord {
public:
    struct Entry {
        std::string key;
        SaveValue value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Sets `key` to `value`: a new key goes at the end; an existing one keeps its place.
    SaveRecord& Put(std::string_view key, SaveValue value);
    // Appends `key` unless it is already present; false (and nothing changes) when it is.
    bool Add(std::string_view key, SaveValue value);

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // The value of `key`, or nullptr.
    const SaveValue* Find(std::string_view key) const;

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    friend bool operator==(const SaveRecord& a, const SaveRecord& b) { return a.entries_ == b.entries_; }

private:
    SaveValue* FindMutable(std::string_view key);

    std::vector<Entry> entries_;
};

}  // namespace Quarrytone
