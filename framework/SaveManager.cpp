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
    TidyFolderOnce();
    const engine::DataFolder& folder = GetEngine().Data();
    const std::string path = folder.FilePath(kFileName).string();
    if (!folder.Exists(kFileName)) return;  // first run: the saveables start from their defaults
    const std::optional<std::string> text = folder.Read(kFileName);
    if (!text) {
        engine::Log::Error("[SaveManager] Could not read the save file " + path + "; starting from the defaults.");
        return;
    }
    std::string parseError;
    std::optional<engine::JsonDocument> document = engine::JsonDocument::Parse(*text, &parseError);
    if (document && document->Root().IsObject()) {
        loadedSave_ = std::move(document);
        return;
    }
    // Unusable file: keep the player's bytes beside it before the next save replaces it.
    saveFileRejected_ = true;
    const std::string reason =
        document ? std::string("its root is not a JSON object") : "it is not valid JSON (" + parseError + ")";
    const std::string copyName = std::string(kFileName) + std::string(kCorruptCopySuffix);
    const std::string copyPath = folder.FilePath(copyName).string();
    const bool copied = folder.Write(copyName, *text);
    engine::Log::Error("[SaveManager] The save file " + path + " cannot be used: " + reason +
                       (copied ? "; a copy is kept as " + copyPath : "; no copy could be kept") +
                       ". Starting from the defaults.");
}

void SaveManager::TidyFolderOnce() {
    if (folderTidied_) return;
    folderTidied_ = true;
    GetEngine().Data().RemoveStrayTemporaryFiles();
}

bool SaveManager::Save() {
    TidyFolderOnce();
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
