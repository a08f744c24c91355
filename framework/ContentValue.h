#pragma once
// One value of a content file together with the key that names it in messages: "tuning",
// "tuning.maxNumBalls", "skies[2].top". Indexing a member or an entry extends the key; a value
// that the file does not have is absent, with its key all the same.

#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace Quarrytone {

class ContentValue {
public:
    ContentValue() = default;
    ContentValue(engine::JsonNode node, std::string key) : node_(node), key_(std::move(key)) {}

    ContentValue operator[](std::string_view member) const {
        return {node_[member], key_.empty() ? std::string(member) : key_ + "." + std::string(member)};
    }
    ContentValue At(std::size_t index) const { return {node_.At(index), key_ + "[" + std::to_string(index) + "]"}; }

    bool IsPresent() const { return !node_.IsNone(); }
    std::size_t Size() const { return node_.Size(); }  // members or entries; 0 otherwise
    const engine::JsonNode& Node() const { return node_; }
    const std::string& Key() const { return key_; }  // empty for the whole document

private:
    engine::JsonNode node_;
    std::string key_;
};

}  // namespace Quarrytone
