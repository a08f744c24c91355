/*
 * Turns a saved JSON object back into a SaveRecord and holds it for the save manager. ToRecord and
 * ToValue call each other, so nested objects and lists are converted to whatever depth they have.
 */
#include "screens/KeptRecord.h"

#include "framework/SaveManager.h"
#include "platform/core/Json.h"

namespace Quarrytone::Tumblewick {

namespace {
SaveValue ToValue(const engine::JsonNode& node) {
    if (node.IsObject()) return SaveValue(KeptRecord::ToRecord(node));
    if (node.IsArray()) {
        SaveValue::List list;
        for (std::size_t i = 0; i < node.Size(); ++i) list.push_back(ToValue(node.At(i)));
        return SaveValue(std::move(list));
    }
    if (node.IsBool()) return SaveValue(node.AsBool());
    if (node.IsNumber()) return SaveValue(node.AsInt());
    return SaveValue(node.AsText());
}
}  // namespace

SaveRecord KeptRecord::ToRecord(const engine::JsonNode& object) {
    SaveRecord record;
    for (const std::string& key : object.Keys()) record.Put(key, ToValue(object[key]));
    return record;
}

void KeptRecord::Awake() {
    SaveManager* saves = SaveManager::Instance();
    if (!saves) return;
    const engine::JsonNode node = saves->LoadSave(saveId);
    if (!node.IsObject()) return;  // nothing saved yet: nothing to carry
    record_ = ToRecord(node);
    hasRecord_ = true;
    // Registered only once record_ is filled: Save returns it as it stands, so registering without
    // one would offer an empty record.
    saves->Register(this);
}

}  // namespace Quarrytone::Tumblewick
