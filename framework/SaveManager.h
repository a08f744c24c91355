#pragma once
// Keeps the player's persistent state in one JSON file, "save.json" in the engine's data folder:
// one object with a member per registered ISaveable, keyed by its SaveId, in registration order.
//
// Saveables register at their creation step and read their record from the last run with
// LoadSave. The file is written when the application is paused and when the manager is
// destroyed with its scene. Writes are atomic (temporary file, flush, rename), so a crash or a
// full disk leaves the previous file whole. A save file that cannot be used (not a regular file,
// larger than the data folder's limit, not JSON, or a root that is not an object) is reported
// once and moved aside as "save.json.corrupt-<n>", and the game starts from its defaults. The
// manager claims the data folder at its first use (see DataFolder): a game that does not own it
// reads but never writes.
//
// When a scene ends, the engine runs every destruction call-out before it frees any object, so
// the manager's final save still reaches every saveable of the scene, whatever the node order.
// A saveable destroyed on its own earlier is skipped (its liveness is checked).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ISaveable.h"
#include "framework/SaveRecord.h"
#include "framework/SingletonComponent.h"
#include "platform/core/Json.h"

namespace Quarrytone {

class SaveManager : public SingletonComponent<SaveManager> {
public:
    static constexpr std::string_view kFileName = "save.json";

    // Appends a saveable (nullptr is ignored); no check for repeats. A saveable that is not an
    // engine component must outlive the manager.
    void Register(ISaveable* saveable);
    // The JSON node of the saveable's record in the save file, or a none node. The node stays
    // valid for the manager's life. The file is read at the first call that finds it and never
    // again; answers always come from that first reading.
    engine::JsonNode LoadSave(const ISaveable& saveable);
    engine::JsonNode LoadSave(std::string_view saveId);
    // Writes the records of all registered saveables; false when the file could not be written
    // (logged once, the previous file is left as it was).
    bool Save();
    // Keeps the save file as it was read beside it ("save.json.before-repair-<n>"), once per
    // manager, before a saveable that repaired its record lets the next save replace it. False
    // (logged) when it could not be kept; the data folder then never writes over the file.
    bool KeepFileBeforeRepair();
    // Full path of the save file in the running engine's data folder.
    static std::string SaveFilePath();
    // The registered saveables, in registration order.
    std::vector<ISaveable*> Saveables() const;

    // Scene start: logs the file's path.
    void Start() override;
    // Paused: writes the file. Resuming writes nothing.
    void OnApplicationPause(bool paused) override;
    // Writes the file.
    void OnDestroy() override;

private:
    struct Registration {
        ISaveable* saveable = nullptr;
        // Liveness of a saveable that is an engine object; null for plain objects.
        std::shared_ptr<const engine::Object::Life> life;

        bool Alive() const { return !life || life->alive; }
    };

    void ReadSaveFile();

    std::vector<Registration> saveables_;
    std::optional<engine::JsonDocument> loadedSave_;
    std::string loadedText_;          // the text it was parsed from, for a copy kept before a repair
    bool saveFileRejected_ = false;  // the file was unusable; it is not read again
    bool keptBeforeRepair_ = false;
};

}  // namespace Quarrytone
