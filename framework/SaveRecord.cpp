/*
 * Finds a key by walking the entries from the front, so a lookup takes longer as the record grows.
 * Put and Add both look before they append, which keeps every key unique.
 */
#include "framework/SaveRecord.h"

namespace Quarrytone {

SaveRecord& SaveRecord::Put(std::string_view key, SaveValue value) {
    // Putting a, b and then a again leaves a first, with its new value.
    if (SaveValue* existing = FindMutable(key)) {
        *existing = std::move(value);
    } else {
        entries_.push_back(Entry{std::string(key), std::move(value)});
    }
    return *this;
}

bool SaveRecord::Add(std::string_view key, SaveValue value) {
    if (Has(key)) return false;
    entries_.push_back(Entry{std::string(key), std::move(value)});
    return true;
}

const SaveValue* SaveRecord::Find(std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.key == key) return &entry.value;
    }
    return nullptr;
}

SaveValue* SaveRecord::FindMutable(std::string_view key) {
    for (Entry& entry : entries_) {
        if (entry.key == key) return &entry.value;
    }
    return nullptr;
}

}  // namespace Quarrytone
