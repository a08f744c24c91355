#pragma once
// A key-value store of integers kept in "preferences.json" in the data folder. Read on first use;
// every change is written at once (atomically), so a value set is never lost to a crash.
// A file that cannot be used (not a regular file, too large, not a JSON object) is reported once
// and moved aside as "<name>.corrupt-<n>" (see DataFolder::SetAside), and the store starts empty.

#include <map>
#include <string>

namespace engine {

class DataFolder;

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    explicit PreferenceStore(DataFolder& folder) : folder_(folder) {}

    int GetInt(const std::string& key, int defaultValue = 0);
    bool HasKey(const std::string& key);
    // Stores the value and writes the file; false when the write failed (the value is kept in memory).
    bool SetInt(const std::string& key, int value);
    // Forgets what was read, so the next access reads the file again (after a data folder change).
    void Reload() { loaded_ = false; values_.clear(); }

    // The file's text for a set of values (one JSON object, keys sorted).
    static std::string Serialize(const std::map<std::string, int>& values);
    // Reads the file's text; false when it is not a JSON object (non-integer members are skipped).
    static bool Deserialize(const std::string& text, std::map<std::string, int>& values, std::string* error);

private:
    void EnsureLoaded();

    DataFolder& folder_;
    std::map<std::string, int> values_;
    bool loaded_ = false;
};

}  // namespace engine
