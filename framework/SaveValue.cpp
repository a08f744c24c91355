/*
 * Readers and equality for a value held in a variant. A reader asks the variant for its own
 * alternative and falls back to an empty default on a mismatch, so callers may read without
 * checking the kind first.
 */
#include "framework/SaveValue.h"

#include "framework/SaveRecord.h"

namespace Quarrytone {

namespace {
// Readers that return references hand these out on a mismatch, so they must outlive the call.
const std::string kNoText;
const SaveValue::List kNoList;
const SaveRecord kNoMap;
}  // namespace

// Defined here because make_shared needs the complete SaveRecord, which the header only
// forward-declares.
SaveValue::SaveValue(SaveRecord record) : value_(std::make_shared<const SaveRecord>(std::move(record))) {}

const std::string& SaveValue::AsText() const {
    const auto* text = std::get_if<std::string>(&value_);
    return text ? *text : kNoText;
}

bool SaveValue::AsBool() const {
    const auto* flag = std::get_if<bool>(&value_);
    return flag && *flag;
}

std::int64_t SaveValue::AsInt() const {
    const auto* number = std::get_if<std::int64_t>(&value_);
    return number ? *number : 0;
}

const SaveValue::List& SaveValue::AsList() const {
    const auto* list = std::get_if<List>(&value_);
    return list ? *list : kNoList;
}

const SaveRecord& SaveValue::AsMap() const {
    const auto* map = std::get_if<std::shared_ptr<const SaveRecord>>(&value_);
    return (map && *map) ? **map : kNoMap;
}

bool operator==(const SaveValue& a, const SaveValue& b) {
    // Without a conversion between kinds, the integer 1 and the boolean true are unequal.
    if (a.GetKind() != b.GetKind()) return false;
    // Maps compare by content, not by the shared pointer that holds them.
    if (a.GetKind() == SaveValue::Kind::Map) return a.AsMap() == b.AsMap();
    // Lists compare element by element, which comes back to this operator for maps nested in them.
    return a.value_ == b.value_;
}

}  // namespace Quarrytone
