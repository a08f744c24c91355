#include "framework/SaveManager.h"

#include <filesystem>
#include <system_error>

#include "framework/Utilities.h"
#include "platform/core/Log.h"

namespace Quarrytone {

namespace {
const engine::DataFolder* RunningDataFolder() {
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->Data() : nullptr;
}
}  // namespace

void SaveManager::Register(ISaveable* saveable) {
    if (!saveable) return;
    Registration entry;
    entry.saveable = saveable;
    if (const auto* object = dynamic_cast<const engine::Object*>(saveable)) entry.life = object->LifeToken();
    saveables_.push_back(std::move(entry));
}

engine::JsonNode SaveManager::LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }

engine::JsonNode SaveManager::LoadSave(std::string_view saveId) {
    if (!loadedSave_ && !saveFileRejected_) ReadSaveFile();
    if (!loadedSave_) return {};
    const engine::JsonNode root = loadedSave_->Root();
    return root.Has(saveId) ? root[saveId] : engine::JsonNode{};
}

void SaveManager::ReadSaveFile() {
    engine::DataFolder& folder = GetEngine().Data();
    // Before the first look: only the folder's owner may move a bad file aside, and its first
    // claim removes what an interrupted save left.
    folder.Claim();
    engine::BoundedRead read = folder.ReadFile(kFileName);
    if (read.outcome == engine::BoundedRead::Outcome::Missing) return;  // first run: the defaults
    std::string problem = read.problem;
    if (read.outcome == engine::BoundedRead::Outcome::Read) {
        std::string parseError;
        std::optional<engine::JsonDocument> document = engine::JsonDocument::Parse(read.text, &parseError);
        if (document && document->Root().IsObject()) {
            loadedSave_ = std::move(document);
            loadedText_ = std::move(read.text);
            return;
        }
        problem = document ? std::string("its root is not a JSON object") : "it is not valid JSON (" + parseError + ")";
    }
    // Unusable: moved aside (a rename, which needs no space) before any save can replace it.
    saveFileRejected_ = true;
    const engine::DataFolder::Aside aside = folder.SetAside(kFileName);
    engine::Log::Error("[SaveManager] The save file " + folder.FilePath(kFileName).string() + " cannot be used: " + problem +
                       "; " + aside.Account() + ". Starting from the defaults.");
}

bool SaveManager::KeepFileBeforeRepair() {
    if (!loadedSave_ || keptBeforeRepair_) return true;
    keptBeforeRepair_ = true;
    engine::DataFolder& folder = GetEngine().Data();
    const engine::DataFolder::Aside kept = folder.KeepBeside(kFileName, loadedText_);
    switch (kept.outcome) {
        case engine::DataFolder::Aside::Outcome::Kept:
            engine::Log::Info("[SaveManager] The save file as it was before the repair is kept as " + kept.keptAs.string() + ".");
            return true;
        case engine::DataFolder::Aside::Outcome::NotOwner:
            return true;  // this game does not save, so the file stays as it is anyway
        case engine::DataFolder::Aside::Outcome::Failed:
            break;
    }
    engine::Log::Error("[SaveManager] The save file " + folder.FilePath(kFileName).string() + " needs a repair, but " +
                       kept.Account() + ".");
    return false;
}

bool SaveManager::Save() {
    SaveRecord file;
    for (const Registration& entry : saveables_) {
        // A saveable destroyed on its own before the manager has nothing left to write. (When a
        // scene ends, every destruction call-out runs before anything is freed, so all of its
        // saveables are still alive here.)
        if (!entry.Alive()) continue;
        const std::string id = entry.saveable->SaveId();
        if (!file.Add(id, entry.saveable->Save())) {
            engine::Log::Error("[SaveManager] Two saveables have the id \"" + id +
                               "\"; only the first one's record is saved.");
        }
    }
    const std::string text = Utilities::ConvertToJsonString(file, false);
    // The data folder logs the reason of a failed write, naming the file.
    return GetEngine().Data().Write(kFileName, text);
}

std::string SaveManager::SaveFilePath() {
    const engine::DataFolder* folder = RunningDataFolder();
    return folder ? folder->FilePath(kFileName).string() : std::string(kFileName);
}

std::vector<ISaveable*> SaveManager::Saveables() const {
    std::vector<ISaveable*> out;
    out.reserve(saveables_.size());
    for (const Registration& entry : saveables_) out.push_back(entry.saveable);
    return out;
}

void SaveManager::Start() {
    engine::Log::Info("Save file path: " + SaveFilePath());
}

void SaveManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void SaveManager::OnDestroy() { Save(); }

}  // namespace Quarrytone
