#pragma once
// Carries a record of the save file through a scene that does not own it. The save manager
// writes only the records of the objects registered with it, so a scene without the game
// controller (the menu) would otherwise drop the game's progress at its next save. At its
// creation step this component reads the record `saveId` from the last run and, when there is
// one, registers itself so that the same record is written back unchanged.

#include <string>

#include "framework/ISaveable.h"
#include "framework/SaveRecord.h"
#include "platform/core/Component.h"

namespace engine {
class JsonNode;
}

namespace Quarrytone::Tumblewick {

class KeptRecord : public engine::Component, public ISaveable {
public:
    std::string saveId;  // the record to carry, e.g. "game"

    void Awake() override;
    std::string SaveId() const override { return saveId; }
    SaveRecord Save() override { return record_; }
    bool HasRecord() const { return hasRecord_; }

    // A JSON object as a record: members in order; objects, arrays, texts, booleans and
    // numbers (as integers) inside it.
    static SaveRecord ToRecord(const engine::JsonNode& object);

private:
    SaveRecord record_;
    bool hasRecord_ = false;
};

}  // namespace Quarrytone::Tumblewick
